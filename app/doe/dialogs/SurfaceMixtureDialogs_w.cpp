// The response surface and mixture create dialogs (see SurfaceMixtureDialogs.h);
// what they do to the record is in SurfaceMixtureChoices.h.
#include "doe/dialogs/SurfaceMixtureDialogs.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "doe/design/DesignState.h"
#include "doe/design/NumberText.h"
#include "doe/dialogs/CreateCatalogue.h"
#include "doe/dialogs/FactorialDialog.h"
#include "doe/dialogs/FactorialSubDialogs.h"
#include "doe/dialogs/DesignDisplay.h"
#include "doe/dialogs/FactorsDialog.h"
#include "doe/dialogs/SurfaceMixtureChoices.h"

namespace {

// The identifiers must stay consecutive and in this order: the results dialog adds the stored
// value to the first one, and CheckRadioButton takes the first and last as its range.
constexpr int kSurfaceSummary = 7089, kSurfaceNone = 7090, kSurfaceData = 7091;

HWND H(MHWND window) { return static_cast<HWND>(window); }

// The format must take one integer. Sixteen characters are enough for a 32-bit value with its
// sign.
std::string Number(const char* format, INT4 value) {
  char text[16];
  std::snprintf(text, sizeof text, format, static_cast<int>(value));
  return text;
}

std::string Shortest(double value) { return mDOEFormatNumber(value, {value}); }

// For controls that have no wrapper object, such as radio buttons and captions.
void Enable(MHWND dialog, int id, bool on) { EnableWindow(GetDlgItem(H(dialog), id), on); }

}  // namespace

// --- The two-type main dialogs -----------------------------------------------------

const DOETypeRange& DOETwoTypeDialog::Shown() const {
  // Any kind other than the second type's answers the first type, so there is always a valid
  // range.
  return mDOEDialogState().u4ShownType == types_[1].kind ? types_[1] : types_[0];
}
const DOETypeRange& DOETwoTypeDialog::Checked() const {
  return mDOEIsButtonChecked(*this, types_[1].radio) ? types_[1] : types_[0];
}
UINT2 DOETwoTypeDialog::ChosenCount() const {
  // A missing selection is negative and counts as index 0. For central composite, whose counts
  // start at 2, index 3 gives 5 factors.
  return static_cast<UINT2>(std::max(pCountList->GetCurSel(), INT4{0}) + Checked().first);
}

// Selects the first count; a caller that wants another one must select it afterwards.
void DOETwoTypeDialog::FillCountList(const DOETypeRange& type) {
  pCountList->Reset();
  for (INT4 n = type.first; n <= type.last; ++n) pCountList->AddString(Number("%3u", n));
  pCountList->SetCurSel(0);
}

void DOETwoTypeDialog::EnableButtons(bool on) {
  pOptionsButton->Enable(on);
  pResultsButton->Enable(on);
  pFactorsButton->Enable(on);
}

INT4 DOETwoTypeDialog::Initialize() {
  const DOEDesign& d = mDOECurrentDesign();
  pCountList = std::make_unique<DOEComboBox>(hDlg, countList_);
  pOptionsButton = std::make_unique<DOEButton>(hDlg, kDOEOptionsButton);
  pResultsButton = std::make_unique<DOEButton>(hDlg, kDOEResultsButton);
  pFactorsButton = std::make_unique<DOEButton>(hDlg, factorsButton_);
  // A record of a kind this dialog does not offer opens on the first type.
  const DOETypeRange& type = d.u4DesignKind == types_[1].kind ? types_[1] : types_[0];
  mDOEDialogState().u4ShownType = type.kind;
  CheckRadioButton(H(hDlg), types_[0].radio, types_[1].radio, type.radio);
  FillCountList(type);
  // The index is the distance from the type's lowest count: 5 factors of a Box-Behnken design,
  // which starts at 3, select index 2. A smaller count than the type allows selects index 0.
  pCountList->SetCurSel(std::max<INT4>(d.u2Factors - type.first, 0));
  EnableButtons(d.bDesignValid == 1);
  // Only the type and count are locked; the Designs button keeps working on the existing choice.
  if (!bChoicesAllowed) {
    pCountList->Enable(false);
    for (const DOETypeRange& t : types_) Enable(hDlg, t.radio, false);
  }
  return 1;
}

void DOETwoTypeDialog::Command(UINT4 id, UINT4 notification) {
  DOEDesign& d = mDOECurrentDesign();
  // Assumed handled here and taken back in the last branch, so a new branch need not set it.
  bHandled = 1;
  if ((static_cast<int>(id) == types_[0].radio || static_cast<int>(id) == types_[1].radio) && notification == BN_CLICKED) {
    const DOETypeRange& type = Checked();
    // A click on the type already shown must not refill the list, because that would discard the
    // chosen count. The buttons go off for a real change, since the record still describes the
    // other type; going back does not turn them on again, only Designs does.
    if (type.kind != Shown().kind) {
      mDOEDialogState().u4ShownType = type.kind;
      FillCountList(type);
      EnableButtons(false);
    }
  } else if (static_cast<int>(id) == countList_ && notification == CBN_SELCHANGE) {
    // Choosing the record's own count again leaves the buttons as they are.
    if (ChosenCount() != d.u2Factors) EnableButtons(false);
  } else if (id == kDOEDesignsButton) {
    // A full copy, because ApplyChoice alters the record before the user has confirmed anything in
    // the sub-dialog.
    const DOEDesign saved = d;
    const UINT4 kind = Checked().kind;
    if (!ApplyChoice(kind, ChosenCount())) EnableButtons(false);
    RunDesign(kind);
    // The sub-dialog's OK is what makes a changed design valid, so this tells whether it was
    // accepted.
    EnableButtons(d.bDesignValid == 1);
    // Comes after EnableButtons on purpose. Take a valid central composite design with 3 factors,
    // a switch to Box-Behnken with 4 and a cancelled sub-dialog: the old design returns to the
    // record, but the buttons stay off, because it does not match what the dialog shows.
    if (!d.bDesignValid) d = saved;
  } else if (id == kDOEOptionsButton) {
    RunOptions();
  } else if (id == kDOEResultsButton) {
    RunResults();
  } else if (static_cast<int>(id) == factorsButton_) {
    // The first type tells the family: central composite stands for response surface, anything
    // else for mixture.
    mDOERunFactorsDialog(hDlg, types_[0].kind == kDOECentralComposite);
  } else if (id == kDOEDisplayButton && notification == BN_CLICKED) {
    if (types_[0].kind == kDOECentralComposite) {
      DOERSDisplayDialog display;
      mDOERunDisplayDialog(display, hDlg);
    } else {
      DOEMixDisplayDialog display;
      mDOERunDisplayDialog(display, hDlg);
    }
  } else {
    bHandled = 0;
  }
}

INT4 DOETwoTypeDialog::Accept() {
  // Check compares the record with the visible choice, so a type or count changed without going
  // through Designs again is refused here. On success it has also stored the total number of runs.
  const DOEEntryResult check = Check(Checked().kind, ChosenCount());
  if (check.ok) return 1;
  mDOEShowMessageText(hDlg, check.message);
  return 0;
}

void DOETwoTypeDialog::ResetToDefaults() {
  // Locked choices belong to an existing design, which a reset must not clear.
  if (!bChoicesAllowed) return;
  CheckRadioButton(H(hDlg), types_[0].radio, types_[1].radio, types_[0].radio);
  mDOEDialogState().u4ShownType = types_[0].kind;
  FillCountList(types_[0]);
  // The record is cleared at once, not on OK, so a design must be settled again through Designs.
  mDOEResetDesign(mDOECurrentDesign());
  EnableButtons(false);
}

// Central composite comes first and is thus the default. The count ranges are 2 to 6 and 3 to 7,
// so the same list index means different counts for the two types.
DOERSDesignDialog::DOERSDesignDialog(bool choicesAllowed)
    : DOETwoTypeDialog("RSDesign", 1710, {kDOECentralComposite, kDOECentralCompositeRadio, 2, 6},
                       {kDOEBoxBehnken, kDOEBoxBehnkenRadio, 3, 7}, kDOEFactorCombo, kDOEFactorsButton,
                       choicesAllowed) {}
bool DOERSDesignDialog::ApplyChoice(UINT4 kind, UINT2 count) {
  // Updates bEntriesInitialized as well, which RunDesign then passes on. When the design is kept
  // unchanged, the flag keeps its earlier value.
  return mDOEApplyRSChoice(mDOECurrentDesign(), kind, count, bEntriesInitialized);
}
INT4 DOERSDesignDialog::RunDesign(UINT4 kind) {
  // Any kind but Box-Behnken opens the central composite dialog.
  if (kind == kDOEBoxBehnken) {
    DOEBBDesignDialog designs(bEntriesInitialized);
    return mDOEDialogRun(&designs, hDlg);
  }
  DOECCDesignDialog designs(bEntriesInitialized);
  return mDOEDialogRun(&designs, hDlg);
}
INT4 DOERSDesignDialog::RunOptions() {
  DOEDesignOptionsDialog options(true);
  return mDOEDialogRun(&options, hDlg);
}
INT4 DOERSDesignDialog::RunResults() {
  DOERSResultsDialog results("RSDesignResults");
  return mDOEDialogRun(&results, hDlg);
}
DOEEntryResult DOERSDesignDialog::Check(UINT4 kind, UINT2 count) {
  return mDOESurfaceAcceptCheck(mDOECurrentDesign(), kind, count);
}

// Simplex centroid is the default, with 2 to 7 components; the lattice goes up to 15.
DOEMixDesignDialog::DOEMixDesignDialog(bool choicesAllowed)
    : DOETwoTypeDialog("MixDesign", 1510, {kDOESimplexCentroid, kDOECentroidRadio, 2, 7},
                       {kDOESimplexLattice, kDOELatticeRadio, 2, 15}, kDOEComponentList, kDOEComponentsButton,
                       choicesAllowed) {}
bool DOEMixDesignDialog::ApplyChoice(UINT4 kind, UINT2 count) {
  return mDOEApplyMixChoice(mDOECurrentDesign(), kind, count, bEntriesInitialized);
}
INT4 DOEMixDesignDialog::RunDesign(UINT4 kind) {
  DOESimplexDesignDialog designs(kind == kDOESimplexLattice, bEntriesInitialized);
  return mDOEDialogRun(&designs, hDlg);
}
INT4 DOEMixDesignDialog::RunOptions() {
  DOEDesignOptionsDialog options(false);
  return mDOEDialogRun(&options, hDlg);
}
INT4 DOEMixDesignDialog::RunResults() {
  // The same results dialog as for response surface designs, with another template; that template
  // must use the same radio identifiers.
  DOERSResultsDialog results("MixDesignResults");
  return mDOEDialogRun(&results, hDlg);
}
DOEEntryResult DOEMixDesignDialog::Check(UINT4 kind, UINT2 count) {
  return mDOEMixtureAcceptCheck(mDOECurrentDesign(), kind, count);
}

// --- Central composite design ----------------------------------------------------------

INT4 DOECCDesignDialog::Initialize() {
  const DOEDesign& d = mDOECurrentDesign();
  pDesignList = std::make_unique<DOEListBox>(hDlg, kDOEDesignList);
  pCubeEdit = std::make_unique<DOEEdit>(hDlg, kDOECubeEdit);
  pAxialEdit = std::make_unique<DOEEdit>(hDlg, kDOEAxialEdit);
  pAlphaEdit = std::make_unique<DOEEdit>(hDlg, kDOEAlphaEdit);
  // Empty fields are allowed while the user moves about, so leaving a blank field brings no
  // complaint; Accept is stricter.
  pCubeEdit->range = {0.0, 0.0, kDOERangeAtLeast, true};
  pAxialEdit->range = {0.0, 0.0, kDOERangeNone, true};
  pAlphaEdit->range = {0.0, 0.0, kDOERangeAbove, true};
  constexpr INT4 kWidths[] = {4, 2, 2, 2, 2, 2, 5};  // the columns under captions 7035 to 7041
  mDOESetListTabs(hDlg, *pDesignList, 7035, kWidths);
  // The rows are added in catalogue order, so a list index is also a row index. FollowChoices and
  // Accept depend on this.
  for (const DOECCRow& row : mDOECCDesignRows(d.u2Factors)) pDesignList->AddString(mDOECCRowText(row));
  pDesignList->SetCurSel(d.u2DesignSel);
  CheckRadioButton(H(hDlg), kDOEDefaultCenter, kDOECustomCenter, d.bCustomCenterPts ? kDOECustomCenter : kDOEDefaultCenter);
  if (d.bCustomCenterPts) {
    pCubeEdit->SetUnsigned(d.u4CenterPts);
    // The axial number applies only to a blocked design; otherwise its field stays blank.
    if (d.u2Blocks > 1) pAxialEdit->SetUnsigned(d.u4AxialCenterPts);
  }
  // A given alpha takes precedence, so a custom value of exactly 1 still opens as custom. Without
  // one, 1.0 means face-centred and any other value the row's default.
  const int alpha = d.bAlphaGiven ? kDOECustomAlpha : d.dAlpha == 1.0 ? kDOEFaceCentred : kDOEDefaultAlpha;
  CheckRadioButton(H(hDlg), kDOEDefaultAlpha, kDOECustomAlpha, alpha);
  if (d.bAlphaGiven) pAlphaEdit->SetText(Shortest(d.dAlpha));
  // Must come last, as it reads the selection and radio buttons set above.
  FollowChoices();
  return 1;
}

// The edits follow the radio buttons and the row: the axial field only for a
// blocked row.
void DOECCDesignDialog::FollowChoices() {
  const std::vector<DOECCRow> rows = mDOECCDesignRows(mDOECurrentDesign().u2Factors);
  const INT4 row = pDesignList->GetCurSel();
  // The range test covers a list without a selection, which then counts as not blocked.
  const bool blocked = row >= 0 && row < static_cast<INT4>(rows.size()) && rows[static_cast<size_t>(row)].blocks >= 2;
  const bool custom = mDOEIsButtonChecked(*this, kDOECustomCenter);
  Enable(hDlg, kDOEAxialCaption, blocked);
  pCubeEdit->Enable(custom);
  pAxialEdit->Enable(custom && blocked);
  pAlphaEdit->Enable(mDOEIsButtonChecked(*this, kDOECustomAlpha));
}

void DOECCDesignDialog::Command(UINT4 id, UINT4 notification) {
  // Ignores notifications that arrive while the dialog closes, such as an edit losing the focus.
  if (bClosing) return;
  bHandled = 1;
  // The identifiers 7100 to 7104 run through both radio groups, centre points and alpha, so one
  // range test covers them. Inserting another control's identifier in between would break it.
  if ((id == kDOEDesignList && notification == LBN_SELCHANGE) ||
      (notification == BN_CLICKED && id >= static_cast<UINT4>(kDOEDefaultCenter) && id <= static_cast<UINT4>(kDOECustomAlpha))) {
    FollowChoices();
  } else if (notification == EN_KILLFOCUS && !bCancelPending && (id == kDOECubeEdit || id == kDOEAxialEdit)) {
    (id == kDOECubeEdit ? pCubeEdit : pAxialEdit)->ValidateUnsigned();
  } else if (notification == EN_KILLFOCUS && !bCancelPending && id == kDOEAlphaEdit) {
    // Checked on leaving the field, but not while a cancel is pending, so that a bad entry cannot
    // hold up the cancel.
    pAlphaEdit->ValidateDouble();
  } else {
    bHandled = 0;
  }
}

INT4 DOECCDesignDialog::Accept() {
  DOEDesign& d = mDOECurrentDesign();
  const std::vector<DOECCRow> rows = mDOECCDesignRows(d.u2Factors);
  if (rows.empty()) return 0;
  DOECCChoice choice;
  // No selection becomes row 0, and an index past the end becomes the last row.
  choice.row = static_cast<UINT2>(std::clamp<INT4>(pDesignList->GetCurSel(), 0, static_cast<INT4>(rows.size()) - 1));
  const bool blocked = rows[choice.row].blocks >= 2;
  // An empty field is refused on OK: the bound is lifted while reading it.
  const auto Read = [](DOEEdit& edit, auto& value, auto read) {
    edit.range.bAllowEmpty = false;
    // The reading method is passed as a member pointer, so the same steps serve whole numbers and
    // doubles. The flag is put back before returning, on failure too, so a refused field can be
    // left empty again.
    const bool ok = (edit.*read)(value);
    edit.range.bAllowEmpty = true;
    return ok;
  };
  choice.customCenterPoints = mDOEIsButtonChecked(*this, kDOECustomCenter);
  if (choice.customCenterPoints) {
    if (!Read(*pCubeEdit, choice.cube, &DOEEdit::GetUnsigned)) return 0;
    // Without an axial block the field is disabled and the number stays 0.
    if (blocked && !Read(*pAxialEdit, choice.axial, &DOEEdit::GetUnsigned)) return 0;
  }
  choice.alphaChoice = mDOEIsButtonChecked(*this, kDOECustomAlpha)   ? kDOEAlphaCustom
                       : mDOEIsButtonChecked(*this, kDOEFaceCentred) ? kDOEAlphaFaceCentred
                                                                      : kDOEAlphaDefault;
  // Alpha is read only for the custom choice; the other two get their value when the choice is
  // stored.
  if (choice.alphaChoice == kDOEAlphaCustom && !Read(*pAlphaEdit, choice.alpha, &DOEEdit::GetDouble)) return 0;
  // Reached only after every needed field has been read, so a refused OK leaves the record
  // untouched.
  mDOEStoreCCChoice(d, choice, bEntriesInitialized);
  return 1;
}

// Changes the controls only: the selected row stays, and the record waits for OK. The edits are
// disabled to match the default buttons.
void DOECCDesignDialog::ResetToDefaults() {
  CheckRadioButton(H(hDlg), kDOEDefaultCenter, kDOECustomCenter, kDOEDefaultCenter);
  CheckRadioButton(H(hDlg), kDOEDefaultAlpha, kDOECustomAlpha, kDOEDefaultAlpha);
  for (DOEEdit* edit : {pCubeEdit.get(), pAxialEdit.get(), pAlphaEdit.get()}) {
    edit->SetText("");
    edit->Enable(false);
  }
  Enable(hDlg, kDOEAxialCaption, false);
}

// --- Box-Behnken design ------------------------------------------------------------

INT4 DOEBBDesignDialog::Initialize() {
  const DOEDesign& d = mDOECurrentDesign();
  pBlocksList = std::make_unique<DOEComboBox>(hDlg, kDOEBlockCombo);
  pCenterEdit = std::make_unique<DOEEdit>(hDlg, kDOECenterEdit);
  pCenterEdit->range = {0.0, 0.0, kDOERangeAtLeast, true};
  const DOEBBInfo info = mDOEBBDesignInfo(d.u2Factors);
  SetDlgItemTextA(H(hDlg), kDOEBBRunsText, Number("%d", info.runs).c_str());
  SetDlgItemTextA(H(hDlg), kDOEBBCenterText, Number("%d", info.centerPoints).c_str());
  // The catalogue's order is kept: the first entry is the unblocked design, the second the blocked
  // one.
  for (const INT4 blocks : info.blocks) pBlocksList->AddString(Number("%3d", blocks));
  pBlocksList->FitDropDown(hDlg);
  // The blocked entry is selected only if the catalogue has one for this factor count.
  pBlocksList->SetCurSel(d.u2Blocks > 1 && info.blocks.size() > 1 ? 1 : 0);
  CheckRadioButton(H(hDlg), kDOEDefaultCenter, kDOECustomCenter, d.bCustomCenterPts ? kDOECustomCenter : kDOEDefaultCenter);
  pCenterEdit->Enable(d.bCustomCenterPts == 1);
  // The field is filled only for custom points; the catalogue's number is shown in its own text
  // instead.
  if (d.bCustomCenterPts) pCenterEdit->SetUnsigned(d.u4CenterPts);
  return 1;
}

void DOEBBDesignDialog::Command(UINT4 id, UINT4 notification) {
  if (bClosing) return;
  bHandled = 1;
  if (notification == BN_CLICKED && (id == kDOEDefaultCenter || id == kDOECustomCenter)) {
    // The identifier of the clicked button already tells the new state, so the radio group need
    // not be read.
    pCenterEdit->Enable(id == kDOECustomCenter);
  } else if (notification == EN_KILLFOCUS && !bCancelPending && id == kDOECenterEdit) {
    pCenterEdit->ValidateUnsigned();
  } else {
    bHandled = 0;
  }
}

INT4 DOEBBDesignDialog::Accept() {
  DOEDesign& d = mDOECurrentDesign();
  const bool custom = mDOEIsButtonChecked(*this, kDOECustomCenter);
  // Stays 0 for the default choice, where the store function takes the catalogue's number instead.
  UINT4 center = 0;
  if (custom) {
    // An empty field is refused only during this read; the flag is restored before the result is
    // tested.
    pCenterEdit->range.bAllowEmpty = false;
    const bool ok = pCenterEdit->GetUnsigned(center);
    pCenterEdit->range.bAllowEmpty = true;
    if (!ok) return 0;
  }
  // Any selection after the first asks for blocks; no selection counts as unblocked.
  mDOEStoreBBChoice(d, pBlocksList->GetCurSel() > 0, custom, center, bEntriesInitialized);
  return 1;
}

void DOEBBDesignDialog::ResetToDefaults() {
  pBlocksList->SetCurSel(0);
  CheckRadioButton(H(hDlg), kDOEDefaultCenter, kDOECustomCenter, kDOEDefaultCenter);
  pCenterEdit->SetText("");
  pCenterEdit->Enable(false);
}

// --- Results ---------------------------------------------------------------------------

INT4 DOERSResultsDialog::Initialize() {
  const UINT4 results = mDOECurrentDesign().u4Results;
  // A stored 0 selects 7089 and 1 selects 7090; 2 and above select 7091, so the sum cannot leave
  // the group.
  const int checked = results >= 2 ? kSurfaceData : kSurfaceSummary + static_cast<int>(results);
  CheckRadioButton(H(hDlg), kSurfaceSummary, kSurfaceData, checked);
  return 1;
}
INT4 DOERSResultsDialog::Accept() {
  // Writes 0 for summary, 1 for none and 3 for data; 2 is not written here, though Initialize
  // reads it as data.
  mDOECurrentDesign().u4Results = mDOEIsButtonChecked(*this, kSurfaceNone) ? 1 : mDOEIsButtonChecked(*this, kSurfaceData) ? 3 : 0;
  return 1;
}
void DOERSResultsDialog::ResetToDefaults() { CheckRadioButton(H(hDlg), kSurfaceSummary, kSurfaceData, kSurfaceSummary); }

// --- Simplex design --------------------------------------------------------------------

void DOESimplexDesignDialog::FillDegrees() {
  const DOEDesign& d = mDOECurrentDesign();
  pDegreeList->Reset();
  // Degree m sits at index m - 1, which Accept reverses by adding 1.
  for (INT4 m = 1; m <= mDOELatticeMostDegree(d.u2Factors); ++m) pDegreeList->AddString(Number("%3u", m));
  pDegreeList->FitDropDown(hDlg);
  // A stored degree of 3 selects index 2; a degree of 0 is held at index 0.
  pDegreeList->SetCurSel(std::max(d.u2Degree - 1, 0));
}

INT4 DOESimplexDesignDialog::Initialize() {
  const DOEDesign& d = mDOECurrentDesign();
  pTotalEdit = std::make_unique<DOEEdit>(hDlg, kDOETotalEdit);
  // Unlike the centre point fields, the total may not be left empty at any time and must be above
  // 0.
  pTotalEdit->range = {0.0, 0.0, kDOERangeAbove, false};
  if (bLattice) {
    pDegreeList = std::make_unique<DOEComboBox>(hDlg, kDOEDegreeList);
    FillDegrees();
  }
  CheckDlgButton(H(hDlg), kDOEAugmentCheck, d.bInscribeAugment ? BST_CHECKED : BST_UNCHECKED);
  pTotalEdit->SetText(Shortest(d.dTotal));
  return 1;
}

void DOESimplexDesignDialog::Command(UINT4 id, UINT4 notification) {
  // Everything but the total edit losing the focus is left unhandled.
  if (bClosing || bCancelPending || id != kDOETotalEdit || notification != EN_KILLFOCUS) return;
  pTotalEdit->ValidateDouble();
  bHandled = 1;
}

INT4 DOESimplexDesignDialog::Accept() {
  DOEDesign& d = mDOECurrentDesign();
  double total = d.dTotal;
  if (!pTotalEdit->GetDouble(total)) return 0;
  // A centroid design has no degree list, so the record's degree is passed through; the store
  // function ignores it for that type.
  const UINT2 degree = bLattice ? static_cast<UINT2>(std::max(pDegreeList->GetCurSel(), INT4{0}) + 1) : d.u2Degree;
  mDOEStoreSimplexChoice(d, total, mDOEIsButtonChecked(*this, kDOEAugmentCheck), degree, bEntriesInitialized);
  return 1;
}

void DOESimplexDesignDialog::ResetToDefaults() {
  CheckDlgButton(H(hDlg), kDOEAugmentCheck, BST_UNCHECKED);
  // The degree returns to the one in the record, not to 1.
  if (bLattice) pDegreeList->SetCurSel(std::max(mDOECurrentDesign().u2Degree - 1, 0));
  // Matches the total of 1.0 that a changed mixture type or count gets.
  pTotalEdit->SetText("1");
}
