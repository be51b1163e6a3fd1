// The "DESCRIPTION" dialog (see DescriptionDialog.h). While an editable description
// is open, a message-filter hook of the thread turns F3 into Reset Defaults, which
// the system menu offers too.
#include "files/dialogs/DescriptionDialog.h"

#include <string>
#include <vector>

#include "dialogs/WindowFrameCalls.h"
#include "files/ui/DescriptionDialogs.h"

namespace {

// Modal editor for three free texts (creator, dates, comments) shown beside a fixed name and
// location. DescriptionProc receives every message. Open copies the caller's fields into the
// controls, OK copies the three texts back, and any other way out leaves the fields as they were.
// The fields pointer lives in the window's user data, so it must outlive the dialog. For an
// editable description Open also sets g_open and g_hook, which F3Hook reads and Close clears.
constexpr int kLabel = 10094, kName = 10031, kLocation = 10032;
constexpr int kCreator = 10033, kDates = 10034, kComments = 10035, kHelp = 9999;
constexpr UINT kResetDefaults = 10000;

// The open editable dialog, for the hook (which gets no data of its own); one at a
// time, as the dialog is modal.
HWND g_open = nullptr;
HHOOK g_hook = nullptr;

LRESULT CALLBACK F3Hook(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* message = reinterpret_cast<const MSG*>(lParam);
  // A negative code must be passed on untouched. F3 with Alt held arrives as WM_SYSKEYDOWN, so
  // both key messages are tested.
  if (code >= 0 && g_open && message && (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN) &&
      message->wParam == VK_F3) {
    SendMessageA(g_open, WM_COMMAND, kResetDefaults, 0);
    // A nonzero result marks the key as handled, so the dialog's own message loop does not
    // dispatch it as well.
    return 1;
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

std::string ItemText(HWND dialog, int id) {
  const int length = GetWindowTextLengthA(GetDlgItem(dialog, id));
  // One extra place holds the terminating zero. An empty control gives a one-character buffer and
  // so an empty string.
  std::vector<char> text(static_cast<size_t>(length) + 1);
  GetDlgItemTextA(dialog, id, text.data(), length + 1);
  return text.data();
}

void Open(HWND dialog, DescriptionFields& fields) {
  SetWindowLongPtrA(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&fields));
  mWindowFrameCalls().centerWindow(dialog, 0);
  const HFONT font = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
  for (int id : {kName, kLocation, kCreator, kDates, kComments})
    SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // The limits hold for what the user types; texts put in by SetDlgItemTextA below are not cut to
  // them.
  SendDlgItemMessageA(dialog, kCreator, EM_LIMITTEXT, kDescriptionLineLimit, 0);
  SendDlgItemMessageA(dialog, kDates, EM_LIMITTEXT, kDescriptionLineLimit, 0);
  SendDlgItemMessageA(dialog, kComments, EM_LIMITTEXT, kDescriptionCommentsLimit, 0);
  SetWindowTextA(dialog, fields.title.c_str());
  SetDlgItemTextA(dialog, kLabel, fields.label.c_str());
  SetDlgItemTextA(dialog, kName, fields.name.c_str());
  SetDlgItemTextA(dialog, kLocation, fields.location.c_str());
  SetDlgItemTextA(dialog, kCreator, fields.creator.c_str());
  SetDlgItemTextA(dialog, kDates, fields.dates.c_str());
  SetDlgItemTextA(dialog, kComments, fields.comments.c_str());
  // Leaving here keeps g_open null for a read-only description, so there is neither a hook nor a
  // menu item to reset it.
  if (fields.readOnly) {
    for (int id : {kCreator, kDates, kComments}) SendDlgItemMessageA(dialog, id, EM_SETREADONLY, TRUE, 0);
    SetFocus(GetDlgItem(dialog, IDOK));
    return;
  }
  // The item's id must have its low four bits clear, as WM_SYSCOMMAND masks them off: 10000 is 625
  // times 16, so it comes through the mask unchanged.
  if (HMENU system = GetSystemMenu(dialog, FALSE)) {
    AppendMenuA(system, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(system, MF_STRING, kResetDefaults, "&Reset Defaults\tF3");
  }
  g_open = dialog;
  g_hook = SetWindowsHookExA(WH_MSGFILTER, F3Hook, nullptr, GetCurrentThreadId());
}

void Close(HWND dialog, INT_PTR result) {
  if (g_open == dialog) {
    // The hook goes before the dialog ends, so F3Hook can't send to a closed window. A read-only
    // dialog never matches g_open and skips this.
    if (g_hook) UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
    g_open = nullptr;
  }
  EndDialog(dialog, result);
}

void ResetDefaults(HWND dialog) {
  if (!mAskClearDescription(ItemText(dialog, kCreator), ItemText(dialog, kDates), ItemText(dialog, kComments))) return;
  for (int id : {kCreator, kDates, kComments}) SetDlgItemTextA(dialog, id, "");
  SetFocus(GetDlgItem(dialog, kCreator));
}

INT_PTR CALLBACK DescriptionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* fields = reinterpret_cast<DescriptionFields*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG:
      Open(dialog, *reinterpret_cast<DescriptionFields*>(lParam));
      return FALSE;  // the focus is set
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of wParam for itself, so they are masked before the
      // comparison.
      if ((wParam & 0xFFF0) == kResetDefaults && fields && !fields->readOnly) {
        ResetDefaults(dialog);
        return TRUE;
      }
      return FALSE;
    case WM_HELP:
      if (fields) mWindowFrameCalls().callHelp(dialog, HELP_CONTEXT, fields->helpContext);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (fields && !fields->readOnly) {
            fields->creator = ItemText(dialog, kCreator);
            fields->dates = ItemText(dialog, kDates);
            fields->comments = ItemText(dialog, kComments);
            Close(dialog, 1);
          } else {
            Close(dialog, 0);
          }
          return TRUE;
        case IDCANCEL: Close(dialog, 0); return TRUE;
        case kHelp:
          if (fields) mWindowFrameCalls().callHelp(dialog, HELP_CONTEXT, fields->helpContext);
          return TRUE;
        case kResetDefaults:
          // F3Hook sends its command here, while the menu item arrives as WM_SYSCOMMAND; both end
          // in ResetDefaults.
          if (fields && !fields->readOnly) ResetDefaults(dialog);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

INT4 mRunDescriptionDialog(HWND owner, DescriptionFields& fields) {
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), "DESCRIPTION", owner, DescriptionProc,
                                         reinterpret_cast<LPARAM>(&fields));
  // DialogBoxParamA gives -1 when the dialog can't be created, which counts as not accepted, like
  // Cancel.
  return result == 1 ? 1 : 0;
}
