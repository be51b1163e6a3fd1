// The analyse dialogs' storage, results, mixture terms and term-list sub-dialogs
// (see AnalyzeSubDialogs.h).
#include "doe/dialogs/AnalyzeSubDialogs.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "doe/design/DesignState.h"
#include "doe/design/FactorLevels.h"
#include "resources/ProgramStrings.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

// Moves choices between the current analysis settings record and the controls of four sub-dialogs:
// storage, surface and mixture results, mixture terms, and the two-list chooser for terms or
// means. Initialize shows the record and Accept writes it, while ResetToDefaults changes only what
// is on screen, so defaults count once Accept has run. Templates are shared between design kinds,
// so captions are replaced and unsuitable controls removed at start-up. The chooser keeps its
// entries in pItems, which the list widget displays and Accept reads back. The numbers for the
// results display differ from dialog to dialog.
HWND H(MHWND window) { return static_cast<HWND>(window); }
void Check(MHWND dialog, int id, bool on) { CheckDlgButton(H(dialog), id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(MHWND dialog, int id, bool on) { EnableWindow(GetDlgItem(H(dialog), id), on); }
// Once destroyed, the control is no longer found by HasControl, so later loops pass over it.
void Remove(MHWND dialog, int id) {
  if (const HWND control = GetDlgItem(H(dialog), id)) DestroyWindow(control);
}
void Caption(MHWND dialog, UINT4 id) { SetWindowTextA(H(dialog), mProgramString(id)); }

// The eleven storage flags in the order of their check boxes 7156 to 7165, 7179.
struct StorageBox {
  int id;
  // A pointer to the record's member, so that a single table drives loading, storing and
  // resetting; a new box needs only a new row.
  UINT4 DOEAnalysisSettings::*flag;
};
constexpr StorageBox kStorage[] = {
    {7156, &DOEAnalysisSettings::bStoreFits},     {7157, &DOEAnalysisSettings::bStoreResids},
    {7158, &DOEAnalysisSettings::bStoreStdResids}, {7159, &DOEAnalysisSettings::bStoreDelResids},
    {7160, &DOEAnalysisSettings::bStoreEffects},  {7161, &DOEAnalysisSettings::bStoreCoefs},
    {7162, &DOEAnalysisSettings::bStoreXMatrix},  {7163, &DOEAnalysisSettings::bStoreHi},
    {7164, &DOEAnalysisSettings::bStoreCook},     {7165, &DOEAnalysisSettings::bStoreDfits},
    {7179, &DOEAnalysisSettings::bStoreQuadratic},
};

bool HasControl(MHWND dialog, int id) { return GetDlgItem(H(dialog), id) != nullptr; }

// Points into the current worksheet, which keeps ownership; null when there is no worksheet, so
// callers must test it.
DOEHolder* Holder() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  return worksheet ? &worksheet->designHolder : nullptr;
}

}  // namespace

bool mDOEIsSurfaceKind(UINT4 kind) { return kind == kDOEBoxBehnken || kind == kDOECentralComposite; }
UINT4 mDOEKindHelp(UINT4 kind, UINT4 surface, UINT4 mixture, UINT4 factorial) {
  return mDOEIsSurfaceKind(kind) ? surface : mDOEIsMixtureKind(kind) ? mixture : factorial;
}

// --- Storage ---------------------------------------------------------------------

INT4 DOEStorageDialog::Initialize() {
  // The quadratic box must go before the loop below fills the boxes. Mixture and general factorial
  // designs then run without it.
  const UINT4 kind = mDOECurrentDesign().u4DesignKind;
  if (mDOEIsMixtureKind(kind)) {
    Caption(hDlg, IDS_DOE_MIX_STORAGE_TITLE);
    Remove(hDlg, kDOEStoreQuadratic);
  } else if (kind == kDOEGeneralFactorial) {
    Caption(hDlg, IDS_DOE_FACT_STORAGE_TITLE);
    Remove(hDlg, kDOEStoreQuadratic);
  }
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  for (const StorageBox& box : kStorage)
    if (HasControl(hDlg, box.id)) Check(hDlg, box.id, a.*box.flag != 0);
  return 1;
}

INT4 DOEStorageDialog::Accept() {
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  // A box that is not in the dialog stores 0, so a quadratic choice left from a surface design
  // does not survive accepting the storage of a mixture design.
  for (const StorageBox& box : kStorage)
    a.*box.flag = HasControl(hDlg, box.id) && mDOEIsButtonChecked(*this, box.id) ? 1 : 0;
  return 1;
}

void DOEStorageDialog::ResetToDefaults() {
  for (const StorageBox& box : kStorage)
    if (HasControl(hDlg, box.id)) Check(hDlg, box.id, false);
}

// --- Response-surface and mixture results ------------------------------------------

INT4 DOEAnalyzeRSResultsDialog::Initialize() {
  if (mDOEIsMixtureKind(mDOECurrentDesign().u4DesignKind)) Caption(hDlg, IDS_DOE_MIX_RESULTS_TITLE);
  const UINT4 shown = mDOECurrentAnalysis().u4ResultsDisplay;
  // Record codes do not follow the button order: 1 is none, 2 is fits, and anything else shows
  // tables. A 3 stored by the general factorial dialog therefore appears as tables here, and
  // Accept turns it into 0.
  const int radio = shown == 1 ? kDOEResultsNone : shown == 2 ? kDOEResultsFits : kDOEResultsTables;
  CheckRadioButton(H(hDlg), kDOEResultsNone, kDOEResultsFits, radio);
  return 1;
}

INT4 DOEAnalyzeRSResultsDialog::Accept() {
  mDOECurrentAnalysis().u4ResultsDisplay = mDOEIsButtonChecked(*this, kDOEResultsNone) ? 1
                                           : mDOEIsButtonChecked(*this, kDOEResultsFits) ? 2
                                                                                          : 0;
  return 1;
}

void DOEAnalyzeRSResultsDialog::ResetToDefaults() {
  CheckRadioButton(H(hDlg), kDOEResultsNone, kDOEResultsFits, kDOEResultsTables);
}

// --- Mixture terms -------------------------------------------------------------------

INT4 DOEMixTermsDialog::Initialize() {
  const UINT2 components = mDOECurrentDesign().u2Factors;
  // Larger models are offered only up to a number of components. With 8 all four are open, with 9
  // both cubic models are disabled, and with 16 only the linear one remains.
  Enable(hDlg, kDOEMixQuadratic, components <= 15);
  Enable(hDlg, kDOEMixSpecialCubic, components < 9);
  Enable(hDlg, kDOEMixFullCubic, components < 9);
  // Limited to 3 because the model is added to the first button's identifier: model 2 selects
  // 7115, and a larger stray value ends at 7116.
  const UINT4 model = std::min<UINT4>(mDOECurrentAnalysis().u4MixtureModel, 3);
  CheckRadioButton(H(hDlg), kDOEMixLinear, kDOEMixFullCubic, kDOEMixLinear + static_cast<int>(model));
  return 1;
}

INT4 DOEMixTermsDialog::Accept() {
  // The linear model is the result when no button is checked. The loop relies on the four
  // identifiers being consecutive and in model order.
  UINT4 model = 0;
  for (UINT4 m = 0; m < 4; ++m)
    if (mDOEIsButtonChecked(*this, kDOEMixLinear + static_cast<int>(m))) model = m;
  mDOECurrentAnalysis().u4MixtureModel = model;
  return 1;
}

void DOEMixTermsDialog::ResetToDefaults() { CheckRadioButton(H(hDlg), kDOEMixLinear, kDOEMixFullCubic, kDOEMixLinear); }

// --- Term lists ----------------------------------------------------------------------

bool mDOEListWidgetCommand(ListWidget& widget, UINT4 id, UINT4 notification) {
  const bool click = notification == BN_CLICKED;
  // Clicks and double clicks are told apart by the notification code, so other messages from the
  // same controls, such as a selection change, return false and stay open to the caller.
  if ((id == kDOEMoveOne && click) || (id == kDOEAvailableTerms && notification == LBN_DBLCLK))
    widget.MoveSelectedForward();
  else if ((id == kDOEBackOne && click) || (id == kDOESelectedTerms && notification == LBN_DBLCLK))
    widget.MoveSelectedBack();
  else if (id == kDOEMoveAll && click)
    widget.MoveAllForward();
  else if (id == kDOEBackAll && click)
    widget.MoveAllBack();
  else
    return false;
  return true;
}

DOETermListDialog::DOETermListDialog(const char* templateName, UINT4 helpId) : DOEDialog(templateName, helpId) {
  // Any template but the surface terms one counts as a results dialog, and this flag decides which
  // half of each later method runs.
  bResults = std::strcmp(templateName, "AnalyzeRSDsgnTerms") != 0 ? 1 : 0;
  bPBResults = std::strcmp(templateName, "AnalyzeFactDsgnPBResults") == 0 ? 1 : 0;
}

DOETermListDialog::~DOETermListDialog() { listWidget_.Free(); }

// The Plackett-Burman template matches neither this test nor TwoLevel, so that dialog has the
// means list but no display choices to load or store.
bool DOETermListDialog::General() const { return std::strcmp(pszTemplate, "AnalyzeFactDsgnGenResults") == 0; }
bool DOETermListDialog::TwoLevel() const { return std::strcmp(pszTemplate, "AnalyzeFactDsgnResults") == 0; }

void DOETermListDialog::Load(const std::vector<DOETermItem>& items) {
  // Replaces the whole list, so choices made in the previous one are gone. positions_ must stay
  // parallel to pItems, because Items joins them by index. Any resizing of pItems has to be
  // followed by Fill, since the widget is given the address of its data.
  pItems.assign(items.size(), ListWidgetItem{});
  positions_.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    // A text too long for the item is cut to fit, and Items hands back the cut form.
    std::snprintf(pItems[i].text, sizeof pItems[i].text, "%s", items[i].text.c_str());
    pItems[i].chosen = items[i].flag ? 1 : 0;
    positions_.push_back(items[i].position);
  }
  listWidget_.Fill(static_cast<INT4>(pItems.size()), pItems.data());
}

std::vector<DOETermItem> DOETermListDialog::Items() const {
  std::vector<DOETermItem> items;
  // The chosen state is read from pItems, so it reflects the moves between the two lists; the
  // position ties each entry back to its term.
  for (size_t i = 0; i < pItems.size(); ++i) items.push_back({pItems[i].text, pItems[i].chosen == 1 ? 1u : 0u, positions_[i]});
  return items;
}

INT4 DOETermListDialog::Initialize() {
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  // The widget must know its controls before Load fills it.
  listWidget_.Init(H(hDlg), kDOEAvailableTerms, kDOESelectedTerms, kDOEMoveOne, kDOEMoveAll, kDOEBackOne, kDOEBackAll);
  if (!bResults) {
    pOrderCombo = std::make_unique<DOEComboBox>(hDlg, kDOETermsCombo);
    for (const UINT4 id : {IDS_DOE_TERMS_LINEAR, IDS_DOE_TERMS_SQUARES, IDS_DOE_TERMS_INTERACTIONS, IDS_DOE_TERMS_QUADRATIC})
      pOrderCombo->AddString(mProgramString(id));
    pOrderCombo->FitDropDown(hDlg);
    // The record counts orders from 1 and the combo box from 0: order 2 gives index 1, squares.
    // Anything outside 1 to 4 falls back to index 3, the quadratic model.
    i4OrderIndex = a.u2TermsOrder >= 1 && a.u2TermsOrder <= 4 ? a.u2TermsOrder - 1 : 3;
    pOrderCombo->SetCurSel(i4OrderIndex);
    Load(mDOESurfaceTermItems(true, 0));
    return 1;
  }
  DOEHolder* holder = Holder();
  if (TwoLevel()) {
    const UINT4 results = a.u4ResultsDisplay;
    CheckRadioButton(H(hDlg), kDOEFactResultsNone, kDOEFactResultsFits,
                     results == 1 ? kDOEFactResultsNone : results == 2 ? kDOEFactResultsFits : kDOEFactResultsTables);
    const UINT4 alias = a.u4AliasDisplay;
    CheckRadioButton(H(hDlg), kDOEAliasNone, kDOEAliasOrder,
                     alias == 1 ? kDOEAliasNone : alias == 2 ? kDOEAliasOrder : kDOEAliasDefault);
    pOrderCombo = std::make_unique<DOEComboBox>(hDlg, kDOEAliasCombo);
    // Without a holder only order 1 is offered, and the means list further down stays empty.
    const INT4 highest = holder ? mDOEAliasHighestOrder(*holder) : 1;
    for (INT4 o = 1; o <= highest; ++o) {
      char text[8];
      std::snprintf(text, sizeof text, "%3u", static_cast<unsigned>(o));
      pOrderCombo->AddString(text);
    }
    pOrderCombo->FitDropDown(hDlg);
    // A stored order the design cannot reach becomes the highest one: with a highest order of 3, a
    // stored 5 gives index 2. The box shows a selection only when display by order is chosen.
    i4OrderIndex = a.u2AliasOrderSel >= 1 && a.u2AliasOrderSel <= highest ? a.u2AliasOrderSel - 1 : highest - 1;
    if (alias == 2) pOrderCombo->SetCurSel(i4OrderIndex);
    pOrderCombo->Enable(alias == 2);
  } else if (General()) {
    const UINT4 results = a.u4ResultsDisplay;
    // Here 0 means fits, whereas in the two-level dialog it means tables; 3 and 4 are codes that
    // only this dialog stores.
    const int radio = results == 1 ? kDOEResultsNone : results == 3 ? kDOEResultsTables : results == 4 ? kDOEGenResultsAll : kDOEResultsFits;
    CheckRadioButton(H(hDlg), kDOEResultsNone, kDOEGenResultsAll, radio);
  } else {
    Caption(hDlg, IDS_DOE_FACT_RESULTS_TITLE);
  }
  if (holder) Load(mDOEMeansItems(*holder));
  return 1;
}

void DOETermListDialog::Command(UINT4 id, UINT4 notification) {
  if (bClosing) return;
  const bool click = notification == BN_CLICKED;
  if (mDOEListWidgetCommand(listWidget_, id, notification)) {
    bHandled = 1;
    return;
  }
  if (!bResults && id == kDOETermsCombo && notification == CBN_SELCHANGE) {
    // With nothing selected GetCurSel is negative, so it is raised to 0. The list is then rebuilt
    // for the order, counted from 1, and hand-made choices are dropped.
    i4OrderIndex = std::max<INT4>(pOrderCombo->GetCurSel(), 0);
    Load(mDOESurfaceTermItems(false, i4OrderIndex + 1));
  } else if (TwoLevel() && (id == kDOEAliasNone || id == kDOEAliasDefault) && click) {
    pOrderCombo->Enable(false);
  } else if (TwoLevel() && id == kDOEAliasOrder && click) {
    pOrderCombo->Enable(true);
    // Each click on this button starts again at the first order, since the box may have been left
    // without a selection.
    pOrderCombo->SetCurSel(0);
  } else {
    return;
  }
  // Reached only from a branch that took the command; the last branch returns before it.
  bHandled = 1;
}

INT4 DOETermListDialog::Accept() {
  const std::vector<DOETermItem> items = Items();
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  if (!bResults) {
    // A refusal text keeps the dialog open, with neither the terms nor the order stored.
    const std::string refusal = mDOECheckSurfaceTerms(items);
    if (!refusal.empty()) {
      mDOEShowMessageText(hDlg, refusal);
      return 0;
    }
    mDOEStoreSurfaceTerms(items, std::max<INT4>(pOrderCombo->GetCurSel(), 0));
    return 1;
  }
  // Common to the three results dialogs; the display choices that follow depend on the template.
  mDOEStoreMeans(items);
  if (TwoLevel()) {
    a.u4ResultsDisplay = mDOEIsButtonChecked(*this, kDOEFactResultsNone) ? 1 : mDOEIsButtonChecked(*this, kDOEFactResultsFits) ? 2 : 0;
    a.u4AliasDisplay = mDOEIsButtonChecked(*this, kDOEAliasNone) ? 1 : mDOEIsButtonChecked(*this, kDOEAliasOrder) ? 2 : 0;
    // Index 1 is stored as order 2. Under the other alias choices the previously stored order is
    // left alone.
    if (a.u4AliasDisplay == 2) a.u2AliasOrderSel = static_cast<UINT2>(std::max<INT4>(pOrderCombo->GetCurSel(), 0) + 1);
  } else if (General()) {
    a.u4ResultsDisplay = mDOEIsButtonChecked(*this, kDOEResultsNone) ? 1
                         : mDOEIsButtonChecked(*this, kDOEResultsTables) ? 3
                         : mDOEIsButtonChecked(*this, kDOEGenResultsAll) ? 4
                                                            : 0;
  }
  return 1;
}

void DOETermListDialog::ResetToDefaults() {
  if (!bResults) {
    // Index 3 and order 4 name the same quadratic model and must be changed together.
    i4OrderIndex = 3;
    pOrderCombo->SetCurSel(i4OrderIndex);
    Load(mDOESurfaceTermItems(false, 4));
    return;
  }
  if (TwoLevel()) {
    CheckRadioButton(H(hDlg), kDOEFactResultsNone, kDOEFactResultsFits, kDOEFactResultsTables);
    CheckRadioButton(H(hDlg), kDOEAliasNone, kDOEAliasOrder, kDOEAliasDefault);
    pOrderCombo->SetCurSel(-1);
    pOrderCombo->Enable(false);
  } else if (General()) {
    CheckRadioButton(H(hDlg), kDOEResultsNone, kDOEGenResultsAll, kDOEResultsFits);
  }
  // The flags are cleared in place, so the entries and positions_ still match, and Reload is
  // enough to show them all as available.
  for (ListWidgetItem& item : pItems) item.chosen = 0;
  listWidget_.Reload();
}
