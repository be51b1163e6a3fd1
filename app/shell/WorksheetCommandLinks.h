// The program's answers to what the Subset and Split worksheet commands ask of the
// windows (datacmd/WorksheetWindowLinks.h).
#pragma once

// Installs them; part of mInstallProgramServices.
void mInstallWorksheetCommandLinks();
