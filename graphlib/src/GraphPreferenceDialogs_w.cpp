// The graph preference dialogs (see GraphPreferenceDialogs.h).
#include "GraphPreferenceDialogs.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "GraphLibraryState.h"
#include "GraphWindowTable.h"
#include "HostCalls.h"
#include "qvxgraf.h"

namespace {
// Shows the graphics and editing preference dialogs through one dialog procedure, which tells them
// apart by the number passed at creation: 0 for graphics, 1 for editing. Initialising fills the
// controls from the record that Start picks; OK writes them to the shared working copy and marks
// the page changed, while Cancel writes nothing. The live record is not touched here: the page
// procedure copies the working one over it when the change is committed.
constexpr int kHelpButton = 12029, kHelpKey = 12000;
constexpr INT4 kGraphicsHelp = 55387, kEditingHelp = 55404;
// "GraphicsPrefDlg"
constexpr int kPromptRadio = 12030;  // 12030 to 12032: PromptBeforeClose 0, 1, 2
constexpr int kTooManyRadio = 12033; // 12033 to 12035: WhenTooManyGraphs 0, 1, 2
constexpr int kPrintTextBlack = 12036, kPrintFillsBlack = 12037, kPrintLinesBlack = 12038,
              kPrintMarkersBlack = 12039, kGamma = 12040, kConfirmCloseAll = 12041, kPrintMetafiles = 12042;
constexpr int kMaxGraphs = 12142;
// "GraphEdPrefDlg"
constexpr int kRetainTool = 12042, kPaletteLayout = 12043, kProximity = 12044, kThreshold = 12045;
// Indexes into pageChanged and pageToSave. PageProc indexes the same arrays by the GraphPrefPage
// value, so these numbers must agree with that enumeration.
constexpr size_t kGraphicsPage = 0, kEditingPage = 1;

GraphPreferenceState& P() { return mGraphPreferenceState(); }

// Where a dialog starts: the working copy while its page holds a confirmed
// change that is not saved yet, else the live record.
const GRAPHPREFS& Start(size_t page) {
  return P().pageChanged[page] || P().pageToSave[page] ? P().working : P().live;
}

void Check(HWND dialog, int id, INT4 on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
INT4 Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0; }
// Expects three radio buttons with consecutive ids and gives the position of the checked one; when
// neither of the first two is checked the answer is 2, without looking at the third.
INT2 Choice(HWND dialog, int first) {
  if (Checked(dialog, first)) return 0;
  return Checked(dialog, first + 1) ? 1 : 2;
}

void Centre(HWND dialog) {
  HWND owner = GetWindow(dialog, GW_OWNER);
  RECT d{}, o{};
  GetWindowRect(dialog, &d);
  if (owner) {
    GetWindowRect(owner, &o);
  } else {
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &o, 0);
  }
  // Half the difference in width is added to the owner's left edge: an owner from 100 to 900 and a
  // dialog 300 wide give 100 + 250 = 350. Without an owner the desktop's work area takes its
  // place.
  const int x = o.left + ((o.right - o.left) - (d.right - d.left)) / 2;
  const int y = o.top + ((o.bottom - o.top) - (d.bottom - d.top)) / 2;
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void InitGraphics(HWND dialog) {
  const GRAPHPREFS& p = Start(kGraphicsPage);
  // The stored choice is the distance from the first button's id, so 1 checks 12031; the value has
  // to be 0 to 2 to hit a button of the group.
  CheckRadioButton(dialog, kPromptRadio, kPromptRadio + 2, kPromptRadio + p.PromptBeforeClose);
  CheckRadioButton(dialog, kTooManyRadio, kTooManyRadio + 2, kTooManyRadio + p.WhenTooManyGraphs);
  Check(dialog, kPrintTextBlack, p.PrintTextBlack);
  Check(dialog, kPrintFillsBlack, p.PrintFillsBlackOnWhite);
  Check(dialog, kPrintLinesBlack, p.PrintLinesBlack);
  Check(dialog, kPrintMarkersBlack, p.PrintMarkersBlack);
  Check(dialog, kPrintMetafiles, p.PrintUsingMetafiles);
  Check(dialog, kConfirmCloseAll, p.ConfirmCloseAll);
  Check(dialog, kGamma, p.GammaCorrection);
  SetDlgItemTextA(dialog, kMaxGraphs, std::to_string(p.MaxGraphCt).c_str());
  Centre(dialog);
}

bool OkGraphics(HWND dialog) {
  char text[255] = {};
  GetDlgItemTextA(dialog, kMaxGraphs, text, sizeof text);
  INT4 count = 0;
  // Checked before anything is written, so a refused count leaves the working copy as it was and
  // the dialog open.
  const std::string refusal = mGraphCheckMaxGraphCt(text, mGraphCount(), count);
  if (!refusal.empty()) {
    mGraphPrompts().message(dialog, refusal.c_str(), "QUORVEX", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  GRAPHPREFS& w = P().working;
  // The check above has limited the count to 1 to 100, so the narrowing loses nothing.
  w.MaxGraphCt = static_cast<INT2>(count);
  w.PromptBeforeClose = Choice(dialog, kPromptRadio);
  w.WhenTooManyGraphs = Choice(dialog, kTooManyRadio);
  w.PrintTextBlack = Checked(dialog, kPrintTextBlack);
  w.PrintFillsBlackOnWhite = Checked(dialog, kPrintFillsBlack);
  w.PrintLinesBlack = Checked(dialog, kPrintLinesBlack);
  w.PrintMarkersBlack = Checked(dialog, kPrintMarkersBlack);
  w.PrintUsingMetafiles = Checked(dialog, kPrintMetafiles);
  w.ConfirmCloseAll = Checked(dialog, kConfirmCloseAll);
  w.GammaCorrection = Checked(dialog, kGamma);
  // Lets the commit event turn this into a pending save; without the mark the page would not be
  // written to the preference set.
  P().pageChanged[kGraphicsPage] = true;
  return true;
}

void InitEditing(HWND dialog) {
  const bool fromWorking = P().pageChanged[kEditingPage] || P().pageToSave[kEditingPage];
  // Discarding a page does not reset this request, so a tick left from a discarded dialog is
  // dropped here.
  if (!fromWorking) P().paletteLayoutRequest = false;
  const GRAPHPREFS& p = Start(kEditingPage);
  Check(dialog, kRetainTool, p.RetainToolAfterDrawing);
  Check(dialog, kPaletteLayout, P().paletteLayoutRequest ? 1 : 0);
  char text[64];
  // Six significant digits hide the float's rounding: 0.05 shows as 0.05, not 0.0500000007.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(p.SelectionProximity));
  SetDlgItemTextA(dialog, kProximity, text);
  std::snprintf(text, sizeof text, "%g", static_cast<double>(p.MovementThreshold));
  SetDlgItemTextA(dialog, kThreshold, text);
  Centre(dialog);
}

void OkEditing(HWND dialog) {
  GRAPHPREFS& w = P().working;
  // Stores the numbers as typed, so the clamp below must come after it.
  mVerifyGraphPrefDlg(dialog, &w.SelectionProximity, &w.MovementThreshold);
  w.RetainToolAfterDrawing = Checked(dialog, kRetainTool);
  P().paletteLayoutRequest = Checked(dialog, kPaletteLayout) != 0;
  // Taken into the ranges the preferences are loaded with, so that what is saved
  // reads back the same.
  mGraphClampPreferences(w);
  P().pageChanged[kEditingPage] = true;
}

INT_PTR CALLBACK PreferenceDialogProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  // Zero until WM_INITDIALOG has stored the page number, which is why that message tests its own
  // parameter instead.
  const bool graphics = GetWindowLongPtrA(dialog, DWLP_USER) == 0;
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, l);
      if (l == 0) {
        InitGraphics(dialog);
      } else {
        InitEditing(dialog);
      }
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(w)) {
        case IDOK:
          // OkEditing cannot refuse, so the comma expression makes it count as true and the
          // editing dialog closes on OK; the graphics one stays open after a refusal.
          if (graphics ? OkGraphics(dialog) : (OkEditing(dialog), true)) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kHelpButton:
        case kHelpKey:
          mHostWHelp(1, graphics ? kGraphicsHelp : kEditingHelp);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

float Number(HWND dialog, int id) {
  char text[255] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  // Text that does not start with a number gives 0, and anything after the number is ignored; for
  // the proximity, the clamp then raises 0 to 0.05.
  return static_cast<float>(std::strtod(text, nullptr));
}
}  // namespace

INT4 mGraphRunPreferenceDialog(GraphPrefPage page, MHWND owner) {
  const bool graphics = page == GraphPrefPage::kGraphics;
  const INT_PTR result =
      DialogBoxParamA(static_cast<HINSTANCE>(mGraphLibraryState().host.hResources),
                      graphics ? "GraphicsPrefDlg" : "GraphEdPrefDlg", static_cast<HWND>(owner),
                      &PreferenceDialogProc, graphics ? 0 : 1);
  // DialogBoxParam gives -1 when the dialog cannot be created; that counts as not confirmed, like
  // Cancel.
  return result == 1 ? 1 : 0;
}

INT4 mVerifyGraphPrefDlg(MHWND dialog, float* proximity, float* threshold) {
  *proximity = Number(static_cast<HWND>(dialog), kProximity);
  *threshold = Number(static_cast<HWND>(dialog), kThreshold);
  return 1;
}
