// The Factorial Plots dialogs on screen (see FactPlotDialogs.h).
#include "doe/dialogs/FactPlotDialogs.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "doe/design/DesignState.h"
#include "doe/design/NumberText.h"
#include "doe/dialogs/AnalyzeDialogs.h"
#include "doe/dialogs/AnalyzeSubDialogs.h"
#include "doe/dialogs/ColumnListCheck.h"
#include "doe/dialogs/PlotAccept.h"
#include "doe/dialogs/PlotDialogShared.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

HWND H(MHWND window) { return static_cast<HWND>(window); }

// Null when there is no holder or the holder has no stored models. The main dialog then offers
// data means only.
const DOEStoredModelList* FactorialModels() {
  DOEHolder* holder = mDOEPlotHolder();
  return holder ? holder->factorialModels.get() : nullptr;
}

// The holder's slots of the main effects, interaction and cube records.
constexpr size_t kSlots[3] = {kDOEMainPlotSlot, kDOEInteractionPlotSlot, kDOECubePlotSlot};
// Index i means the same plot in kSlots, kChecks, kSetups, plots and apCheck, so the order of
// these arrays must change together.
constexpr int kChecks[3] = {kDOEPlotMainCheck, kDOEPlotInteractionCheck, kDOEPlotCubeCheck};
constexpr int kSetups[3] = {kDOEPlotMainSetup, kDOEPlotInteractionSetup, kDOEPlotCubeSetup};
}  // namespace

// --- Main dialog ---------------------------------------------------------------------

DOEFactPlotDialog::DOEFactPlotDialog(bool general) : DOEDialog(general ? "FactPlotGen" : "FactPlot", 1680), bGeneral(general) {}

// Loads working copies of the three records into plots. The setup and options dialogs edit these
// copies, and the holder gets them back only in Accept.
INT4 DOEFactPlotDialog::Initialize() {
  if (DOEHolder* holder = mDOEPlotHolder())
    for (size_t i = 0; i < 3; ++i) plots[i] = mDOEFactPlotFromBytes(holder->plots[kSlots[i]]);
  for (size_t i = 0; i < 3; ++i) {
    // The kind is set from the index because a record that is all zero would name kind 0 for the
    // interaction and cube plots too.
    plots[i].u4PlotKind = static_cast<UINT4>(i);
    // With no cube plot, apCheck[2] stays null; the other methods test for that before they use
    // it.
    if (bGeneral && i == 2) continue;
    apCheck[i] = std::make_unique<DOEButton>(hDlg, kChecks[i]);
    apCheck[i]->SetCheck(plots[i].bDrawPlot != 0);
    EnableWindow(GetDlgItem(H(hDlg), kSetups[i]), plots[i].bDrawPlot != 0);
  }
  const DOEStoredModelList* models = FactorialModels();
  const bool fittedAllowed = models && !models->entries.empty();
  bool fitted = false;
  // The first plot that is drawn decides the radio for all. With main effects off and interaction
  // on with fitted means, the dialog starts on fitted means. The cube record of a general design
  // is passed over, as it has no check box here.
  for (const DOEFactPlotSettings& p : plots)
    if (p.bDrawPlot && (!bGeneral || p.u4PlotKind != 2)) {
      fitted = p.bFittedMeans != 0;
      break;
    }
  EnableWindow(GetDlgItem(H(hDlg), kDOEPlotFittedMeans), fittedAllowed);
  // Without stored models the radio falls back to data means, whatever the record holds.
  CheckRadioButton(H(hDlg), kDOEPlotDataMeans, kDOEPlotFittedMeans, fittedAllowed && fitted ? kDOEPlotFittedMeans : kDOEPlotDataMeans);
  return 1;
}

void DOEFactPlotDialog::Command(UINT4 id, UINT4 notification) {
  if (bClosing || notification != BN_CLICKED) return;
  for (size_t i = 0; i < 3; ++i) {
    if (!apCheck[i]) continue;
    if (static_cast<int>(id) == kChecks[i]) {
      EnableWindow(GetDlgItem(H(hDlg), kSetups[i]), apCheck[i]->GetCheck());
      bHandled = 1;
      return;
    }
    if (static_cast<int>(id) == kSetups[i]) {
      // The setup dialog works on plots[i] by reference and takes the means type from the radio as
      // it stands at the click, since its response filter depends on it.
      DOEFactPlotSetupDialog setup(plots[i], static_cast<UINT4>(i), mDOEIsButtonChecked(*this, kDOEPlotFittedMeans));
      mDOEDialogRun(&setup, hDlg);
      bHandled = 1;
      return;
    }
  }
}

INT4 DOEFactPlotDialog::Accept() {
  std::array<bool, 3> checked{};
  // A plot without a check box counts as unchecked.
  for (size_t i = 0; i < 3; ++i) checked[i] = apCheck[i] && apCheck[i]->GetCheck();
  // A refusal returns before the holder is written, so its records stay unchanged.
  if (mDOEPlotRefused(*this, mDOEFactPlotMainAccept({&plots[0], &plots[1], &plots[2]}, checked, bGeneral,
                                                   mDOEIsButtonChecked(*this, kDOEPlotFittedMeans), FactorialModels())))
    return 0;
  if (DOEHolder* holder = mDOEPlotHolder())
    for (size_t i = 0; i < 3; ++i) holder->plots[kSlots[i]] = mDOEFactPlotBytes(plots[i]);
  return 1;
}

// Clears the working copies completely, including what the setup dialogs entered, then puts the
// kind back because the clearing sets it to 0. The holder is not touched until Accept.
void DOEFactPlotDialog::ResetToDefaults() {
  for (size_t i = 0; i < 3; ++i) {
    std::memset(&plots[i], 0, sizeof plots[i]);
    plots[i].u4PlotKind = static_cast<UINT4>(i);
    if (!apCheck[i]) continue;
    apCheck[i]->SetCheck(false);
    EnableWindow(GetDlgItem(H(hDlg), kSetups[i]), FALSE);
  }
  CheckRadioButton(H(hDlg), kDOEPlotDataMeans, kDOEPlotFittedMeans, kDOEPlotDataMeans);
}

// --- Setup dialog --------------------------------------------------------------------

namespace {
constexpr const char* kSetupTemplates[3] = {"FactPlotMain", "FactPlotInteract", "FactPlotCube"};
constexpr UINT4 kSetupHelp[3] = {1681, 1683, 1685};
}  // namespace

// The remainder keeps the table index within 0 to 2; a kind of 4 would take entry 1. The dialog
// holds a reference to the caller's record, so that record must outlive it.
DOEFactPlotSetupDialog::DOEFactPlotSetupDialog(DOEFactPlotSettings& plot, UINT4 plotKind, bool fittedMeans)
    : DOEDialog(kSetupTemplates[plotKind % 3], kSetupHelp[plotKind % 3]), rPlot(plot), bFittedMeans(fittedMeans) {
  rPlot.u4PlotKind = plotKind;
}

DOEFactPlotSetupDialog::~DOEFactPlotSetupDialog() { listWidget_.Free(); }

INT4 DOEFactPlotSetupDialog::Initialize() {
  DOEHolder* holder = mDOEPlotHolder();
  // Without a holder the dialog still opens, but its controls are never made. Command and Accept
  // therefore test pResponses before using it.
  if (!holder) return 1;
  // The filter depends on the means type. Command and Accept compute it again from the same
  // inputs, so that picking and validating follow the rule used for the list.
  const DOEColumnFilter filter = mDOEFactPlotResponseFilter(*holder, bFittedMeans);
  pVarList = std::make_unique<DOEVariableList>(hDlg, filter.flags, filter.requiredLength, filter.firstColumn);
  pSelect = std::make_unique<DOESelectButton>(hDlg);
  pResponses = std::make_unique<DOEColumnEdit>(hDlg, kDOEFirstColumnField);
  if (rPlot.u4Responses > 0) pResponses->SetText(mDOEPlotText(rPlot.szResponses));
  const DOEDesign& d = mDOECurrentDesign();
  // One item per factor entry, in factor order: Accept passes the choices on by position, so item
  // i must remain factor i.
  pItems.assign(d.FactorEntries(), ListWidgetItem{});
  for (size_t i = 0; i < pItems.size(); ++i) {
    // The text is the first character of the factor's letter, a colon and the name: letter A and
    // name Temp give "A:Temp". snprintf cuts a name that is too long for the item.
    const DOEFactor& f = d.aFactor[i];
    std::snprintf(pItems[i].text, sizeof pItems[i].text, "%s:%s", mDOEFactorLetter(static_cast<INT4>(i + 1)).substr(0, 1).c_str(),
                  mDOEPlotText(f.szName).c_str());
    pItems[i].chosen = rPlot.bFactorChosen[i] ? 1 : 0;
  }
  listWidget_.Init(H(hDlg), kDOEAvailableTerms, kDOESelectedTerms, kDOEMoveOne, kDOEMoveAll, kDOEBackOne, kDOEBackAll);
  // The widget works on the storage of pItems, which Accept reads back and ResetToDefaults changes
  // before a Reload. Do not resize the vector while the widget is in use.
  listWidget_.Fill(static_cast<INT4>(pItems.size()), pItems.data());
  return 1;
}

void DOEFactPlotSetupDialog::Command(UINT4 id, UINT4 notification) {
  if (bClosing || !pResponses) return;
  DOEHolder* holder = mDOEPlotHolder();
  if (!holder) return;
  const DOEColumnFilter filter = mDOEFactPlotResponseFilter(*holder, bFittedMeans);
  // The response field gets the command first, then the factor lists, and only then is the Options
  // button tried; the first that takes it ends the handling.
  if (mDOEColumnFieldCommand(*this, *pVarList, *pResponses, {filter.flags, filter.requiredLength, filter.firstColumn, filter.maxColumns},
                             id, notification)) {
    bHandled = 1;
    return;
  }
  if (mDOEListWidgetCommand(listWidget_, id, notification)) {
    bHandled = 1;
    return;
  }
  if (id == kDOEPlotOptionsButton && notification == BN_CLICKED) {
    DOEFactPlotOptionsDialog options(rPlot);
    // The constructor sets up the main effects version, so the template and help page are chosen
    // again here, before the dialog runs. Kind 1 is the interaction plot.
    options.pszTemplate = rPlot.u4PlotKind == 1 ? "FactPlotIntOpt" : "FactPlotMainOpt";
    options.u4HelpId = rPlot.u4PlotKind == 1 ? 1684 : 1682;
    mDOEDialogRun(&options, hDlg);
  } else {
    return;
  }
  bHandled = 1;
}

INT4 DOEFactPlotSetupDialog::Accept() {
  DOEHolder* holder = mDOEPlotHolder();
  if (!holder || !pResponses) return 0;
  const DOEColumnFilter filter = mDOEFactPlotResponseFilter(*holder, bFittedMeans);
  // The field is validated before its columns are read and passed to the accept rules, which also
  // get the item texts and the stored models.
  if (!pResponses->Validate(filter.flags, filter.requiredLength, filter.firstColumn, filter.maxColumns, false)) return 0;
  std::vector<bool> chosen;
  std::vector<std::string> texts;
  for (const ListWidgetItem& item : pItems) {
    chosen.push_back(item.chosen == 1);
    texts.emplace_back(item.text);
  }
  return mDOEPlotRefused(*this, mDOEFactPlotSetupAccept(rPlot, pResponses->Read(), pResponses->GetText(), chosen,
                                                       bFittedMeans, holder->factorialModels.get(), texts))
             ? 0
             : 1;
}

// Responses and factors are cleared in the controls and reach the record through Accept. Title,
// scale and full matrix have no controls in this dialog, so they are cleared in the record itself.
void DOEFactPlotSetupDialog::ResetToDefaults() {
  if (pResponses) pResponses->SetText("");
  for (ListWidgetItem& item : pItems) item.chosen = 0;
  listWidget_.Reload();
  std::memset(rPlot.szTitle, 0, sizeof rPlot.szTitle);
  rPlot.bFullMatrix = rPlot.bYMin = rPlot.bYMax = 0;
  rPlot.dYMin = rPlot.dYMax = 0.0;
}

// --- Options dialog ------------------------------------------------------------------

DOEFactPlotOptionsDialog::DOEFactPlotOptionsDialog(DOEFactPlotSettings& plot)
    : DOEDialog("FactPlotMainOpt", 1682), rPlot(plot) {}

INT4 DOEFactPlotOptionsDialog::Initialize() {
  pYMin = std::make_unique<DOEEdit>(hDlg, kDOEPlotYMin);
  pYMax = std::make_unique<DOEEdit>(hDlg, kDOEPlotYMax);
  pTitle = std::make_unique<DOEEdit>(hDlg, kDOEPlotTitle);
  // An empty limit is valid: the record has a flag beside each limit that tells whether one is
  // set.
  for (DOEEdit* edit : {pYMin.get(), pYMax.get()}) edit->range.bAllowEmpty = true;
  pYMin->SetText(mDOEPlotShownNumber(rPlot.bYMin, rPlot.dYMin));
  pYMax->SetText(mDOEPlotShownNumber(rPlot.bYMax, rPlot.dYMax));
  pTitle->LimitText(80);
  pTitle->SetText(mDOEPlotText(rPlot.szTitle));
  // The check box is wrapped only if the running template contains it. Otherwise pFullMatrix stays
  // null and Accept passes false.
  if (GetDlgItem(H(hDlg), kDOEPlotFullMatrix)) {
    pFullMatrix = std::make_unique<DOEButton>(hDlg, kDOEPlotFullMatrix);
    pFullMatrix->SetCheck(rPlot.bFullMatrix != 0);
  }
  return 1;
}

void DOEFactPlotOptionsDialog::Command(UINT4 id, UINT4 notification) {
  // Limits are checked when their field loses the focus, but not while a cancel is pending, so a
  // bad number does not hold up leaving the dialog.
  if (bClosing || notification != EN_KILLFOCUS || bCancelPending) return;
  if (id == kDOEPlotYMin) pYMin->ValidateDouble();
  if (id == kDOEPlotYMax) pYMax->ValidateDouble();
}

INT4 DOEFactPlotOptionsDialog::Accept() {
  double value = 0;
  // The calls serve only as a check and the parsed number is dropped; the accept rules get the
  // texts, from which an empty limit can still be told.
  if (!pYMin->GetDouble(value) || !pYMax->GetDouble(value)) return 0;
  return mDOEPlotRefused(*this, mDOEFactPlotOptionsAccept(rPlot, pYMin->GetText(), pYMax->GetText(),
                                                         pFullMatrix && pFullMatrix->GetCheck(), pTitle->GetText()))
             ? 0
             : 1;
}

void DOEFactPlotOptionsDialog::ResetToDefaults() {
  pYMin->SetText("");
  pYMax->SetText("");
  pTitle->SetText("");
  if (pFullMatrix) pFullMatrix->SetCheck(false);
}
