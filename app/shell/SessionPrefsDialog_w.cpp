// The dialog of the Session Window page, "SESSIONPREFDIALOG" (see SessionPrefs.h).
#include <windows.h>

#include <commdlg.h>

#include "qvxbase.h"
#include "resources/PreferenceIds.h"
#include "resources/WindowPreferenceIds.h"
#include "session/editor/TerStateRecord.h"
#include "shell/Help.h"
#include "shell/PreferencePageDialog.h"
#include "shell/ResourceText.h"
#include "shell/SessionPrefs.h"
#include "shell/ShellWindowServices.h"
#include "compute/WindowSideState.h"
#include "session/SessionWindow.h"

namespace {

// Shows the Session page's record in dialog controls and turns the controls back into a record
// when the user confirms. Opening the dialog picks the working colour and fills the controls; the
// colour button changes only that working colour, which has no control of its own to be read from.
// OK gathers everything into the edited copy, checks the line count, writes the section and closes
// with 1. Cancel closes with 0 and writes nothing. The running Session window is not changed from
// here; that happens at commit.
constexpr INT4 kSessionHelp = 55389;
constexpr int kOtherHelpButton = 9999;

void Fill(HWND dialog) {
  // Choices confirmed earlier but not yet committed are shown again; otherwise the values in force
  // are.
  const SessionPrefsRecord& shown = mSessionPrefsChanged() ? mSessionPrefsEdited() : mSessionPrefsApplied();
  // Any action other than 2 or 4 shows as discard, the same fallback that Confirm uses when
  // neither of the other two buttons is checked.
  const int overflow = shown.overflowAction == 2   ? IDC_SESSION_SAVE_TO_FILE
                       : shown.overflowAction == 4 ? IDC_SESSION_PROMPT_FOR_FILE
                                                   : IDC_SESSION_DISCARD;
  // CheckRadioButton clears every button from the first id to the last before it checks one, so
  // the ids of each group must be consecutive and given in ascending order.
  CheckRadioButton(dialog, IDC_SESSION_SAVE_TO_FILE, IDC_SESSION_DISCARD, overflow);
  CheckRadioButton(dialog, IDC_SESSION_OVERWRITE, IDC_SESSION_APPEND,
                   shown.appendOnOverflow ? IDC_SESSION_APPEND : IDC_SESSION_OVERWRITE);
  CheckRadioButton(dialog, IDC_SESSION_LANGUAGE_OFF, IDC_SESSION_LANGUAGE_ON,
                   shown.commandLanguage ? IDC_SESSION_LANGUAGE_ON : IDC_SESSION_LANGUAGE_OFF);
  CheckRadioButton(dialog, IDC_SESSION_CTRL_ENTER, IDC_SESSION_ENTER,
                   shown.ctrlEnterSubmits == 1 ? IDC_SESSION_CTRL_ENTER : IDC_SESSION_ENTER);
  CheckRadioButton(dialog, IDC_CLE_CTRL_ENTER, IDC_CLE_ENTER,
                   shown.editorCtrlEnterSubmits != 0 ? IDC_CLE_CTRL_ENTER : IDC_CLE_ENTER);
  CheckDlgButton(dialog, IDC_SESSION_READ_ONLY, shown.outputReadOnly ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_SESSION_SAVE_FONTS, shown.saveFonts ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(dialog, IDC_SESSION_LINES, static_cast<UINT>(shown.numberOfLines), FALSE);
}

void ChooseColour(HWND dialog) {
  // The colour dialog requires an array of 16 custom colours. This one is local, so custom colours
  // mixed by the user last only until it closes.
  COLORREF custom[16];
  for (COLORREF& c : custom) c = RGB(255, 255, 255);
  CHOOSECOLORA choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = dialog;
  choose.rgbResult = mSessionPrefsState().dialogColour;
  choose.lpCustColors = custom;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  // Cancelling the colour dialog leaves the working colour as it was. The edited copy receives the
  // colour only in Confirm.
  if (ChooseColorA(&choose)) mSessionPrefsState().dialogColour = choose.rgbResult;
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// OK: every choice goes into the edited copy; a number of lines out of range keeps
// the dialog open with its text selected.
void Confirm(HWND dialog) {
  mSetSessionPrefsChanged(true);
  SessionPrefsRecord& edited = mSessionPrefsEdited();
  edited.overflowAction = Checked(dialog, IDC_SESSION_SAVE_TO_FILE)      ? 2
                          : Checked(dialog, IDC_SESSION_PROMPT_FOR_FILE) ? 4
                                                                         : 1;
  edited.appendOnOverflow = Checked(dialog, IDC_SESSION_APPEND) ? 1 : 0;
  edited.commandLanguage = Checked(dialog, IDC_SESSION_LANGUAGE_ON) ? 1 : 0;
  edited.ctrlEnterSubmits = Checked(dialog, IDC_SESSION_CTRL_ENTER) ? 1 : 0;
  edited.editorCtrlEnterSubmits = Checked(dialog, IDC_CLE_CTRL_ENTER) ? 1 : 0;
  edited.outputReadOnly = Checked(dialog, IDC_SESSION_READ_ONLY) ? 1 : 0;
  edited.saveFonts = Checked(dialog, IDC_SESSION_SAVE_FONTS) ? 1 : 0;
  edited.promptColour = mSessionPrefsState().dialogColour;
  // Text that is not an unsigned number, or an empty box, reads as 0 and so fails the range test
  // as well. 1000 and 15000 are accepted, 999 and 15001 are not.
  const UINT lines = GetDlgItemInt(dialog, IDC_SESSION_LINES, nullptr, FALSE);
  if (lines < static_cast<UINT>(kFewestSessionLines) || lines > static_cast<UINT>(kMostSessionLines)) {
    mMessageBox(mResourceText(IDS_SESSION_LINES_RANGE).c_str(), "QUORVEX", MB_OK | MB_ICONEXCLAMATION);
    const HWND box = GetDlgItem(dialog, IDC_SESSION_LINES);
    SetFocus(box);
    SendMessageA(box, EM_SETSEL, 0, -1);
    // Returning without EndDialog keeps the dialog open; the section is not written and the edited
    // line count keeps its former value.
    return;
  }
  edited.numberOfLines = static_cast<INT4>(lines);
  // The edited copy is passed because the applied one does not hold these choices until the
  // commit.
  mWriteSessionPrefs(mPrefGetStore(), edited);
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK SessionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      mWinCenterWindow(dialog, 0);
      // The colour the Session window shows wins over the applied record, which serves when there
      // is no window or its editor cannot be selected. OK stores this colour even if the colour
      // button was never pressed.
      mSessionPrefsState().dialogColour = mGetSessionWindow() && mSessionSelectEditor()
                     ? mTerSessionOption(2)
                     : static_cast<COLORREF>(mSessionPrefsApplied().promptColour);
      Fill(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_SESSION_PROMPT_COLOR: ChooseColour(dialog); return TRUE;
        case IDC_PREF_HELP:
        case kOtherHelpButton: mShowPageHelp(kSessionHelp); return TRUE;
        case IDOK: Confirm(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

// The result goes back unchanged as the page handler's answer to operation 5.
INT4 mRunSessionPrefsDialog(MHWND owner) { return mRunPageDialog(owner, "SESSIONPREFDIALOG", SessionProc); }
