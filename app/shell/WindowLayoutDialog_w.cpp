// The dialog of the Window Layout page, "WINDOWPOSPREFDLG" (see WindowLayout.h).
#include <windows.h>

#include "qvxbase.h"
#include "resources/PreferenceIds.h"
#include "resources/WindowPreferenceIds.h"
#include "shell/Help.h"
#include "shell/PreferencePageDialog.h"
#include "shell/ShellWindowServices.h"
#include "shell/StatusBar.h"
#include "shell/Toolbar.h"
#include "shell/WindowLayout.h"

namespace {

constexpr INT4 kLayoutHelp = 55390;

// The six save boxes and their flags, in the order of their ids.
constexpr int kSaveBoxes[] = {IDC_LAYOUT_FRAME, IDC_LAYOUT_SESSION, IDC_LAYOUT_DATA,
                              IDC_LAYOUT_HISTORY, IDC_LAYOUT_INFO, IDC_LAYOUT_GRAPH};
constexpr INT4 WindowLayoutPrefs::*kSaveFlags[] = {
    &WindowLayoutPrefs::saveFrame, &WindowLayoutPrefs::saveSession, &WindowLayoutPrefs::saveData,
    &WindowLayoutPrefs::saveHistory, &WindowLayoutPrefs::saveInfo, &WindowLayoutPrefs::saveGraph};

void TickAll(HWND dialog, bool tick) {
  for (int id : kSaveBoxes) CheckDlgButton(dialog, id, tick ? BST_CHECKED : BST_UNCHECKED);
}

// A bar the program does not have shows a grey box the user cannot change.
void ShowBarBox(HWND dialog, int id, bool exists, INT4 flag) {
  const HWND box = GetDlgItem(dialog, id);
  if (!exists) {
    SetWindowLongPtrA(box, GWL_STYLE, (GetWindowLongPtrA(box, GWL_STYLE) & ~0xFL) | BS_3STATE);
    CheckDlgButton(dialog, id, BST_INDETERMINATE);
    return;
  }
  CheckDlgButton(dialog, id, flag ? BST_CHECKED : BST_UNCHECKED);
}

void Show(HWND dialog) {
  const WindowLayoutPrefs& edited = mWindowLayoutEdited();
  const bool changed = mWindowLayoutChanged();
  for (size_t i = 0; i < std::size(kSaveBoxes); ++i)
    CheckDlgButton(dialog, kSaveBoxes[i], changed && edited.*kSaveFlags[i] ? BST_CHECKED : BST_UNCHECKED);
  ShowBarBox(dialog, IDC_LAYOUT_TOOLBAR, mToolbarWindow() != nullptr, edited.toolbarShown);
  ShowBarBox(dialog, IDC_LAYOUT_STATUSBAR, mStatusBarWindow() != nullptr, edited.statusBarShown);
}

// A grey box counts as ticked.
INT4 Ticked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) != BST_UNCHECKED ? 1 : 0; }

void Confirm(HWND dialog) {
  WindowLayoutPrefs& edited = mWindowLayoutEdited();
  for (size_t i = 0; i < std::size(kSaveBoxes); ++i) edited.*kSaveFlags[i] = Ticked(dialog, kSaveBoxes[i]);
  edited.toolbarShown = Ticked(dialog, IDC_LAYOUT_TOOLBAR);
  edited.statusBarShown = Ticked(dialog, IDC_LAYOUT_STATUSBAR);
  mSetWindowLayoutChanged(true);
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK LayoutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      mWinCenterWindow(dialog, 0);
      Show(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_LAYOUT_SET_ALL: TickAll(dialog, true); return TRUE;
        case IDC_LAYOUT_CLEAR_ALL: TickAll(dialog, false); return TRUE;
        case IDC_PREF_HELP: mShowPageHelp(kLayoutHelp); return TRUE;
        case IDOK: Confirm(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

INT4 mRunWindowLayoutDialog(MHWND owner) { return mRunPageDialog(owner, "WINDOWPOSPREFDLG", LayoutProc); }
