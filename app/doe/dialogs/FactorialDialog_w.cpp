// The "Factorial Designs" dialog and its two-level "Designs..." sub-dialog (see
// FactorialDialog.h); what they do to the record is in FactorialChoices.h.
#include "doe/dialogs/FactorialDialog.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "doe/design/DesignState.h"
#include "doe/dialogs/CreateCatalogue.h"
#include "doe/dialogs/FactorialAccept.h"
#include "doe/dialogs/FactorialChoices.h"
#include "doe/dialogs/FactorialSubDialogs.h"

namespace {

// The width in the format pads small numbers with leading blanks, so 5 becomes "  5" under "%3d".
// Accept of the sub-dialog reads such a text back with atoi, which skips them.
std::string Number(const char* format, INT4 value) {
  char text[16];
  std::snprintf(text, sizeof text, format, static_cast<int>(value));
  return text;
}

UINT2 MostOf(UINT4 kind) { return mDOEFactorialMostFactors(kind); }

}  // namespace

// --- "Factorial Designs" ---------------------------------------------------------

UINT4 DOEFactorialDialog::CheckedKind() const {
  // General full factorial is the answer when none of the three other buttons is checked.
  if (mDOEIsButtonChecked(*this, kDOEKindTwoLevel)) return kDOEFullFactorial;
  if (mDOEIsButtonChecked(*this, kDOEKindGenerators)) return kDOEFractional;
  if (mDOEIsButtonChecked(*this, kDOEKindPlackettBurman)) return kDOEPlackettBurman;
  return kDOEGeneralFactorial;
}

UINT2 DOEFactorialDialog::ChosenFactors() const {
  // Entry 0 of the list stands for 2 factors. With no selection the index is negative and is
  // raised to 0, which also gives 2.
  return static_cast<UINT2>(std::max(pFactorCombo->GetCurSel(), INT4{0}) + 2);
}

void DOEFactorialDialog::FillFactorCombo(UINT2 most) {
  // The selection has to be read before Reset empties the list. It is kept if the new list is long
  // enough: for 15 factors the last index is 13, so an old index of 20 falls back to 0.
  const INT4 selected = pFactorCombo->GetCurSel();
  pFactorCombo->Reset();
  for (INT4 k = 2; k <= most; ++k) pFactorCombo->AddString(Number("%3u", k));
  pFactorCombo->SetCurSel(selected >= 0 && selected <= most - 2 ? selected : 0);
}

void DOEFactorialDialog::EnableSubDialogs(bool on) {
  pOptionsButton->Enable(on);
  pFactorsButton->Enable(on);
  // Looks at the kind in the record, not at the radio buttons, so the record must be up to date
  // before this is called.
  const UINT4 kind = mDOECurrentDesign().u4DesignKind;
  pResultsButton->Enable(on && kind != kDOEPlackettBurman && kind != kDOEGeneralFactorial);
}

INT4 DOEFactorialDialog::Initialize() {
  pFactorCombo = std::make_unique<DOEComboBox>(hDlg, kDOEFactorCombo);
  pOptionsButton = std::make_unique<DOEButton>(hDlg, kDOEOptionsButton);
  pResultsButton = std::make_unique<DOEButton>(hDlg, kDOEResultsButton);
  pFactorsButton = std::make_unique<DOEButton>(hDlg, kDOEFactorsButton);
  const DOEDesign& d = mDOECurrentDesign();
  // Command compares each click with this value to tell a real change of kind from a click on the
  // button already checked.
  mDOEDialogState().u4DialogKind = d.u4DesignKind;
  // Depends on the button identifiers following the order of the kinds: kind 0 is 7078 and each
  // later one is the next number.
  const int radio = d.u4DesignKind <= kDOEPlackettBurman ? kDOEKindTwoLevel + static_cast<int>(d.u4DesignKind)
                                                         : kDOEKindGeneral;
  CheckRadioButton(static_cast<HWND>(hDlg), kDOEKindTwoLevel, kDOEKindGeneral, radio);
  EnableSubDialogs(d.bDesignValid != 0);
  pFactorCombo->Reset();
  FillFactorCombo(MostOf(d.u4DesignKind));
  // Comes after the fill, which makes a selection of its own. A record with 5 factors selects
  // index 3; fewer than 3 factors select the first entry.
  pFactorCombo->SetCurSel(d.u2Factors >= 3 ? d.u2Factors - 2 : 0);
  return 1;
}

void DOEFactorialDialog::Command(UINT4 id, UINT4 notification) {
  if (id >= kDOEKindTwoLevel && id <= kDOEKindGeneral && notification == BN_CLICKED) {
    const UINT4 kind = CheckedKind();
    UINT4& shown = mDOEDialogState().u4DialogKind;
    if (kind != shown) {
      // The two two-level kinds share the same range of factors, so switching between them keeps
      // the list and the chosen count.
      if (!mDOEBothTwoLevel(shown, kind)) {
        FillFactorCombo(MostOf(kind));
        pFactorCombo->SetCurSel(0);
      }
      shown = kind;
      // These sub-dialogs work on the record, which still holds the earlier kind. Going back to
      // that kind does not enable them again; running "Designs..." does.
      pOptionsButton->Enable(false);
      pResultsButton->Enable(false);
      pFactorsButton->Enable(false);
    }
    bHandled = 1;
  } else if (id == kDOEFactorCombo && notification == CBN_SELCHANGE) {
    // Picking the count the record already has leaves the buttons as they are.
    if (mDOECurrentDesign().u2Factors != ChosenFactors()) {
      pOptionsButton->Enable(false);
      pResultsButton->Enable(false);
      pFactorsButton->Enable(false);
    }
    bHandled = 1;
  } else if (id == kDOEDesignsButton) {
    RunDesigns();
    bHandled = 1;
  } else if (id == kDOEOptionsButton || id == kDOEResultsButton || id == kDOEFactorsButton) {
    mDOERunFactorialSubDialog(id, hDlg);
    bHandled = 1;
  } else if (id == kDOEDisplayButton) {
    RunDisplay();
    bHandled = 1;
  }
}

void DOEFactorialDialog::RunDesigns() {
  DOEDesign& d = mDOECurrentDesign();
  // The choices are applied to the live record before the sub-dialog opens, and the sub-dialog
  // edits it further, so a full copy is needed to undo everything on cancel.
  const DOEDesign saved = d;
  mDOEApplyFactorialChoices(d, CheckedKind(), ChosenFactors(), bFactorsInitialized);
  const INT4 result = mDOERunDesignSubDialog(d.u4DesignKind, bFactorsInitialized, hDlg);
  EnableSubDialogs(d.bDesignValid != 0);
  if (!d.bDesignValid || result != 1) {
    d = saved;
    // The restored design may not match the controls: with 3 factors in the record and 4 chosen,
    // the buttons stay off until a design for 4 is made.
    EnableSubDialogs(d.bDesignValid != 0 && d.u4DesignKind == CheckedKind() && d.u2Factors == ChosenFactors());
  }
}

void DOEFactorialDialog::RunDisplay() {
  DOEDesign& d = mDOECurrentDesign();
  const UINT4 kind = d.u4DesignKind;
  // The display sub-dialog takes no kind as an argument, so the record carries it for the call:
  // general or, for the other three, full factorial. The real kind is put back afterwards.
  d.u4DesignKind = mDOEIsButtonChecked(*this, kDOEKindGeneral) ? kDOEGeneralFactorial : kDOEFullFactorial;
  mDOERunDisplaySubDialog(hDlg);
  d.u4DesignKind = kind;
}

INT4 DOEFactorialDialog::Accept() {
  // Compares the record with the controls, so a kind or count changed without running "Designs..."
  // is refused here.
  const DOEEntryResult check = mDOEFactorialAcceptCheck(mDOECurrentDesign(), CheckedKind(), ChosenFactors());
  if (!check.ok) {
    mDOEShowMessageText(hDlg, check.message);
    return 0;
  }
  return 1;
}

void DOEFactorialDialog::ResetToDefaults() {
  CheckRadioButton(static_cast<HWND>(hDlg), kDOEKindTwoLevel, kDOEKindGeneral, kDOEKindTwoLevel);
  // Kept in step with the radio button by hand, so that the next click is compared with the kind
  // now shown.
  mDOEDialogState().u4DialogKind = kDOEFullFactorial;
  FillFactorCombo(MostOf(kDOEFullFactorial));
  pFactorCombo->SetCurSel(0);
  mDOEResetDesign(mDOECurrentDesign());
  pOptionsButton->Enable(false);
  pResultsButton->Enable(false);
  pFactorsButton->Enable(false);
}

// --- "Designs..." of the two-level kinds ------------------------------------------

INT4 DOEFactDesignDialog::RowRuns(INT4 row) const {
  // Uses the list's entry count, so the design list must be filled before this is called.
  return mDOEFactorialRowRuns(pDesignList->GetCount(), row, mDOECurrentDesign().u2Factors);
}

void DOEFactDesignDialog::FillBlockCombo() {
  const DOEDesign& d = mDOECurrentDesign();
  pBlockCombo->Reset();
  // The replicate and design selections must both be set before the blocks are filled, and the
  // caller selects a block entry afterwards. With nothing selected this is 0, which
  // mDOEBlockChoices counts as one replicate.
  const INT4 replicates = pReplicateCombo->GetCurSel() + 1;
  for (const INT4 blocks : mDOEBlockChoices(d.u2Factors, RowRuns(pDesignList->GetCurSel()), replicates))
    pBlockCombo->AddString(Number("%3d", blocks));
  pBlockCombo->FitDropDown(hDlg);
}

INT4 DOEFactDesignDialog::Initialize() {
  DOEDesign& d = mDOECurrentDesign();
  pDesignList = std::make_unique<DOEListBox>(hDlg, kDOEDesignList);
  // The two variants own different controls and the other variant's pointers stay null, so each
  // use has to be guarded by bSpecifyGenerators.
  if (bSpecifyGenerators) {
    pGeneratorsButton = std::make_unique<DOEButton>(hDlg, kDOEGeneratorsButton);
    pCenterEdit = std::make_unique<DOEEdit>(hDlg, kDOECenterEdit);
    pReplicateEdit = std::make_unique<DOEEdit>(hDlg, kDOEReplicateEdit);
    pReplicateEdit->range = {1.0, 0.0, kDOERangeAtLeast, false};
  } else {
    pReplicateCombo = std::make_unique<DOEComboBox>(hDlg, kDOEReplicateCombo);
    pBlockCombo = std::make_unique<DOEComboBox>(hDlg, kDOEBlockCombo);
    pCenterCombo = std::make_unique<DOEComboBox>(hDlg, kDOECenterCombo);
  }
  mDOEFillFactorialDesignList(hDlg, *pDesignList, d.u2Factors);
  pDesignList->SetCurSel(d.u2DesignSel);
  u2DesignRow = d.u2DesignSel;
  // The subtraction is done in int, so a record with 0 replicates gives -1 and is raised to 0
  // instead of wrapping.
  u2ReplicateIndex = std::max(d.u2Replicates - 1, 0);
  if (bSpecifyGenerators) {
    pCenterEdit->SetUnsigned(d.u4CenterPts);
    pReplicateEdit->SetUnsigned(d.u2Replicates ? d.u2Replicates : 1);
    // A folded design has twice the stored runs. The button needs factors + 1 below that number: 6
    // factors in 8 runs leave it on, 7 turn it off.
    const INT4 base = d.u2Runs * (d.u4Fold ? 2 : 1);
    if (d.u2Factors + 1 >= base) pGeneratorsButton->Enable(false);
  } else {
    for (INT4 r = 1; r <= 10; ++r) pReplicateCombo->AddString(Number("%3d", r));
    pReplicateCombo->SetCurSel(d.u2Replicates >= 1 ? d.u2Replicates - 1 : 0);
    for (INT4 c = 0; c <= 25; ++c) pCenterCombo->AddString(Number("%3d", c));
    // The list starts at 0, so the index equals the number of centre points.
    pCenterCombo->SetCurSel(static_cast<INT4>(d.u4CenterPts));
    FillBlockCombo();
    pBlockCombo->SetCurSel(d.u2BlocksSel);
  }
  return 1;
}

// Handles both variants. A centre or replicate edit is validated when it loses the focus, except
// while a cancel is pending.
void DOEFactDesignDialog::Command(UINT4 id, UINT4 notification) {
  if (bClosing) return;
  DOEDesign& d = mDOECurrentDesign();
  if (id == kDOEDesignList && notification == LBN_SELCHANGE) {
    const INT4 row = pDesignList->GetCurSel();
    // Selecting the same row again must not wipe the blocks and generators already chosen for it.
    if (row != u2DesignRow) {
      if (bSpecifyGenerators) {
        pGeneratorsButton->Enable(d.u2Factors + 1 < RowRuns(row));
      } else {
        FillBlockCombo();
        pBlockCombo->SetCurSel(0);
      }
      // Blocks, added factors, generators and fold were chosen for the old row, so they are
      // dropped. This changes the live record at once; DOEFactorialDialog::RunDesigns restores its
      // copy if the sub-dialog is cancelled.
      d.u2Blocks = d.u2BlocksSel = d.u2DesignSel = d.u2RunsSel = d.u2AddFactors = d.u2BlockGens = 0;
      d.u4Fold = d.bFraction = 0;
      u2DesignRow = row;
    }
    bHandled = 1;
  } else if (id == kDOEReplicateCombo && notification == CBN_SELCHANGE) {
    const INT4 index = pReplicateCombo->GetCurSel();
    if (index != u2ReplicateIndex) {
      // The block counts on offer depend on the replicates, so an old index could stand for a
      // different count.
      FillBlockCombo();
      pBlockCombo->SetCurSel(0);
      u2ReplicateIndex = index;
    }
    bHandled = 1;
  } else if (id == kDOEGeneratorsButton && notification == BN_CLICKED) {
    mDOEShowGenerators(*this);
    bHandled = 1;
  } else if ((id == kDOECenterEdit || id == kDOEReplicateEdit) && notification == EN_KILLFOCUS && !bCancelPending) {
    (id == kDOECenterEdit ? pCenterEdit : pReplicateEdit)->ValidateUnsigned();
    bHandled = 1;
  }
}

INT4 DOEFactDesignDialog::Accept() {
  DOEDesign& d = mDOECurrentDesign();
  DOETwoLevelChoice choice;
  if (bSpecifyGenerators) {
    UINT4 center = d.u4CenterPts;
    UINT2 replicates = d.u2Replicates;
    // Both edits are read before anything is stored, so a bad entry returns 0 without this method
    // having changed the record.
    if (!pCenterEdit->GetUnsigned(center) || !pReplicateEdit->GetUnsigned16(replicates)) return 0;
    choice.centerPoints = center;
    choice.replicates = replicates;
  } else {
    choice.centerPoints = static_cast<UINT4>(std::max(pCenterCombo->GetCurSel(), INT4{0}));
    choice.replicates = static_cast<UINT2>(std::max(pReplicateCombo->GetCurSel(), INT4{0}) + 1);
    choice.blocksRow = static_cast<UINT2>(std::max(pBlockCombo->GetCurSel(), INT4{0}));
    // The count comes from the entry's text, as the list holds only divisors: with 1, 2, 3, 4, 6
    // the index 4 means 6 blocks. An unreadable text counts as 1.
    choice.blocks = static_cast<UINT2>(std::max(std::atoi(pBlockCombo->GetText(choice.blocksRow).c_str()), 1));
  }
  const INT4 row = std::max(pDesignList->GetCurSel(), INT4{0});
  choice.designRow = static_cast<UINT2>(row);
  choice.runs = static_cast<UINT2>(RowRuns(row));
  // Passes on whether the factor entries already have their defaults, so that names and levels set
  // earlier are not reset.
  mDOEStoreTwoLevelChoice(d, choice, bFactorsInitialized);
  return 1;
}

void DOEFactDesignDialog::ResetToDefaults() {
  DOEDesign& d = mDOECurrentDesign();
  pDesignList->SetCurSel(0);
  // Win32 sends no selection-change notification for a selection made by code, so the remembered
  // row and, below, the replicate index are set by hand.
  u2DesignRow = 0;
  if (bSpecifyGenerators) {
    pCenterEdit->SetInt(0);
    pReplicateEdit->SetUnsigned(1);
    pGeneratorsButton->Enable(d.u2Factors + 1 < RowRuns(0));
  } else {
    pReplicateCombo->SetCurSel(0);
    u2ReplicateIndex = 0;
    // Runs after the design row and the replicates are back at their first entries, because the
    // block list is built from both.
    FillBlockCombo();
    pBlockCombo->SetCurSel(0);
    pCenterCombo->SetCurSel(0);
  }
  // Only the record's choices are cleared here; Accept writes the ones shown in the controls when
  // the dialog is confirmed.
  d.u2DesignSel = d.u2RunsSel = d.u2Replicates = d.u2Blocks = d.u2BlocksSel = d.u2AddFactors = d.u2BlockGens = 0;
  d.u4CenterPts = d.u4Fold = d.bFraction = 0;
}
