// "Data Window Print Options": the four print switches, the justification of names
// and labels, and the title (see DataWindowPrint.h).
#include <windows.h>

#include <string>

#include "dataedit/ColumnFormatDialogs.h"
#include "dataedit/DataWindowFrame.h"
#include "dataedit/DataWindowPrint.h"
#include "dataedit/EditorDialogs.h"
#include "worksheet/DataEditorAccess.h"

namespace {

// JustifyButton reaches the centred and right buttons as kLeft + 1 and kLeft + 2, and
// CheckRadioButton clears the whole range, so the four ids from kLeft to kSmart must stay
// consecutive.
constexpr int kRowLabels = 13047, kColLabels = 13048, kColNames = 13049, kGridLines = 13050, kLeft = 13051,
              kSmart = 13054, kTitle = 13055, kHelp = 9999;
constexpr INT4 kHelpContext = 13951;
constexpr INT4 kTitleChars = 80;

// The radio button of a justification: 1 left, 2 centred, 3 right, 0 by type.
int JustifyButton(INT4 justify) { return justify >= 1 && justify <= 3 ? kLeft + justify - 1 : kSmart; }

// The inverse of JustifyButton: when none of the three fixed buttons is checked, the answer is 0,
// by type.
INT4 ButtonJustify(HWND dialog) {
  for (INT4 justify = 1; justify <= 3; ++justify)
    if (IsDlgButtonChecked(dialog, JustifyButton(justify)) == BST_CHECKED) return justify;
  return 0;
}

void Check(HWND dialog, int id, MBOOL on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
MBOOL Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? MTRUE : MFALSE; }

// Runs only for OK, so Cancel and closing the window leave the stored options as they were.
void Take(HWND dialog) {
  DE* de = mCurrentDE();
  de->bPrintRowLabels = Checked(dialog, kRowLabels);
  de->bPrintColLabels = Checked(dialog, kColLabels);
  de->bPrintColNames = Checked(dialog, kColNames);
  // A disabled grid switch is not read back, so the stored setting stays untouched while grid
  // lines are unavailable.
  if (IsWindowEnabled(GetDlgItem(dialog, kGridLines))) de->bPrintGridLines = Checked(dialog, kGridLines);
  de->i4PrintJustify = ButtonJustify(dialog);
  // Room for the 80 characters the edit field accepts and the terminating null.
  char title[kTitleChars + 1] = {};
  GetDlgItemTextA(dialog, kTitle, title, sizeof title);
  mDEPrintTitle() = title;
}

INT_PTR CALLBACK OptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const DE& de = mReadCurrentDE();
      Check(dialog, kRowLabels, de.bPrintRowLabels);
      Check(dialog, kColLabels, de.bPrintColLabels);
      Check(dialog, kColNames, de.bPrintColNames);
      Check(dialog, kGridLines, de.bPrintGridLines);
      // lParam is the grid flag that mDEPrintOptionsDialog hands over; without it the switch shows
      // its setting but cannot be changed.
      EnableWindow(GetDlgItem(dialog, kGridLines), lParam ? TRUE : FALSE);
      CheckRadioButton(dialog, kLeft, kSmart, JustifyButton(de.i4PrintJustify));
      // The limit holds for typing only, not for text set by the program: a longer stored title
      // would appear in full and be cut to 80 characters by Take.
      SendDlgItemMessageA(dialog, kTitle, EM_LIMITTEXT, kTitleChars, 0);
      SetDlgItemTextA(dialog, kTitle, mDEPrintTitle().c_str());
      mDECentreDialog(dialog, MTRUE);
      return TRUE;
    }
    case WM_CLOSE:
      EndDialog(dialog, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          Take(dialog);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kHelp:
          mDataWindowFrame().helpContext(kHelpContext);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

INT4 mDEPrintOptionsDialog(MBOOL gridEnabled) {
  const DEHelpKeyScope hook;  // F1 opens the dialog's help
  // Only OK ends the dialog with 1; any other result, a failed start included, is reported as 0.
  return mDERunDialog("DEPrintOptions", OptionsProc, gridEnabled ? 1 : 0) == 1 ? 1 : 0;
}
