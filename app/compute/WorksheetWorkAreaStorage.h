// The access layer's side of the worksheet model's work-area storage
// (worksheet/WorksheetWorkArea.h): the column storage, the compaction and the
// error recorder answer the model's requests.
#pragma once

// Installs the implementation; called at start-up.
void mInstallWorksheetWorkArea();
