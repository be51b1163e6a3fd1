// The factorial model terms dialog on screen (see FactTermsDialog.h).
#include "doe/dialogs/FactTermsDialog.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/dialogs/AnalyzeSubDialogs.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

HWND H(MHWND window) { return static_cast<HWND>(window); }

// Returns the selected row indexes. LB_GETSELCOUNT and LB_GETSELITEMS report failure as a negative
// number, which gives an empty result here, as does a list with no selection.
std::vector<size_t> Highlighted(MHWND list) {
  const LRESULT count = SendMessageA(H(list), LB_GETSELCOUNT, 0, 0);
  if (count <= 0) return {};
  std::vector<int> items(static_cast<size_t>(count));
  const LRESULT got = SendMessageA(H(list), LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(items.data()));
  std::vector<size_t> marks;
  for (LRESULT i = 0; i < got; ++i) marks.push_back(static_cast<size_t>(items[static_cast<size_t>(i)]));
  return marks;
}

// Refills a list box in the order of terms, so that a row index is also an index into the vector.
// The strings must go in before the marks, which select rows by index. Drawing is off meanwhile to
// avoid flicker, and the box is invalidated afterwards because turning drawing on again does not
// repaint it.
void ShowList(DOEListBox& box, const DOEFactTermLists& lists, const std::vector<DOETerm>& terms, const std::vector<size_t>& marks) {
  SendMessageA(H(box.hWnd), WM_SETREDRAW, FALSE, 0);
  box.Reset();
  for (const DOETerm& t : terms) box.AddString(lists.Text(t));
  for (const size_t i : marks) SendMessageA(H(box.hWnd), LB_SETSEL, TRUE, static_cast<LPARAM>(i));
  SendMessageA(H(box.hWnd), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(H(box.hWnd), nullptr, TRUE);
}

// Null when no worksheet is current; callers then use an empty model or refuse the OK.
DOEHolder* Holder() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  return worksheet ? &worksheet->designHolder : nullptr;
}

}  // namespace

bool mDOEDesignHasBlocks() {
  const DOEDesign& d = mDOECurrentDesign();
  return d.u2Blocks >= 2 || d.u2BlockGens > 0;
}

// The term lists are built once from the current design. From then on lists_ holds the model being
// edited, and the list boxes only display it.
DOEFactTermsDialog::DOEFactTermsDialog(UINT4 helpId, bool custom)
    : DOEDialog("CustomFactTerms", helpId), bCustom(custom), lists_(mDOEFactTermListsOfCurrent()) {}

bool DOEFactTermsDialog::General() const { return mDOECurrentDesign().u4DesignKind == kDOEGeneralFactorial; }

INT4 DOEFactTermsDialog::Initialize() {
  const DOEDesign& d = mDOECurrentDesign();
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  pOrderCombo = std::make_unique<DOEComboBox>(hDlg, kDOETermsCombo);
  pAvailable = std::make_unique<DOEListBox>(hDlg, kDOEAvailableTerms);
  pSelected = std::make_unique<DOEListBox>(hDlg, kDOESelectedTerms);
  pBlocksCheck = std::make_unique<DOEButton>(hDlg, kDOEBlocksCheck);
  const bool blocks = mDOEDesignHasBlocks();
  pBlocksCheck->Enable(blocks);
  // The setting alone is not enough: it may be on while the current design has no blocks.
  pBlocksCheck->SetCheck(blocks && a.bIncludeBlocks);
  if (General()) {
    // A general factorial design gets no centre-point choice. The control is removed and
    // pCenterPtCheck stays null, which later code tests.
    if (const HWND centre = GetDlgItem(H(hDlg), kDOECenterPtCheck)) DestroyWindow(centre);
  } else {
    pCenterPtCheck = std::make_unique<DOEButton>(hDlg, kDOECenterPtCheck);
    pCenterPtCheck->Enable(d.u4CenterPts > 0);
    pCenterPtCheck->SetCheck(d.u4CenterPts > 0 && a.bIncludeCenterPt);
  }
  const INT4 highest = lists_.HighestOrder();
  // Entry o - 1 of the combo stands for order o; Command and Accept add the 1 back.
  for (INT4 o = 1; o <= highest; ++o) {
    char text[8];
    std::snprintf(text, sizeof text, "%3u", static_cast<unsigned>(o));
    pOrderCombo->AddString(text);
  }
  pOrderCombo->FitDropDown(hDlg);
  pOrderCombo->Enable(d.u4DesignKind != kDOEPlackettBurman);
  DOEHolder* holder = Holder();
  lists_.selected.clear();
  if (holder)
    for (const DOETerm& t : mDOEStoredFactorialModel(lists_, *holder)) lists_.selected.push_back(t);
  // The stored model may come in another order, so it is sorted by the lists' own rule before it
  // is shown.
  std::sort(lists_.selected.begin(), lists_.selected.end(), [this](const DOETerm& x, const DOETerm& y) { return lists_.Less(x, y); });
  lists_.FillAvailable(highest);
  // A stored order within range selects its entry: with a highest order of 3, order 2 gives entry
  // 1. Order 0 or 5 falls back to entry 2, the highest, or to entry 0 for a general factorial
  // design.
  const INT4 entry = a.u2TermsOrder >= 1 && a.u2TermsOrder <= highest ? a.u2TermsOrder - 1 : General() ? 0 : highest - 1;
  pOrderCombo->SetCurSel(entry);
  Show();
  return 1;
}

void DOEFactTermsDialog::Show() {
  ShowList(*pAvailable, lists_, lists_.available, lists_.availableMarks);
  ShowList(*pSelected, lists_, lists_.selected, lists_.selectedMarks);
  UpdateButtons();
}

// Copies the screen selection into the model. It must run before an action on the lists, since
// Forward, Back and Cross work from these marks.
void DOEFactTermsDialog::ReadMarks() {
  lists_.availableMarks = Highlighted(pAvailable->hWnd);
  lists_.selectedMarks = Highlighted(pSelected->hWnd);
}

void DOEFactTermsDialog::UpdateButtons() {
  const bool all = lists_.AllSelected();
  const bool any = !lists_.selected.empty();
  EnableWindow(GetDlgItem(H(hDlg), kDOEMoveOne), !all);
  EnableWindow(GetDlgItem(H(hDlg), kDOEMoveAll), !all);
  EnableWindow(GetDlgItem(H(hDlg), kDOECrossButton), !all && lists_.CanCross());
  EnableWindow(GetDlgItem(H(hDlg), kDOEBackOne), any);
  EnableWindow(GetDlgItem(H(hDlg), kDOEBackAll), any);
  // With LB_SETSEL, index -1 applies to all rows, so this clears the selection of a list about to
  // be disabled.
  if (all) SendMessageA(H(pAvailable->hWnd), LB_SETSEL, FALSE, -1);
  pAvailable->Enable(!all);
}

void DOEFactTermsDialog::Command(UINT4 id, UINT4 notification) {
  if (bClosing) return;
  const bool click = notification == BN_CLICKED;
  // The marks are read for each command, also for a mere selection change, because whether terms
  // can be crossed depends on them.
  ReadMarks();
  std::string refusal;
  if ((id == kDOEMoveOne && click) || (id == kDOEAvailableTerms && notification == LBN_DBLCLK)) {
    refusal = lists_.Forward();
  } else if ((id == kDOEBackOne && click) || (id == kDOESelectedTerms && notification == LBN_DBLCLK)) {
    lists_.Back();
  } else if (id == kDOEMoveAll && click) {
    lists_.ForwardAll();
  } else if (id == kDOEBackAll && click) {
    lists_.BackAll();
  } else if (id == kDOECrossButton && click) {
    refusal = lists_.Cross();
  } else if (id == kDOEDefaultButton && click) {
    DOEHolder* holder = Holder();
    // The custom form returns to the model stored in the holder, the other form to the default
    // model of the design.
    lists_.Default(bCustom && holder ? mDOEStoredFactorialModel(lists_, *holder) : mDOEDefaultFactorialModel(lists_));
  } else if (id == kDOETermsCombo && notification == CBN_SELCHANGE) {
    // A combo without a selection reports a negative index, which is taken as entry 0 and so as
    // order 1.
    lists_.SetOrder(std::max<INT4>(pOrderCombo->GetCurSel(), 0) + 1);
  } else if (id == kDOEAvailableTerms && notification == LBN_SELCHANGE) {
    // Only the buttons are updated. Show would refill the list while the user is selecting in it.
    UpdateButtons();
    bHandled = 1;
    return;
  } else {
    return;
  }
  bHandled = 1;
  // After a refusal the message is shown and the list boxes are left as they are, with their
  // highlights.
  if (!refusal.empty()) {
    mDOEShowMessageText(hDlg, refusal);
    return;
  }
  Show();
}

INT4 DOEFactTermsDialog::Accept() {
  // The model is checked before anything is stored, so a refusal leaves both the holder and the
  // settings unchanged.
  const std::string refusal = lists_.CheckAccept();
  if (!refusal.empty()) {
    mDOEShowMessageText(hDlg, refusal);
    return 0;
  }
  DOEHolder* holder = Holder();
  if (!holder) return 0;
  lists_.Store(*holder);
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  a.u2TermsOrder = static_cast<UINT2>(std::max<INT4>(pOrderCombo->GetCurSel(), 0) + 1);
  a.bIncludeBlocks = pBlocksCheck->GetCheck() ? 1 : 0;
  // For a general factorial design the centre-point setting keeps its earlier value, as there was
  // no check box to change it.
  if (!General() && pCenterPtCheck) a.bIncludeCenterPt = pCenterPtCheck->GetCheck() ? 1 : 0;
  return 1;
}

// Goes back to the model stored in the holder, not to the design's default model, which has its
// own button.
void DOEFactTermsDialog::ResetToDefaults() {
  DOEHolder* holder = Holder();
  lists_.selected.clear();
  if (holder) lists_.selected = mDOEStoredFactorialModel(lists_, *holder);
  std::sort(lists_.selected.begin(), lists_.selected.end(), [this](const DOETerm& x, const DOETerm& y) { return lists_.Less(x, y); });
  // The old marks are indexes into the previous list and would highlight the wrong terms.
  lists_.selectedMarks.clear();
  lists_.FillAvailable(lists_.HighestOrder());
  Show();
  // Unlike in Initialize, the earlier settings play no part: blocks and centre points are checked
  // whenever the design has them.
  pBlocksCheck->SetCheck(mDOEDesignHasBlocks());
  if (pCenterPtCheck) pCenterPtCheck->SetCheck(mDOECurrentDesign().u4CenterPts > 0);
}
