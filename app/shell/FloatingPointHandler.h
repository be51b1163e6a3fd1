// The program's floating-point unit and its fault report.
//
// The unit runs with every exception masked (see compute/FloatingPointFaults.h):
// faults are found afterwards from the status flags, by the wait and yield pumps and
// whenever the statistical side takes or reads its fault word. The handler the
// shell installs puts the unit back in the program's mode and reports each fault
// found as a trapping handler would: the box
// "Unexpected floating point error:" for the first fault only, when both the
// fault's trap preference and the MoreNumericalErrorInfo preference are on
// (shell/GeneralPrefs.h), and the code recorded in any case
// (mShowFloatingPointError, shell/ShellWindowServices.h).
#pragma once
#include "qvxtypes.h"

// Resets the unit to the program's mode: every exception masked, round to nearest,
// 64-bit precision on the x87 unit, no flush to zero on the SSE unit, every status
// flag clear.
void mResetFloatingPoint();
// Resets the unit, installs the shell's fault report and clears the fault word;
// called by the first wait for a command line.
void mInstallFloatHandler();

// The text of a fault code in the box: 129 to 136, 138 and 139 have their own,
// every other code "Unrecognized internal floating point error.".
const char* mFloatingPointErrorText(INT4 code);
// "Unexpected floating point error:\n\n%s\n\nResults may be unpredictable." with the
// code's text, an exclamation icon and the product name as caption, owned by the
// window with the focus.
void mFloatingPointErrorBox(INT4 code);
