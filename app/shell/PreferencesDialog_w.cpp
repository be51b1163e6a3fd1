// The "Preferences" dialog: the list of pages, a page's dialog opened from it, and
// the saving or dropping of every change made since it opened (see
// PreferenceDriver.h).
#include <windows.h>

#include <string>

#include "qvxbase.h"
#include "resources/PreferenceIds.h"
#include "shell/Help.h"
#include "shell/PreferenceDriver.h"
#include "shell/SessionPrefs.h"
#include "shell/ShellWindowServices.h"

namespace {

constexpr INT4 kPreferencesHelp = 55313;

void Broadcast(INT4 operation) {
  for (const PrefPage& page : mPrefPages()) page.handler(operation, mPrefGetStore(), nullptr);
}

// Opens the dialog of the page selected in the list; nothing without a selection.
void OpenSelectedPage(HWND dialog) {
  const HWND list = GetDlgItem(dialog, IDC_PREF_LIST);
  const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return;
  const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR) return;
  std::string name(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(name.data()));
  name.resize(static_cast<size_t>(length));
  if (const PrefPage* page = mFindPreferencePage(name.c_str())) {
    PrefDialogBlock block;
    block.owner = dialog;
    page->handler(5, mPrefGetStore(), &block);
  }
}

void Fill(HWND dialog) {
  const HWND list = GetDlgItem(dialog, IDC_PREF_LIST);
  for (const std::string& name : mPreferenceListNames())
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  // The file's cache goes to the disk, so that the pages read what it holds.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, mGetIniFileName());
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  SetFocus(list);
}

INT_PTR CALLBACK PreferencesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      // Over the frame that opened it (the template places it at the owner's top
      // left corner); the page dialogs centre themselves over this one.
      mWinCenterWindow(dialog, 0);
      mInstallPreferenceHelpHook();
      Fill(dialog);
      return FALSE;  // the list has the focus
    case WM_CLOSE:
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_PREF_LIST:
          if (HIWORD(wParam) == LBN_DBLCLK) OpenSelectedPage(dialog);
          return TRUE;
        case IDC_PREF_SELECT: OpenSelectedPage(dialog); return TRUE;
        case IDC_PREF_HELP: {
          const INT4 command = static_cast<INT4>(kHelpContext), context = kPreferencesHelp;
          mWHelp(&command, &context, mGetHelpFileName());
          return TRUE;
        }
        case IDOK: {
          mRemovePreferenceHelpHook();
          const HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
          mCaptureSessionFonts();
          Broadcast(2);
          Broadcast(1);
          SetCursor(previous);
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL:
          mRemovePreferenceHelpHook();
          Broadcast(3);
          EndDialog(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

INT4 mRunPreferencesDialog(MHWND owner) {
  const INT_PTR result =
      DialogBoxParamA(GetModuleHandleA(nullptr), "SAVEPREF", static_cast<HWND>(owner), PreferencesProc, 0);
  mRemovePreferenceHelpHook();  // also when the dialog could not be made
  return result > 0 ? static_cast<INT4>(result) : 0;
}
