// The report of a failed file operation of the statistical side.
#pragma once
#include "qvxtypes.h"

// Reports a failed file operation (status by reference; kind 1 reading, 2 writing):
// prints "* ERROR * " and the system's text for the I/O status as a forced line and
// records error 0 with severity 4, which ends the command. Status -1 is the end of
// the file met inside data the file announced ("End of file"). Status 0 (no system
// error to tell) only records the error. A write (kind 2, or -2 for the close of a
// written file) that failed with ENOSPC shows the run-time error "Out of disk space"
// instead of the system's text, as the save of a foreign file type does.
void FILERR(const INT4& status, const INT4& kind);
