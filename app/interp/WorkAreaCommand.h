// The work area's housekeeping at the start of every command.
#pragma once
#include "compute/WorkArea.h"

// Start-of-command housekeeping: guard check, error-count reset for interactive
// input, big values to missing (with a note), range recount, compaction. W2 is the
// work-area argument handed on to the label writer.
void BIGMIS(WorkArea& WORK, WorkArea& W2);
