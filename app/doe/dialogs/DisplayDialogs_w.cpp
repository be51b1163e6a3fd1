// The display-design dialog and its options (see DisplayDialogs.h).
#include "doe/dialogs/DisplayDialogs.h"

#include <windows.h>

#include <cstring>

#include "doe/design/DesignState.h"
#include "doe/dialogs/AnalyzeDialogs.h"
#include "doe/dialogs/AnalyzeSubDialogs.h"

namespace {

HWND H(MHWND window) { return static_cast<HWND>(window); }
UINT4 Kind() { return mDOECurrentDesign().u4DesignKind; }

}  // namespace

// The help page follows the kind of the current design, read once here. Initialize shows the state
// kept in the design record, while Accept writes the choice to the analysis settings, from which
// mDOEApplyDisplay later carries it out.
DOEDisplayDialog::DOEDisplayDialog(bool mixture)
    : DOEDialog(mixture ? "DisplayMixDesign" : "DisplayFactDesign", mDOEKindHelp(Kind(), 1740, 1540, 1650)), bMixture(mixture) {}

INT4 DOEDisplayDialog::Initialize() {
  const DOEDesign& d = mDOECurrentDesign();
  CheckRadioButton(H(hDlg), kDOERunOrder, kDOEStandardOrder, d.u4DisplayOrder == 0 ? kDOERunOrder : kDOEStandardOrder);
  int units = kDOEUnitsFirst;
  // Uncoded and proportions share the second button. Other values fall back to the first, and so
  // does pseudo when the dialog is not for a mixture, because the radio group then ends at the
  // second button.
  if (d.u4Units == kDOEUncoded || d.u4Units == kDOEProportions) units = kDOEUnitsSecond;
  if (d.u4Units == kDOEPseudo && bMixture) units = kDOEUnitsPseudo;
  CheckRadioButton(H(hDlg), kDOEUnitsFirst, bMixture ? kDOEUnitsPseudo : kDOEUnitsSecond, units);
  return 1;
}

void DOEDisplayDialog::Command(UINT4 id, UINT4 notification) {
  if (bClosing || id != static_cast<UINT4>(kDOEDisplayOptionsButton) || notification != BN_CLICKED) return;
  bHandled = 1;
  // The options dialog writes the exclusion text to the analysis settings in its own Accept, so
  // nothing has to be copied back here.
  DOEDisplayOptionsDialog options;
  mDOEDialogRun(&options, hDlg);
}

INT4 DOEDisplayDialog::Accept() {
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  a.u4DisplayOrderSel = mDOEIsButtonChecked(*this, kDOEStandardOrder) ? 1 : 0;
  // The same button means different units by design type: the first is amounts for a mixture and
  // coded otherwise, the second proportions or uncoded.
  if (mDOEIsButtonChecked(*this, kDOEUnitsFirst))
    a.u4DisplayUnitsSel = bMixture ? kDOEAmounts : kDOECoded;
  else if (mDOEIsButtonChecked(*this, kDOEUnitsSecond))
    a.u4DisplayUnitsSel = bMixture ? kDOEProportions : kDOEUncoded;
  else
    a.u4DisplayUnitsSel = kDOEPseudo;
  return 1;
}

void DOEDisplayDialog::ResetToDefaults() {
  CheckRadioButton(H(hDlg), kDOERunOrder, kDOEStandardOrder, kDOERunOrder);
  CheckRadioButton(H(hDlg), kDOEUnitsFirst, bMixture ? kDOEUnitsPseudo : kDOEUnitsSecond, kDOEUnitsFirst);
}

// The filter values are fixed here and then used for the list, the field commands and the final
// validation, so the three agree on which columns are allowed.
DOEDisplayOptionsDialog::DOEDisplayOptionsDialog()
    : DOEDialog("DisplayOptDesign", mDOEKindHelp(Kind(), 1741, 1541, 1651)),
      u4FilterFlags(DOECOL_FIRSTCOLUMN | DOECOL_DATETIME | DOECOL_TEXT),
      i4RequiredLength(mDOECurrentDesign().u2TotalRuns),
      i4FirstColumn(mDOEFirstColumnAfterDesign()) {}

INT4 DOEDisplayOptionsDialog::Initialize() {
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  pVarList = std::make_unique<DOEVariableList>(hDlg, u4FilterFlags, i4RequiredLength, i4FirstColumn);
  pSelect = std::make_unique<DOESelectButton>(hDlg);
  pColumnField = std::make_unique<DOEColumnEdit>(hDlg, kDOEFirstColumnField);
  pColumnField->SetText(std::string(a.szSortExclude, strnlen(a.szSortExclude, sizeof a.szSortExclude)));
  return 1;
}

void DOEDisplayOptionsDialog::Command(UINT4 id, UINT4 notification) {
  if (mDOEColumnFieldCommand(*this, *pVarList, *pColumnField, {u4FilterFlags, i4RequiredLength, i4FirstColumn, i4MaxColumns}, id,
                             notification))
    bHandled = 1;
}

INT4 DOEDisplayOptionsDialog::Accept() {
  // Validation comes first, so a refused text leaves the stored exclusions as they were.
  if (!pColumnField->Validate(u4FilterFlags, i4RequiredLength, i4FirstColumn, i4MaxColumns, false)) return 0;
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  const std::string text = pColumnField->GetText();
  // Clearing the whole array and copying at most its size less one keeps a terminating zero. In a
  // 10-byte array, for example, a text of 12 characters would be cut to 9.
  std::memset(a.szSortExclude, 0, sizeof a.szSortExclude);
  std::memcpy(a.szSortExclude, text.data(), std::min(text.size(), sizeof a.szSortExclude - 1));
  return 1;
}

// Only the field is emptied; the stored text changes when Accept runs.
void DOEDisplayOptionsDialog::ResetToDefaults() { pColumnField->SetText(""); }
