// The report of a failed file operation: the operating system's last error or a
// numbered run-time file error of the statistical side as one "* ERROR *" line,
// shown where the user is looking (the Session output, or a box while the data
// editor is the source of the operation).
#pragma once
#include "qvxtypes.h"

// Reports the last operating-system error: its number (1 to 35), or 0 when there
// was none to report.
INT4 mReportCriticalError(bool isWrite);
// Reports a run-time file error: the operating-system error number when that was
// reported instead, the run-time number when its text was shown, 0 for an unknown
// number.
INT4 mFormatFileError(INT4 number, bool isWrite);
// Shows one report line.
void mShowFileErrorText(const char* text);
// 1 (after a beep) when the Shift key is down, else 0.
INT4 mShiftHeldBeep();
