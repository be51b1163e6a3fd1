// The Modify Design dialog and its sub-dialogs (see ModifyDialogs.h).
#include "doe/dialogs/ModifyDialogs.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/FactorLevels.h"
#include "doe/dialogs/AnalyzeSubDialogs.h"
#include "doe/dialogs/DesignMenu.h"
#include "doe/dialogs/DesignModify.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

// Asks which modification to make to the current design, gathers its options in a second dialog
// and hands them to the functions that change the design. DOEModifyDialog::Accept reads the
// new-worksheet box and the checked radio, then either calls mDOEModifyFactors directly or runs
// one step dialog on top of itself. The step dialogs create their control wrappers in Initialize,
// so it has to run before Command, Accept or ResetToDefaults touch them. Their Accept turns the
// controls into plain arguments, where -1 or an empty optional stands for the choice that needs no
// value.
HWND H(MHWND window) { return static_cast<HWND>(window); }
UINT4 Kind() { return mDOECurrentDesign().u4DesignKind; }

UINT4 ModifyHelp(UINT4 kind) {
  // This test leans on the numeric order of the design kinds: a kind numbered at or below
  // kDOEPlackettBurman gets this topic, and a kind matched by none of the tests gets 0.
  if (kind <= kDOEPlackettBurman) return 1640;
  if (kind == kDOEBoxBehnken || kind == kDOECentralComposite) return 1730;
  if (kind == kDOESimplexCentroid || kind == kDOESimplexLattice) return 1530;
  if (kind == kDOEGeneralFactorial) return 1641;
  return 0;
}

void Enable(const DOEDialog& dialog, int id, bool on) { EnableWindow(GetDlgItem(H(dialog.hDlg), id), on ? TRUE : FALSE); }

// A click on the pair of radios: the list is enabled exactly when the second is
// checked, and then shows its first item when it had no selection.
void FollowRadio(const DOEDialog& dialog, DOEComboBox& list, int second) {
  const bool on = mDOEIsButtonChecked(dialog, second);
  list.Enable(on);
  if (on && list.GetCurSel() < 0 && list.GetCount() > 0) list.SetCurSel(0);
}

// What the four modifications' dialogs share: each is opened from Modify Design
// with its choice of working on a copy of the design in a new worksheet.
class DOEModifyStepDialog : public DOEDialog {
 public:
  DOEModifyStepDialog(const char* templateName, UINT4 helpContext, bool newWorksheet)
      : DOEDialog(templateName, helpContext), bModifyInNewWorksheet(newWorksheet) {}

 protected:
  // Fixed at construction, because Modify Design reads its check box before it opens the step; the
  // step only passes it on.
  const bool bModifyInNewWorksheet;
};

// --- Replicate -----------------------------------------------------------------

class DOEReplicateDialog : public DOEModifyStepDialog {
 public:
  explicit DOEReplicateDialog(bool newWorksheet)
      : DOEModifyStepDialog("ModifyReplicates", mDOEKindHelp(Kind(), 1732, 1532, 1644), newWorksheet) {}

  INT4 Initialize() override {
    pCount = std::make_unique<DOEComboBox>(hDlg, kDOEReplicateList);
    // List position p holds the number p + 1, which Accept relies on when it turns the selection
    // back into a count.
    for (int n = 1; n <= 10; ++n) {
      char text[8];
      std::snprintf(text, sizeof text, "%3d", n);
      pCount->AddString(text);
    }
    pCount->SetCurSel(0);
    return 1;
  }

  void Command(UINT4, UINT4) override {}

  INT4 Accept() override {
    // No selection reads as -1 and is raised to 0, so the count is at least 1; position 2, the
    // third item, gives 3.
    const INT4 n = std::max<INT4>(pCount->GetCurSel(), 0) + 1;
    return mDOEReplicateDesign(bModifyInNewWorksheet, n);
  }

  void ResetToDefaults() override { pCount->SetCurSel(0); }

 private:
  std::unique_ptr<DOEComboBox> pCount;
};

// --- Randomize -----------------------------------------------------------------

class DOERandomizeDialog : public DOEModifyStepDialog {
 public:
  explicit DOERandomizeDialog(bool newWorksheet) : DOEModifyStepDialog("ModifyRandomize", 1645, newWorksheet) {}

  INT4 Initialize() override {
    pBase = std::make_unique<DOEEdit>(hDlg, kDOERandomizeBase);
    pBase->range = mDOERandomBaseRange();
    pBase->LimitText(19);
    pBlocks = std::make_unique<DOEComboBox>(hDlg, kDOERandomizeBlockList);
    CheckRadioButton(H(hDlg), kDOERandomizeAll, kDOERandomizeBlock, kDOERandomizeAll);
    const std::vector<std::string> items = mDOERandomizeBlockItems();
    for (const std::string& item : items) pBlocks->AddString(item);
    // With a single item, picking one block offers no real choice, so only the whole design can be
    // chosen.
    if (items.size() == 1) Enable(*this, kDOERandomizeBlock, false);
    // The list starts disabled and without a selection; FollowRadio selects the first item once
    // the block radio is checked.
    pBlocks->SetCurSel(-1);
    pBlocks->Enable(false);
    pBlocks->FitDropDown(hDlg);
    return 1;
  }

  void Command(UINT4 id, UINT4 notification) override {
    if (bClosing) return;
    // Set before the tests and cleared again in the last branch, so a notification that matches
    // neither test is reported as not handled. The base is not checked on losing focus while a
    // cancel is pending, so a half-typed number does not get in the way of leaving.
    bHandled = 1;
    if (notification == BN_CLICKED && (id == kDOERandomizeAll || id == kDOERandomizeBlock))
      FollowRadio(*this, *pBlocks, kDOERandomizeBlock);
    else if (notification == EN_KILLFOCUS && !bCancelPending && id == kDOERandomizeBase)
      pBase->ValidateUnsigned();
    else
      bHandled = 0;
  }

  INT4 Accept() override {
    UINT4 base = 0;
    // Whether a base was given is judged from the text, not from the number, so an empty field
    // travels on as an empty optional rather than as a base of 0.
    const bool given = !pBase->GetText().empty();
    if (!pBase->GetUnsigned(base)) return mDOEModifyRefused(false);
    // The block is its 0-based position in the list, and -1 means the whole design. The order of
    // the items must therefore match the order in which the blocks are counted when the runs are
    // randomized.
    const INT4 block = mDOEIsButtonChecked(*this, kDOERandomizeBlock) ? std::max<INT4>(pBlocks->GetCurSel(), 0) : -1;
    return mDOERandomizeDesign(bModifyInNewWorksheet, block, given ? std::optional<double>(base) : std::nullopt);
  }

  void ResetToDefaults() override {
    SetFocus(GetDlgItem(H(hDlg), kDOERandomizeAll));
    CheckRadioButton(H(hDlg), kDOERandomizeAll, kDOERandomizeBlock, kDOERandomizeAll);
    pBlocks->SetCurSel(-1);
    pBlocks->Enable(false);
    pBase->SetText("");
  }

 private:
  std::unique_ptr<DOEEdit> pBase;
  std::unique_ptr<DOEComboBox> pBlocks;
};

// --- Fold ----------------------------------------------------------------------

class DOEFoldDialog : public DOEModifyStepDialog {
 public:
  explicit DOEFoldDialog(bool newWorksheet) : DOEModifyStepDialog("ModifyFold", 1646, newWorksheet) {}

  INT4 Initialize() override {
    pFactors = std::make_unique<DOEComboBox>(hDlg, kDOEFoldFactorList);
    CheckRadioButton(H(hDlg), kDOEFoldAll, kDOEFoldOne, kDOEFoldAll);
    // The items' order matters: Accept passes on the position of the selected one, not its text.
    for (const std::string& item : mDOEFoldFactorItems()) pFactors->AddString(item);
    pFactors->Enable(false);
    pFactors->FitDropDown(hDlg);
    return 1;
  }

  void Command(UINT4 id, UINT4 notification) override {
    if (bClosing || notification != BN_CLICKED || (id != kDOEFoldAll && id != kDOEFoldOne)) return;
    bHandled = 1;
    FollowRadio(*this, *pFactors, kDOEFoldOne);
  }

  INT4 Accept() override {
    // -1 folds on all factors; otherwise the 0-based position in the list is passed, with a
    // missing selection taken as the first item.
    const INT4 factor = mDOEIsButtonChecked(*this, kDOEFoldOne) ? std::max<INT4>(pFactors->GetCurSel(), 0) : -1;
    return mDOEFoldDesign(bModifyInNewWorksheet, factor);
  }

  void ResetToDefaults() override {
    SetFocus(GetDlgItem(H(hDlg), kDOEFoldAll));
    CheckRadioButton(H(hDlg), kDOEFoldAll, kDOEFoldOne, kDOEFoldAll);
    pFactors->SetCurSel(-1);
    pFactors->Enable(false);
  }

 private:
  std::unique_ptr<DOEComboBox> pFactors;
};

// --- Axial points --------------------------------------------------------------

class DOEAxialDialog : public DOEModifyStepDialog {
 public:
  explicit DOEAxialDialog(bool newWorksheet) : DOEModifyStepDialog("ModifyAxial", 1647, newWorksheet) {}

  INT4 Initialize() override {
    pAlpha = std::make_unique<DOEEdit>(hDlg, kDOEAxialAlpha);
    pAlpha->range = mDOEAxialAlphaRange();
    pCenter = std::make_unique<DOEEdit>(hDlg, kDOEAxialCenter);
    pCenter->range = mDOEAxialCenterRange();
    pCenter->LimitText(19);
    CheckRadioButton(H(hDlg), kDOEAxialDefault, kDOEAxialCustom, kDOEAxialDefault);
    pAlpha->Enable(false);
    return 1;
  }

  void Command(UINT4 id, UINT4 notification) override {
    if (bClosing) return;
    bHandled = 1;
    // The comparison by range, like the CheckRadioButton calls, needs the three radio ids to stay
    // consecutive with the custom one last.
    if (notification == BN_CLICKED && id >= kDOEAxialDefault && id <= kDOEAxialCustom)
      pAlpha->Enable(mDOEIsButtonChecked(*this, kDOEAxialCustom));
    else if (notification == EN_KILLFOCUS && !bCancelPending && id == kDOEAxialCenter)
      pCenter->ValidateUnsigned();
    else if (notification == EN_KILLFOCUS && !bCancelPending && id == kDOEAxialAlpha)
      pAlpha->ValidateDouble();
    else
      bHandled = 0;
  }

  INT4 Accept() override {
    std::optional<double> alpha;
    if (mDOEIsButtonChecked(*this, kDOEAxialCustom)) {
      // For this reading an empty alpha is refused.
      double value = 0.0;
      // The field's range normally lets an empty alpha through, so that leaving the field blank
      // raises no complaint. It is tightened for this one reading and put back before the result
      // is tested, so a refusal also leaves the range as it was.
      pAlpha->range.bAllowEmpty = false;
      const bool ok = pAlpha->GetDouble(value);
      pAlpha->range.bAllowEmpty = true;
      if (!ok) return mDOEModifyRefused(false);
      alpha = value;
    } else if (mDOEIsButtonChecked(*this, kDOEAxialFace)) {
      // Face-centred points lie at -1 and +1 on each factor's axis. When the default radio is
      // checked, alpha stays empty and no number is passed.
      alpha = 1.0;
    }
    UINT4 center = 0;
    if (!pCenter->GetUnsigned(center)) return mDOEModifyRefused(false);
    return mDOEAddAxialPoints(bModifyInNewWorksheet, alpha, center);
  }

  void ResetToDefaults() override {
    SetFocus(GetDlgItem(H(hDlg), kDOEAxialDefault));
    CheckRadioButton(H(hDlg), kDOEAxialDefault, kDOEAxialCustom, kDOEAxialDefault);
    pAlpha->Enable(false);
    // Both edits are emptied, so an alpha typed earlier does not reappear when the custom radio is
    // checked again.
    pAlpha->SetText("");
    pCenter->SetText("");
  }

 private:
  std::unique_ptr<DOEEdit> pAlpha;
  std::unique_ptr<DOEEdit> pCenter;
};

}  // namespace

DOERange mDOERandomBaseRange() { return DOERange{1.0, 0.0, kDOERangeAtLeast, true}; }
DOERange mDOEAxialCenterRange() { return DOERange{0.0, 0.0, kDOERangeNone, true}; }
// Empty is allowed here for the check on losing focus; DOEAxialDialog::Accept refuses it when the
// custom radio is checked.
DOERange mDOEAxialAlphaRange() { return DOERange{0.0, 0.0, kDOERangeAbove, true}; }

// --- Modify Design -------------------------------------------------------------

DOEModifyDialog::DOEModifyDialog(const char* templateName)
    : DOEDialog(templateName, ModifyHelp(Kind())),
      u4LastRadioId(std::strcmp(templateName, "ModifyFFDesign") == 0 ? kDOEModifyAxialChoice : kDOEModifyRandomizeChoice) {}

INT4 DOEModifyDialog::Initialize() {
  // The radios run by id from the factors choice to u4LastRadioId, which is the axial choice for
  // the "ModifyFFDesign" template and the randomize choice for the others. The range given here
  // must not reach past the radios the template uses.
  CheckRadioButton(H(hDlg), kDOEModifyFactorsChoice, static_cast<int>(u4LastRadioId), kDOEModifyFactorsChoice);
  Worksheet* worksheet = mGetCurrentWorksheet();
  // Axial points are offered only when there is a current worksheet and its design passes
  // mDOECanAnalyzeAsRS; the null test has to come first, as the holder is read through the
  // pointer.
  if (u4LastRadioId == static_cast<UINT4>(kDOEModifyAxialChoice) && (!worksheet || !mDOECanAnalyzeAsRS(worksheet->designHolder)))
    Enable(*this, kDOEModifyAxialChoice, false);
  return 1;
}

// Nothing follows the radios while the dialog is open; Accept reads their state once.
void DOEModifyDialog::Command(UINT4, UINT4) {}

INT4 DOEModifyDialog::Accept() {
  const bool newWorksheet = mDOEIsButtonChecked(*this, kDOEModifyNewWorksheet);
  // The factors choice has no step dialog in this chain: mDOEModifyFactors gets this window's
  // handle and the new-worksheet choice directly.
  if (mDOEIsButtonChecked(*this, kDOEModifyFactorsChoice)) return mDOEModifyFactors(true, hDlg, newWorksheet) == 1 ? 1 : 0;
  std::unique_ptr<DOEDialog> sub;
  if (mDOEIsButtonChecked(*this, kDOEModifyReplicateChoice))
    sub = std::make_unique<DOEReplicateDialog>(newWorksheet);
  else if (mDOEIsButtonChecked(*this, kDOEModifyRandomizeChoice))
    sub = std::make_unique<DOERandomizeDialog>(newWorksheet);
  else if (mDOEIsButtonChecked(*this, kDOEModifyFoldChoice))
    sub = std::make_unique<DOEFoldDialog>(newWorksheet);
  else
    sub = std::make_unique<DOEAxialDialog>(newWorksheet);
  // Any result other than 1 from the step dialog becomes 0, so this dialog reports success only
  // when the step did. The axial step is the fallback above, reached when no other radio is
  // checked.
  return mDOEDialogRun(sub.get(), hDlg) == 1 ? 1 : 0;
}

void DOEModifyDialog::ResetToDefaults() {
  // Only the radios go back to the first choice; the new-worksheet box keeps its state.
  CheckRadioButton(H(hDlg), kDOEModifyFactorsChoice, static_cast<int>(u4LastRadioId), kDOEModifyFactorsChoice);
}
