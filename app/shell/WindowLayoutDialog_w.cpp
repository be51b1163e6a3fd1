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

// Runs the Window Layout page's dialog on the shared edited flags. Show fills the boxes from those
// flags, and Confirm reads the boxes back and marks the page as changed. Nothing reaches the
// applied flags or the initialisation file here; that takes the page handler's operations 2 and 1.
constexpr INT4 kLayoutHelp = 55390;

// The six save boxes and their flags, in the order of their ids.
constexpr int kSaveBoxes[] = {IDC_LAYOUT_FRAME, IDC_LAYOUT_SESSION, IDC_LAYOUT_DATA,
                              IDC_LAYOUT_HISTORY, IDC_LAYOUT_INFO, IDC_LAYOUT_GRAPH};
// Entry i belongs to box i of kSaveBoxes. History stands before Info here, the reverse of the
// record's order, so both tables must be changed together.
constexpr INT4 WindowLayoutPrefs::*kSaveFlags[] = {
    &WindowLayoutPrefs::saveFrame, &WindowLayoutPrefs::saveSession, &WindowLayoutPrefs::saveData,
    &WindowLayoutPrefs::saveHistory, &WindowLayoutPrefs::saveInfo, &WindowLayoutPrefs::saveGraph};

// A bar the program does not have shows a grey box the user cannot change.
void ShowBarBox(HWND dialog, int id, bool exists, INT4 flag) {
  const HWND box = GetDlgItem(dialog, id);
  if (!exists) {
    // The low four style bits hold the button type. BS_3STATE does not change by itself on a
    // click, and the type must be set first because a plain check box has no indeterminate state.
    SetWindowLongPtrA(box, GWL_STYLE, (GetWindowLongPtrA(box, GWL_STYLE) & ~0xFL) | BS_3STATE);
    CheckDlgButton(dialog, id, BST_INDETERMINATE);
    return;
  }
  CheckDlgButton(dialog, id, flag ? BST_CHECKED : BST_UNCHECKED);
}

void Show(HWND dialog) {
  const WindowLayoutPrefs& edited = mWindowLayoutEdited();
  const bool changed = mWindowLayoutChanged();
  // Save ticks show only while an edit awaits its commit; after operation 2 or a revert they start
  // clear, while the bar boxes follow their flags regardless.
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
  // For a bar that does not exist the grey box gives 1, so confirming stores that bar as shown.
  edited.toolbarShown = Ticked(dialog, IDC_LAYOUT_TOOLBAR);
  edited.statusBarShown = Ticked(dialog, IDC_LAYOUT_STATUSBAR);
  mSetWindowLayoutChanged(true);
}

}  // namespace

INT4 mRunWindowLayoutDialog(MHWND owner) {
  const SaveBoxDialog page{kSaveBoxes, IDC_LAYOUT_SET_ALL, IDC_LAYOUT_CLEAR_ALL, kLayoutHelp, Show, Confirm};
  return mRunSaveBoxDialog(owner, "WINDOWPOSPREFDLG", page);
}
