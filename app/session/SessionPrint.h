// The program's one print-dialog record, shared by the Session window, the data
// window and the graph library, the printer set-up dialog with its error rules, and
// the printing cancel box with its abort procedure.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include "qvxtypes.h"

// The shared record, at the platform's own size.
PRINTDLGA& mSharedPrintDlg();

// Runs the print dialog on a record: a changed default printer runs it again
// silently, a printer no longer there runs it again after its message; a driver
// that cannot be loaded and any other failure but a missing default printer are
// reported. When the result is 0, the device handles the call made are freed, so
// the record is left as it was. The dialog's result.
INT4 mPrintSetupDialog(HWND owner, PRINTDLGA& record);

// The graph library's access to the shared record, looked up by name.
extern "C" __declspec(dllexport) void mGEDGetpd(PRINTDLGA* record);
extern "C" __declspec(dllexport) void mGEDSetpd(const PRINTDLGA* record);

// The cancel box: mStartAbort installs the abort procedure on the printer's context
// and, when no box is up, shows one (owner the frame, the title as its text, one
// Cancel button); mEndAbort takes it down; mShouldPrintingContinue is 1 until its
// Cancel was pressed.
extern "C" __declspec(dllexport) void mStartAbort(HWND owner, HDC printer, const char* title);
extern "C" __declspec(dllexport) void mEndAbort(void);
extern "C" __declspec(dllexport) INT4 mShouldPrintingContinue(void);
// Handles the messages waiting (the cancel box's first), as the abort procedure
// does, and gives mShouldPrintingContinue. The printing loops call it after each
// line or page, so that the box's Cancel is seen even where the platform calls the
// abort procedure only when the document starts.
INT4 mPumpPrintingMessages();
// The cancel box's window (0 when none is up).
HWND mPrintCancelBox();
