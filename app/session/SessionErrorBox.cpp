// The error box of generated commands (see SessionErrorBox.h).
#include "session/SessionErrorBox.h"

#include "compute/WindowSideState.h"
#include "interp/InterpreterAccess.h"
#include "interp/SessionServices.h"
#include "session/SessionGenerated.h"
#include "session/SessionWindow.h"

namespace {

// Shows the captured output of generated commands in a modal dialog and acts on how it was closed.
// DialogProc ends with 1, 0 or kClosed, mSessionRunErrorBox passes that on as 1, 0 or -1, and
// mSessionShowErrorBox then cleans up and, for 1, records the re-edit request. The centring helper
// also serves the command editor's dialog.
constexpr int kTextId = 101;
constexpr int kReEditId = 1;
constexpr int kCaretAt = 1000;  // a long text shows its end
// Must differ from the button results 0 and 1. DialogBoxParamA also returns -1 when it fails, so a
// box that could not be shown is handled like a closed one.
constexpr INT_PTR kClosed = -1;

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      mSessionCentreDialog(dialog);
      const HWND edit = GetDlgItem(dialog, kTextId);
      SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
      // The pointer is the one given to DialogBoxParamA; the caller's string outlives the modal
      // call.
      SetWindowTextA(edit, reinterpret_cast<const char*>(lParam));
      SetFocus(edit);
      SendMessageA(edit, EM_SETSEL, kCaretAt, kCaretAt);
      // Setting the selection does not scroll the control; this brings the caret into view.
      SendMessageA(edit, EM_SCROLLCARET, 0, 0);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      if (LOWORD(wParam) != kReEditId && LOWORD(wParam) != IDCANCEL) return FALSE;
      EndDialog(dialog, LOWORD(wParam) == kReEditId ? 1 : 0);
      return TRUE;
    case WM_CLOSE:
      EndDialog(dialog, kClosed);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void mSessionCentreDialog(HWND dialog) {
  const HWND owner = GetWindow(dialog, GW_OWNER);
  RECT outer{}, box{};
  if (owner) GetWindowRect(owner, &outer);
  else SystemParametersInfoA(SPI_GETWORKAREA, 0, &outer, 0);
  GetWindowRect(dialog, &box);
  const int width = box.right - box.left, height = box.bottom - box.top;
  // Half the spare space goes on each side: an owner from 100 to 900 and a box 300 wide give 100 +
  // (800 - 300) / 2 = 350.
  SetWindowPos(dialog, nullptr, outer.left + (outer.right - outer.left - width) / 2,
               outer.top + (outer.bottom - outer.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void mSessionEndCapture() { SETMODE(0); }

INT4 mSessionRunErrorBox(HWND owner, const std::string& text) {
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), "Errorbox", owner, DialogProc,
                                         reinterpret_cast<LPARAM>(text.c_str()));
  return result == 1 ? 1 : result == kClosed ? -1 : 0;
}

void mSessionShowErrorBox() {
  const HWND session = static_cast<HWND>(mGetSessionWindow());
  // The top-level ancestor is the owner, so the whole frame is disabled while the box is up;
  // without a Session window the box has no owner and centres on the work area.
  const HWND frame = session ? GetAncestor(session, GA_ROOT) : nullptr;
  // The dialog may pump messages; it shows a copy of the text.
  const std::string text = mSessionCapturedText();
  const INT4 result = mSessionRunErrorBox(frame, text);
  if (result < 0) mSessionFreeCapturedText();
  mSessionEndCapture();
  mSessionDiscardOutput();
  if (result == 1) mSessionSetReEditRequested(true);
}
