// The shared print-dialog record, the printer set-up dialog and the cancel box
// (see SessionPrint.h).
#include "session/SessionPrint.h"

#include <cderr.h>

#include "qvxbase.h"
#include "session/SessionShell.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Holds the print settings the program shares, runs the print dialog with its retries and lets the
// user stop a running job. The Cancel button sets g_boxCancelled, mShouldPrintingContinue turns
// that into g_continue = false, and the abort procedure and the printing loops read the result. A
// job calls mStartAbort first and mEndAbort last; in between the messages must be pumped, or the
// press on Cancel is never seen.
PRINTDLGA g_record = [] {
  PRINTDLGA record{};
  // The common dialogs refuse a record whose size field is not set.
  record.lStructSize = sizeof record;
  return record;
}();

HWND g_box = nullptr;
// Once false it stays false until the next mStartAbort, so the outcome can still be read after the
// box is gone.
bool g_continue = true;
constexpr int kCancelId = IDCANCEL;

void Report(HWND owner, const char* text) {
  (void)owner;
  mMessageBox(text, mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
}

// Both handles are cleared so that none is freed twice and the next dialog run starts from the
// default printer.
void FreeHandles(PRINTDLGA& record) {
  if (record.hDevMode) GlobalFree(record.hDevMode);
  if (record.hDevNames) GlobalFree(record.hDevNames);
  record.hDevMode = record.hDevNames = nullptr;
}

bool g_boxCancelled = false;  // the default box's Cancel was pressed

LRESULT CALLBACK CancelBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning 0 for WM_CLOSE keeps the window alive; closeCancelBox destroys it, so g_box stays
  // valid until then.
  if ((message == WM_COMMAND && LOWORD(wParam) == kCancelId) || message == WM_CLOSE) {
    g_boxCancelled = true;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Every pending message is handled (the cancel box's keys first); printing goes on
// until the box's Cancel.
BOOL CALLBACK AbortProc(HDC, int) { return mPumpPrintingMessages(); }

}  // namespace

PRINTDLGA& mSharedPrintDlg() { return g_record; }

INT4 mPrintSetupDialog(HWND owner, PRINTDLGA& record) {
  // Noted before the dialog can fill the record: on failure only handles that this call brought in
  // are freed, not the caller's.
  const bool hadHandles = record.hDevMode || record.hDevNames;
  // Keeps Windows from showing its own critical-error boxes during the calls; each way out of the
  // loop reaches the line that restores the former mode.
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  INT4 result = 0;
  // Each kind of retry runs once: a dialog that keeps failing cannot loop.
  bool retriedDefault = false, retriedDevices = false;
  for (;;) {
    DWORD error = 0;
    result = mSessionShellCalls().printDialog(record, error) ? 1 : 0;
    if (result) break;
    // With the handles freed, the second run takes the current default printer. One retry of each
    // kind limits the loop to three runs.
    if (error == PDERR_DEFAULTDIFFERENT && !retriedDefault) {
      retriedDefault = true;
      FreeHandles(record);
      continue;
    }
    if (error == PDERR_NODEVICES && !retriedDevices) {
      retriedDevices = true;
      Report(owner,
             "The printer previously selected in QUORVEX is not available.\n  Attempting to switch to your default "
             "printer.");
      FreeHandles(record);
      continue;
    }
    if (error == PDERR_LOADDRVFAILURE) Report(owner, "Printer driver not found, or not enough free memory.");
    else if (error != 0 && error != PDERR_NODEFAULTPRN)
      Report(owner, "There is a problem with your Windows printer setup.");
    break;
  }
  SetErrorMode(previousMode);
  if (!result && !hadHandles) FreeHandles(record);
  return result;
}

// A plain copy: the device handles in both records name the same memory, so whoever frees or
// replaces them must hand the record back through mGEDSetpd.
void mGEDGetpd(PRINTDLGA* record) {
  if (record) *record = g_record;
}

void mGEDSetpd(const PRINTDLGA* record) {
  if (record) g_record = *record;
}

HWND SessionShellCalls::openCancelBox(HWND owner, const char* title) {
  static bool registered = false;
  // A window class can be registered only once under a name, so later boxes reuse it.
  if (!registered) {
    WNDCLASSA box{};
    box.lpfnWndProc = CancelBoxProc;
    box.hInstance = GetModuleHandleA(nullptr);
    // A system colour used as a class brush must be given as its index plus one.
    box.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    box.lpszClassName = "QvxPrintCancelBox";
    RegisterClassA(&box);
    registered = true;
  }
  g_boxCancelled = false;
  const HWND box = CreateWindowExA(WS_EX_DLGMODALFRAME, "QvxPrintCancelBox", mProgramTitle(),
                                   WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200, 320, 120, owner, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
  if (!box) return nullptr;
  CreateWindowExA(0, "STATIC", title ? title : "", WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 10, 290, 20, box, nullptr,
                  GetModuleHandleA(nullptr), nullptr);
  // For a child window the menu argument is its control id. IsDialogMessageA sends the same id for
  // Esc, so key and button both reach CancelBoxProc.
  CreateWindowExA(0, "BUTTON", "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 115, 45, 80, 24, box,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCancelId)), GetModuleHandleA(nullptr), nullptr);
  // The box is quasi-modal: its owner takes no input while a job prints.
  if (owner) EnableWindow(owner, FALSE);
  return box;
}

// The window argument is ignored: the flag speaks for the box opened last.
bool SessionShellCalls::cancelBoxCancelled(HWND) { return g_boxCancelled; }

// The owner is enabled before the box goes; otherwise Windows would activate some other window. It
// is also looked up while the box still exists.
void SessionShellCalls::closeCancelBox(HWND box) {
  const HWND owner = GetWindow(box, GW_OWNER);
  if (owner) EnableWindow(owner, TRUE);
  DestroyWindow(box);
}

// The procedure is installed on each printer context, even when a box is already up and is kept.
// If no box can be created, printing goes on without a Cancel.
void mStartAbort(HWND owner, HDC printer, const char* title) {
  g_continue = true;
  if (printer) SetAbortProc(printer, AbortProc);
  if (g_box) return;
  g_box = mSessionShellCalls().openCancelBox(owner, title);
}

void mEndAbort(void) {
  if (!g_box) return;
  mShouldPrintingContinue();  // a Cancel pressed last still counts
  mSessionShellCalls().closeCancelBox(g_box);
  g_box = nullptr;
}

INT4 mShouldPrintingContinue(void) {
  if (g_box && mSessionShellCalls().cancelBoxCancelled(g_box)) g_continue = false;
  return g_continue ? 1 : 0;
}

INT4 mPumpPrintingMessages() {
  MSG msg;
  // Peeking does not wait, so the loop ends as soon as the queue is empty and printing resumes.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {  // the program is closing: the outer loop sees it again
      PostQuitMessage(static_cast<int>(msg.wParam));
      // Without leaving here the loop would fetch the reposted quit message again and never end.
      break;
    }
    // A message handled by IsDialogMessageA is already dispatched; passing it on would handle it
    // twice.
    if (g_box && IsDialogMessageA(g_box, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return mShouldPrintingContinue();
}

HWND mPrintCancelBox() { return g_box; }
