// The analyse dialogs, their covariates and graphs sub-dialogs, and the standard
// variable-list behaviour of a column field (see AnalyzeDialogs.h).
#include "doe/dialogs/AnalyzeDialogs.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/NumberText.h"
#include "doe/dialogs/AnalyzeSubDialogs.h"
#include "doe/dialogs/FactTermsDialog.h"
#include "resources/ProgramStrings.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

// Serves three roles with one dialog class (main responses dialog, covariates, graphs), told apart
// by template name. The constructor fixes which columns the field accepts, Initialize fills the
// controls from the current analysis settings record, and Accept checks them and writes the record
// back. A sub-dialog button on the main dialog runs Accept first and opens the sub-dialog only if
// that succeeds, so both sides meet in the record and hand nothing else over but the custom flag.
// The column-field behaviour is a free function that works on whatever dialog, list and field it
// is given.
HWND H(MHWND window) { return static_cast<HWND>(window); }
bool Has(MHWND dialog, int id) { return GetDlgItem(H(dialog), id) != nullptr; }

// The field's text into a record's 512-character text.
void StoreText(char (&target)[512], const std::string& text) {
  // Clearing the whole array first leaves no tail of a longer earlier text and guarantees the
  // closing zero: at most 511 bytes are copied, and a longer text is cut there.
  std::memset(target, 0, sizeof target);
  std::memcpy(target, text.data(), std::min(text.size(), sizeof target - 1));
}
// The length is bounded by the array, so a record text that fills all 512 characters without a
// zero is still read within its limits.
std::string Text(const char (&source)[512]) { return std::string(source, strnlen(source, sizeof source)); }

// The order must match the check boxes 7151 to 7155, because Initialize and Accept pair entry i
// with control kDOEFirstResidualPlot + i. Entry 4 is the residuals-versus-variables plot, which
// also governs the column field.
constexpr UINT4 DOEAnalysisSettings::*kResidualPlots[5] = {
    &DOEAnalysisSettings::bResidHistogram, &DOEAnalysisSettings::bResidNormal, &DOEAnalysisSettings::bResidVsFits,
    &DOEAnalysisSettings::bResidVsOrder, &DOEAnalysisSettings::bResidVsVars};

UINT4 DesignKind() { return mDOECurrentDesign().u4DesignKind; }

}  // namespace

bool mDOEColumnFieldCommand(DOEDialog& dialog, DOEVariableList& list, DOEColumnEdit& field, const DOEColumnRules& rules,
                            UINT4 id, UINT4 notification) {
  // While the dialog is closing or running its own Accept, focus changes must not start another
  // validation of the field.
  if (dialog.bClosing) return false;
  const int fieldId = field.i2Id;
  if (static_cast<int>(id) == fieldId && notification == EN_SETFOCUS) {
    if (!IsWindowEnabled(H(list.hWnd))) list.EnableList(true);
    return true;
  }
  if (static_cast<int>(id) == fieldId && notification == EN_KILLFOCUS) {
    // Leaving the field validates it, except when the focus is lost because the user is
    // cancelling; a faulty entry must not hold up a cancel.
    if (!dialog.bCancelPending) field.Validate(rules.flags, rules.requiredLength, rules.firstColumn, rules.maxColumns, true);
    return true;
  }
  if (id == static_cast<UINT4>(kDOEVariableList) && notification == LBN_SETFOCUS) {
    EnableWindow(GetDlgItem(H(dialog.hDlg), kDOESelectButton), list.u4Count > 0);
    return true;
  }
  // The Select button and a double click in the list are the same action: both insert the list's
  // selection into the field.
  if ((id == static_cast<UINT4>(kDOESelectButton) && notification == BN_CLICKED) ||
      (id == static_cast<UINT4>(kDOEVariableList) && notification == LBN_DBLCLK)) {
    list.InsertSelection(field);
    return true;
  }
  return false;
}

INT4 mDOEFirstColumnAfterDesign() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) return 1;
  const DOEDesign& d = mDOECurrentDesign();
  // The factor columns are taken as one block with the additional factors behind the ordinary
  // ones. With the first factor in column 5, three factors and one additional factor, the block is
  // 5 to 8 and the result is 9.
  return mDOEGetFirstFactorCol(worksheet->designHolder) + d.u2Factors + d.u2AddFactors;
}

DOEAnalyzeDialog::DOEAnalyzeDialog(const char* templateName, bool custom)
    : DOEDialog(templateName, mDOEKindHelp(DesignKind(), 1750, 1550, 1660)),
      u4FilterFlags(DOECOL_DATETIME | DOECOL_NOTALLMISSING | DOECOL_FIRSTCOLUMN),
      u4RequiredLength(mDOECurrentDesign().u2TotalRuns),
      u4FirstColumn(static_cast<UINT4>(mDOEFirstColumnAfterDesign())),
      u4MaxColumns(kDOEMaxResponses),
      kind_(std::strcmp(templateName, "AnalyzeFactDsgnCov") == 0 ? Kind::Covariates
            : std::strstr(templateName, "Graphs") != nullptr      ? Kind::Graphs
                                                                   : Kind::Main),
      bCustom(custom) {
  // The custom rules come before the role-specific ones, which then override them. A custom main
  // dialog therefore looks from column 1 and filters out design and factor columns by flag,
  // instead of starting after the design's columns.
  if (custom) {
    u4FilterFlags = DOECOL_NOTDESIGNCOL | DOECOL_NOTFACTOR | DOECOL_NOTALLMISSING | DOECOL_DATETIME;
    u4FirstColumn = 1;
  }
  // The graphs role starts at column 1 even for a design that is not custom, so the design's own
  // columns are within reach for the residual plots. Its help context is set by OpenSubDialog.
  if (kind_ == Kind::Graphs) {
    u4FirstColumn = 1;
    if (custom) u4FilterFlags = DOECOL_NOTALLMISSING | DOECOL_DATETIME;
  } else if (kind_ == Kind::Covariates) {
    u4FilterFlags = custom ? 364 : DOECOL_DATETIME | DOECOL_NOTALLMISSING | DOECOL_FIRSTCOLUMN | DOECOL_NOTRESPONSE;
    u4MaxColumns = 50;
    u4HelpId = 1667;
  }
}

DOEColumnRules DOEAnalyzeDialog::Rules() const {
  // Built afresh from the public u4 fields at each call, so a change made to them after
  // construction still counts for the next validation. The variable list, however, takes its
  // filter once, in Initialize.
  return {u4FilterFlags, static_cast<INT4>(u4RequiredLength), static_cast<INT4>(u4FirstColumn), static_cast<INT4>(u4MaxColumns)};
}

void DOEAnalyzeDialog::EnableVariables(bool on) {
  if (on)
    pVarList->EnableList(true);
  else
    pVarList->Enable(false);
  pSelect->Enable(on);
  pColumnField->Enable(on);
}

INT4 DOEAnalyzeDialog::Initialize() {
  const DOEAnalysisSettings& a = mDOECurrentAnalysis();
  const UINT4 kind = DesignKind();
  pVarList = std::make_unique<DOEVariableList>(hDlg, u4FilterFlags, static_cast<INT4>(u4RequiredLength), static_cast<INT4>(u4FirstColumn));
  pSelect = std::make_unique<DOESelectButton>(hDlg);
  pColumnField = std::make_unique<DOEColumnEdit>(hDlg, kDOEFirstColumnField);
  if (kind_ == Kind::Main) {
    if (a.u4Responses > 0) pColumnField->SetText(Text(a.szResponses));
    if (Has(hDlg, kDOEIncludeBlocks)) {
      pBlocksCheck = std::make_unique<DOEButton>(hDlg, kDOEIncludeBlocks);
      const bool blocks = mDOEDesignHasBlocks();
      pBlocksCheck->Enable(blocks);
      // A record with no responses has not been accepted yet, so blocks start ticked whatever
      // bIncludeBlocks holds; after that the stored choice decides. Without blocks in the design
      // the box is both disabled and unticked.
      pBlocksCheck->SetCheck(blocks && (a.u4Responses == 0 || a.bIncludeBlocks));
      if (mDOEIsMixtureKind(kind)) SetWindowTextA(H(hDlg), "Analyze Mixture Design");
    }
    if (mDOEIsSurfaceKind(kind) && Has(hDlg, kDOECodedUnits))
      CheckRadioButton(H(hDlg), kDOECodedUnits, kDOEUncodedUnits, a.bCodedUnits ? kDOECodedUnits : kDOEUncodedUnits);
    return 1;
  }
  if (kind_ == Kind::Covariates) {
    pColumnField->SetText(Text(a.szCovariates));
    return 1;
  }
  // Mixture and general factorial designs open the response-surface graphs template and need their
  // own caption; a surface design keeps the template's.
  if (mDOEIsMixtureKind(kind)) SetWindowTextA(H(hDlg), mProgramString(IDS_DOE_MIX_GRAPHS_TITLE));
  if (kind == kDOEGeneralFactorial) SetWindowTextA(H(hDlg), mProgramString(IDS_DOE_FACT_GRAPHS_TITLE));
  // The alpha field stands for the whole effects-plot group: where the template lacks it, these
  // three pointers stay null, and the other methods test pAlphaEdit before touching any of them.
  if (Has(hDlg, kDOEEffectsAlpha)) {
    pNormalCheck = std::make_unique<DOEButton>(hDlg, kDOENormalEffects);
    pParetoCheck = std::make_unique<DOEButton>(hDlg, kDOEParetoEffects);
    pAlphaEdit = std::make_unique<DOEEdit>(hDlg, kDOEEffectsAlpha);
    pAlphaEdit->range = {0.0, 1.0, kDOERangeInside, false};
    pNormalCheck->SetCheck(a.bNormalEffects != 0);
    pParetoCheck->SetCheck(a.bParetoEffects != 0);
    pAlphaEdit->SetText(mDOEFormatNumber(a.dEffectsAlpha, {a.dEffectsAlpha}));
  }
  for (int i = 0; i < 5; ++i) {
    apResidualPlot[i] = std::make_unique<DOEButton>(hDlg, kDOEFirstResidualPlot + i);
    apResidualPlot[i]->SetCheck(a.*kResidualPlots[i] != 0);
  }
  // The stored type is added to the first radio button's identifier, so it is limited to 2: type 1
  // gives 7109, and a stray 6 gives 7110 rather than a control outside the group.
  const UINT4 type = std::min<UINT4>(a.u4ResidualType, 2);
  CheckRadioButton(H(hDlg), kDOERegularResiduals, kDOEDeletedResiduals, kDOERegularResiduals + static_cast<int>(type));
  // The variables are shown only while their plot is chosen; otherwise list, Select button and
  // field are switched off together.
  if (a.bResidVsVars) {
    pColumnField->SetText(Text(a.szResidualVars));
  } else {
    EnableVariables(false);
  }
  return 1;
}

void DOEAnalyzeDialog::OpenSubDialog(UINT4 id) {
  const UINT4 kind = DesignKind();
  // A general factorial counts as factorial for its terms dialog and help contexts, yet the graphs
  // and storage cases below test only for kinds up to kDOEPlackettBurman and so give it the
  // response-surface templates.
  const bool factorial = kind <= kDOEPlackettBurman || kind == kDOEGeneralFactorial;
  const bool surface = mDOEIsSurfaceKind(kind);
  switch (id) {
    case kDOETermsButton:
      if (factorial) {
        DOEFactTermsDialog terms(kind == kDOEPlackettBurman ? 1662 : kind == kDOEGeneralFactorial ? 1663 : 1661, bCustom);
        mDOEDialogRun(&terms, hDlg);
      } else if (surface) {
        DOETermListDialog terms("AnalyzeRSDsgnTerms", 1751);
        mDOEDialogRun(&terms, hDlg);
      } else {
        DOEMixTermsDialog terms;
        mDOEDialogRun(&terms, hDlg);
      }
      break;
    case kDOECovariatesButton: {
      DOEAnalyzeDialog covariates("AnalyzeFactDsgnCov", bCustom);
      mDOEDialogRun(&covariates, hDlg);
      break;
    }
    case kDOEGraphsButton: {
      DOEAnalyzeDialog graphs(kind <= kDOEPlackettBurman ? "AnalyzeFactDsgnGraphs" : "AnalyzeRSDsgnGraphs", bCustom);
      // Replaces the help context the constructor chose, so it must be set before the dialog runs.
      graphs.u4HelpId = factorial ? 1668 : 1752;
      mDOEDialogRun(&graphs, hDlg);
      break;
    }
    case kDOEAnalyzeResultsButton:
      if (kind <= kDOEFractional) {
        DOETermListDialog results("AnalyzeFactDsgnResults", 1664);
        mDOEDialogRun(&results, hDlg);
      } else if (kind == kDOEPlackettBurman) {
        DOETermListDialog results("AnalyzeFactDsgnPBResults", 1665);
        mDOEDialogRun(&results, hDlg);
      } else if (kind == kDOEGeneralFactorial) {
        DOETermListDialog results("AnalyzeFactDsgnGenResults", 1666);
        mDOEDialogRun(&results, hDlg);
      } else {
        DOEAnalyzeRSResultsDialog results;
        mDOEDialogRun(&results, hDlg);
      }
      break;
    case kDOEStorageButton: {
      DOEStorageDialog storage(kind <= kDOEPlackettBurman ? "AnalyzeFactDsgnStorage" : "AnalyzeRSDsgnStorage",
                               mDOEKindHelp(kind, 1754, 1552, 1669));
      mDOEDialogRun(&storage, hDlg);
      break;
    }
    default: break;
  }
}

void DOEAnalyzeDialog::Command(UINT4 id, UINT4 notification) {
  if (bClosing) return;
  // The column field goes first, since its handling is common to all three roles; what it does not
  // take falls through to the role-specific commands.
  if (mDOEColumnFieldCommand(*this, *pVarList, *pColumnField, Rules(), id, notification)) {
    bHandled = 1;
    return;
  }
  if (kind_ == Kind::Main && notification == BN_CLICKED &&
      (id == kDOETermsButton || id == kDOECovariatesButton || id == kDOEGraphsButton || id == kDOEAnalyzeResultsButton ||
       id == kDOEStorageButton)) {
    bHandled = 1;
    // A sub-dialog opens on the main dialog's accepted entries only.
    bClosing = 1;
    // With bClosing set, Command returns at once, so a focus change caused by a message from
    // Accept does not validate the field again. The flag must be cleared before the sub-dialog
    // opens, or this dialog would go on ignoring its commands.
    const INT4 accepted = Accept();
    bClosing = 0;
    if (accepted) OpenSubDialog(id);
    return;
  }
  if (kind_ == Kind::Graphs && id == kDOEResidualsVersusVariables && notification == BN_CLICKED) {
    // The click has already changed the box, so its new state is what switches the variables on or
    // off.
    EnableVariables(apResidualPlot[4]->GetCheck());
    bHandled = 1;
    return;
  }
  if (kind_ == Kind::Graphs && pAlphaEdit && id == kDOEEffectsAlpha && notification == EN_KILLFOCUS && !bCancelPending) {
    pAlphaEdit->ValidateDouble();
    bHandled = 1;
  }
}

INT4 DOEAnalyzeDialog::Accept() {
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  const DOEColumnRules rules = Rules();
  if (kind_ == Kind::Main) {
    if (!pColumnField->Validate(rules.flags, rules.requiredLength, rules.firstColumn, rules.maxColumns, false)) return 0;
    const std::vector<INT4> columns = pColumnField->Read();
    // Validation alone does not demand an entry, so an empty list is refused separately, before
    // anything is stored.
    if (columns.empty()) {
      mDOEShowMessageText(hDlg, mProgramString(IDS_DOE_NO_RESPONSE));
      pColumnField->SelectAll(true);
      return 0;
    }
    // The count is limited to kDOEMaxResponses before the loop uses it as the bound for filling
    // au4Response.
    a.u4Responses = static_cast<UINT4>(std::min<size_t>(columns.size(), kDOEMaxResponses));
    for (UINT4 r = 0; r < a.u4Responses; ++r) a.au4Response[r] = static_cast<UINT4>(columns[r]);
    StoreText(a.szResponses, pColumnField->GetText());
    // A non-mixture design without blocks leaves the stored choice as it was, since its box is
    // disabled and says nothing. A mixture design always stores the box, which gives 0 when it has
    // no blocks.
    if (pBlocksCheck && (mDOEDesignHasBlocks() || mDOEIsMixtureKind(DesignKind()))) a.bIncludeBlocks = pBlocksCheck->GetCheck() ? 1 : 0;
    if (mDOEIsSurfaceKind(DesignKind()) && Has(hDlg, kDOECodedUnits)) a.bCodedUnits = mDOEIsButtonChecked(*this, kDOECodedUnits) ? 1 : 0;
    return 1;
  }
  if (kind_ == Kind::Covariates) {
    if (!pColumnField->Validate(rules.flags, rules.requiredLength, rules.firstColumn, rules.maxColumns, false)) return 0;
    StoreText(a.szCovariates, pColumnField->GetText());
    return 1;
  }
  // Starts from the stored value; alpha and the variables are both checked before the first write,
  // so a refusal leaves the record untouched.
  double alpha = a.dEffectsAlpha;
  if (pAlphaEdit && !pAlphaEdit->GetDouble(alpha)) return 0;
  const bool versusVariables = apResidualPlot[4]->GetCheck();
  if (versusVariables && !pColumnField->Validate(rules.flags, rules.requiredLength, rules.firstColumn, rules.maxColumns, false))
    return 0;
  if (pAlphaEdit) {
    a.dEffectsAlpha = alpha;
    a.bNormalEffects = pNormalCheck->GetCheck() ? 1 : 0;
    a.bParetoEffects = pParetoCheck->GetCheck() ? 1 : 0;
  }
  for (int i = 0; i < 5; ++i) a.*kResidualPlots[i] = apResidualPlot[i]->GetCheck() ? 1 : 0;
  // With the plot unticked the earlier variable text stays in the record; Initialize does not show
  // it until bResidVsVars is set again.
  if (versusVariables) StoreText(a.szResidualVars, pColumnField->GetText());
  a.u4ResidualType = mDOEIsButtonChecked(*this, kDOEDeletedResiduals) ? 2 : mDOEIsButtonChecked(*this, kDOEStandardizedResiduals) ? 1 : 0;
  return 1;
}

void DOEAnalyzeDialog::ResetToDefaults() {
  // The covariates role needs no more than this. Its record text changes only when Accept stores
  // the empty field.
  pColumnField->SetText("");
  if (kind_ == Kind::Main) {
    // Cleared with every term in the model; the effects alpha stays at its 0.1 and
    // the model count agrees with the flags, so that the sub-dialogs open valid.
    mDOEFreshAnalysisSettings(mDOECurrentAnalysis(), mDOECurrentDesign().i4Terms);
    // Default for blocks: ticked when the design has them, but never for a mixture design.
    if (pBlocksCheck) pBlocksCheck->SetCheck(mDOEDesignHasBlocks() && !mDOEIsMixtureKind(DesignKind()));
    if (mDOEIsSurfaceKind(DesignKind()) && Has(hDlg, kDOECodedUnits)) CheckRadioButton(H(hDlg), kDOECodedUnits, kDOEUncodedUnits, kDOECodedUnits);
    return;
  }
  if (kind_ != Kind::Graphs) return;
  if (pAlphaEdit) {
    pNormalCheck->SetCheck(false);
    pParetoCheck->SetCheck(false);
    pAlphaEdit->SetText("0.1");
  }
  for (auto& plot : apResidualPlot) plot->SetCheck(false);
  CheckRadioButton(H(hDlg), kDOERegularResiduals, kDOEDeletedResiduals, kDOERegularResiduals);
  // Follows from unticking the versus-variables plot just above, which leaves the field without a
  // purpose.
  EnableVariables(false);
}
