// The design dialogs' one dialog procedure, their modal run and the message-filter
// hook that runs while one of them is open (see DOEDialog.h).
#include "doe/dialogs/DOEDialog.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "dialogs/DialogWindows.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Each dialog window carries its DOEDialog pointer in DWLP_USER. The result is null until
// InitDialog has stored it, so callers must check it.
DOEDialog* DialogOf(HWND window) {
  return window ? reinterpret_cast<DOEDialog*>(GetWindowLongPtrA(window, DWLP_USER)) : nullptr;
}

HWND Handle(MHWND window) { return static_cast<HWND>(window); }

// Runs once per window, with the pointer given to DialogBoxParamA in lParam. A null pointer ends
// the dialog at once with 0, which becomes the result of the run.
INT_PTR InitDialog(HWND window, LPARAM lParam) {
  auto* dialog = reinterpret_cast<DOEDialog*>(lParam);
  if (!dialog) {
    EndDialog(window, 0);
    return TRUE;
  }
  // Stored before Initialize, because filling the controls can already send WM_COMMAND back to
  // this window, and those messages need the object.
  SetWindowLongPtrA(window, DWLP_USER, lParam);
  if (const HMENU menu = GetSystemMenu(window, FALSE)) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kDOEResetDefaultsCommand, mProgramString(IDS_DOE_RESET_DEFAULTS_ITEM));
  }
  mWinCenterWindow(window, 0);
  mDOEDialogState().openDialogs.push_back(window);
  dialog->hDlg = window;
  dialog->bCancelPending = 0;
  dialog->bClosing = 0;
  dialog->hCancel = GetDlgItem(window, kDOECancel);
  return dialog->Initialize();
}

// The frame acts first, then Command sees every id, OK and Cancel included: EndDialog only marks
// the dialog for closing, so the window still exists during that call.
INT_PTR OnCommand(HWND window, DOEDialog* dialog, WPARAM wParam) {
  dialog->bHandled = 0;
  switch (LOWORD(wParam)) {
    case kDOEOk:
      // Set only while Accept runs, so notifications its checks provoke are ignored; a refused OK
      // leaves the dialog usable again.
      dialog->bClosing = 1;
      if (dialog->Accept()) EndDialog(window, 1);
      dialog->bClosing = 0;
      break;
    case kDOECancel:
      dialog->bHandled = 1;
      EndDialog(window, 0);
      break;
    case kDOEHelpButton: mDOEShowHelp(*dialog); break;
    default: break;
  }
  dialog->Command(LOWORD(wParam), HIWORD(wParam));
  return dialog->bHandled;
}

INT_PTR CALLBACK mDOEDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return InitDialog(window, lParam);
  DOEDialog* dialog = DialogOf(window);
  // Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no object and get default
  // handling.
  if (!dialog) return FALSE;
  switch (message) {
    case WM_COMMAND: return OnCommand(window, dialog, wParam);
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of a system command itself, so they are masked off. The
      // item's id 10000 is 0x2710, whose low four bits are zero, and so survives the mask.
      if ((wParam & 0xFFF0) != kDOEResetDefaultsCommand && wParam != kDOEResetDefaultsCommand) return FALSE;
      // The flag stays set until the hook sees the next message, so that the fields
      // the reset empties are not validated when they lose the focus.
      dialog->bCancelPending = 1;
      dialog->ResetToDefaults();
      return TRUE;
    case WM_PARENTNOTIFY: {
      dialog->bCancelPending = 0;
      if (LOWORD(wParam) == WM_LBUTTONDOWN) {
        // The casts to short keep the sign of client coordinates, which can be negative.
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (ChildWindowFromPoint(window, at) == Handle(dialog->hCancel)) dialog->bCancelPending = 1;
      }
      return TRUE;
    }
    case WM_PAINT: return dialog->Paint();
    case WM_HELP: mDOEShowHelp(*dialog); return TRUE;
    case WM_DOESHOWMESSAGE:
      // The box takes the focus from the dialog, so both flags keep that change from starting
      // another validation. bCancelPending is left for the hook to clear.
      dialog->bClosing = 1;
      dialog->bCancelPending = 1;
      mDOEShowMessage(window);
      dialog->bClosing = 0;
      return TRUE;
    default: return FALSE;
  }
}

// An id the template lacks yields a null control and never matches, not even when the focus is
// null too.
bool IsOneOf(HWND focus, HWND dialog, std::initializer_list<int> ids) {
  for (const int id : ids)
    if (const HWND control = GetDlgItem(dialog, id); control && control == focus) return true;
  return false;
}

// Leaving the variable list and its fields disables the list and its Select button.
void FollowVariableList(HWND window, HWND focus) {
  const HWND list = GetDlgItem(window, kDOEVariableList);
  if (!list || !IsWindowEnabled(list)) return;
  if (focus == list || IsOneOf(focus, window, {kDOESelectButton, 7190, 7191, 7192, 7193})) return;
  EnableWindow(list, FALSE);
  if (const HWND select = GetDlgItem(window, kDOESelectButton)) EnableWindow(select, FALSE);
}

// True means the key is used up and must not reach the dialog; false lets it go on to normal
// handling.
bool KeyDown(HWND window, DOEDialog* dialog, const MSG& msg) {
  switch (msg.wParam) {
    case VK_F3:
      dialog->bCancelPending = 1;
      dialog->ResetToDefaults();
      dialog->bCancelPending = 0;
      return false;
    // The dialog manager turns Esc into Cancel afterwards; the flag silences field notifications
    // until then.
    case VK_ESCAPE: dialog->bClosing = 1; return false;
    case VK_TAB: {
      const HWND focus = GetFocus();
      const HWND table = GetDlgItem(window, kDOETableControl);
      // Only when the focus is in a child of the table, such as a cell's edit, does Tab move
      // between cells; elsewhere it moves between controls as usual.
      if (!table || !focus || GetParent(focus) != table) return false;
      const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      SendMessageA(table, kDOETableMoveCell, back ? kDOETablePreviousCell : kDOETableNextCell, 0);
      return true;
    }
    default: return false;
  }
}

// Sees each message of the modal loop before it is dispatched; a non-zero result drops the
// message.
LRESULT CALLBACK mDOEMsgFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto hook = static_cast<HHOOK>(mDOEDialogState().hDOEHook);
  const HWND active = GetActiveWindow();
  // Only a design dialog's window carries a dialog object: a message box shown
  // over one runs the same kind of loop with a window word of its own.
  const std::vector<MHWND>& open = mDOEDialogState().openDialogs;
  DOEDialog* dialog = std::find(open.begin(), open.end(), active) != open.end() ? DialogOf(active) : nullptr;
  if (code != MSGF_DIALOGBOX || !dialog || !lParam) return CallNextHookEx(hook, code, wParam, lParam);
  const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
  const HWND focus = GetFocus();
  FollowVariableList(active, focus);
  if (msg.message == WM_LBUTTONDOWN) {
    // Set before the click is dispatched, so the field about to lose the focus is not validated.
    // Once Cancel has the focus the flag stays; otherwise the next message that is not a left
    // click clears it.
    if (msg.hwnd == Handle(dialog->hCancel)) dialog->bCancelPending = 1;
    if (msg.hwnd == GetDlgItem(active, kDOEVariableList) && GetDlgItem(active, kDOEFirstColumnField))
      dialog->bCancelPending = 1;
  } else if (dialog->bCancelPending && focus != Handle(dialog->hCancel)) {
    dialog->bCancelPending = 0;
  }
  if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && KeyDown(active, dialog, msg)) return 1;
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

INT4 mDOEDialogRun(DOEDialog* dialog, MHWND parent) {
  // A null dialog still needs a template to reach InitDialog, which then ends it with 0.
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), dialog ? dialog->pszTemplate : "FactorialDesign",
                                         Handle(parent), mDOEDialogProc, reinterpret_cast<LPARAM>(dialog));
  // Windows may reuse a destroyed window's handle, and a stale entry would make the hook read a
  // foreign window's data as a dialog object.
  if (dialog) std::erase(mDOEDialogState().openDialogs, dialog->hDlg);
  return static_cast<INT4>(result);
}

INT4 mDOEDialogRunHooked(DOEDialog* dialog, MHWND parent) {
  DOEDialogState& state = mDOEDialogState();
  // The hook covers this thread only. Dialogs opened from within through mDOEDialogRun are served
  // by it too, since it looks up the active window in openDialogs.
  state.hDOEHook = SetWindowsHookExA(WH_MSGFILTER, mDOEMsgFilterHook, nullptr, GetCurrentThreadId());
  const INT4 result = mDOEDialogRun(dialog, parent);
  if (state.hDOEHook) UnhookWindowsHookEx(static_cast<HHOOK>(state.hDOEHook));
  state.hDOEHook = nullptr;
  return result;
}

void mDOEShowMessage(MHWND owner) {
  (void)owner;
  mMessageBox(mDOEDialogState().szDOEMessage.c_str(), mProgramTitle(), MB_ICONEXCLAMATION);
}

// Returns after the box is closed. The text stays in szDOEMessage until it is replaced.
void mDOEShowMessageText(MHWND owner, const std::string& text) {
  mDOEDialogState().szDOEMessage = text;
  mDOEShowMessage(owner);
}

// An indeterminate box or an id the dialog lacks counts as not checked.
bool mDOEIsButtonChecked(const DOEDialog& dialog, int id) {
  return SendDlgItemMessageA(Handle(dialog.hDlg), id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void mDOEShowHelp(const DOEDialog& dialog) { mDialogHelp().showHelp(nullptr, static_cast<INT4>(dialog.u4HelpId)); }
