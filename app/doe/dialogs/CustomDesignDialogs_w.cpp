// The Define Custom Design dialogs (see CustomDesignDialogs.h).
#include "doe/dialogs/CustomDesignDialogs.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "doe/design/DesignState.h"
#include "doe/design/NumberText.h"
#include "doe/dialogs/CustomDesignSettings.h"
#include "doe/dialogs/FactorsDialog.h"
#include "qvxbase.h"
#include "resources/CustomDesignIds.h"
#include "resources/ProgramStrings.h"
#include "worksheet/VariableRef.h"

namespace {

// Runs the dialogs that define a custom design and its optional columns and levels, turning
// controls into plain entries and passing them to the accept functions, which decide whether they
// pass. The main dialog reads the factor columns into the current design before it opens a
// sub-dialog, because both sub-dialogs take their run count, factor count or design kind from that
// record. Stored choices travel as the description's bytes: they are decoded into a settings
// struct to fill the controls and encoded again after a change. A refusal comes back with a
// message and, in the sub-dialogs, the role or cell to return to.
HWND H(MHWND window) { return static_cast<HWND>(window); }

// Column style that blocks typing; EnableEntry passes 0 instead to make a column editable again.
constexpr INT4 kReadOnlyColumn = 1;
constexpr int kRoles = 4;
// Indexed by role in the order standard order, run order, centre point, blocks. The same index
// offsets the edit ids from kDOEFirstColumnField and picks the filter and the text passed to the
// accept, so these arrays must keep one order.
constexpr int kDefaultRadio[kRoles] = {IDC_CUSTOM_STD_DEFAULT, IDC_CUSTOM_RUN_DEFAULT, IDC_CUSTOM_CENTER_DEFAULT,
                                       IDC_CUSTOM_BLOCK_DEFAULT};
constexpr int kColumnRadio[kRoles] = {IDC_CUSTOM_STD_COLUMN, IDC_CUSTOM_RUN_COLUMN, IDC_CUSTOM_CENTER_COLUMN,
                                      IDC_CUSTOM_BLOCK_COLUMN};
// Filter for the column list until an edit takes the focus and refills the list with its own
// role's filter.
constexpr UINT4 kDefaultFlags = DOECOL_TEXT | DOECOL_DATETIME | DOECOL_NOTALLMISSING;

// Factorial factors may be text or date/time, surface factors date/time but not text, and mixture
// components neither. Wholly missing columns are excluded in each case.
UINT4 FactorFlags(DOECustomVariant v) {
  return v == kDOECustomFactorial ? DOECOL_TEXT | DOECOL_DATETIME | DOECOL_NOTALLMISSING
         : v == kDOECustomSurface ? DOECOL_DATETIME | DOECOL_NOTALLMISSING
                                  : DOECOL_NOTALLMISSING;
}
// A null or unrecognised template name falls through to factorial.
DOECustomVariant VariantOf(const char* templateName) {
  const std::string name(templateName ? templateName : "");
  return name == "UserDesignRS" ? kDOECustomSurface : name == "UserDesignMixture" ? kDOECustomMixture : kDOECustomFactorial;
}
UINT4 HelpOf(DOECustomVariant v, UINT4 factorial, UINT4 surface, UINT4 mixture) {
  return v == kDOECustomFactorial ? factorial : v == kDOECustomSurface ? surface : mixture;
}
// A control the template lacks yields 0 from the message, which is not BST_CHECKED, so an absent
// radio reads as not chosen.
bool Checked(MHWND dialog, int id) { return SendDlgItemMessageA(H(dialog), id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
// Does nothing when the template has no such control, so callers may name controls without testing
// for them.
void Enable(MHWND dialog, int id, bool on) {
  if (HWND w = GetDlgItem(H(dialog), id)) EnableWindow(w, on ? TRUE : FALSE);
}
// Returns a decoded copy. Changing it has no effect until it is encoded back into the description,
// as ResetToDefaults does.
DOEDesignSettings Settings() { return mDOESettingsFromBytes(mDOECurrent().description); }

std::string Cell(TableControlBinding& table, INT4 column, INT4 row) { return mDOETableCell(table, column, row); }
void SetCell(TableControlBinding& table, INT4 column, INT4 row, const std::string& text) {
  mDOESetTableCell(table, column, row, text);
}

}  // namespace

// --- Define Custom Design -----------------------------------------------------------

DOECustomDesignDialog::DOECustomDesignDialog(const char* templateName)
    : DOEDialog(templateName, HelpOf(VariantOf(templateName), 1630, 1720, 1520)), variant(VariantOf(templateName)) {}

// The general radio counts only for the factorial variant; the other two always report false.
DOECustomEntries DOECustomDesignDialog::Entries() const {
  DOECustomEntries e;
  e.variant = variant;
  e.factors = pFactors->GetText();
  e.generalFactorial = variant == kDOECustomFactorial && Checked(hDlg, IDC_CUSTOM_GENERAL);
  return e;
}

// On a refusal the message comes first, then the factor edit's text is selected so that it can be
// retyped.
bool DOECustomDesignDialog::ReadFactors() {
  const DOECustomResult r = mDOECustomReadFactors(Entries());
  if (r.ok) return true;
  if (!r.message.empty()) mDOEShowMessageText(hDlg, r.message);
  pFactors->SelectAll(true);
  return false;
}

INT4 DOECustomDesignDialog::Initialize() {
  pVarList = std::make_unique<DOEVariableList>(hDlg, FactorFlags(variant), 0, 1);
  pSelect = std::make_unique<DOESelectButton>(hDlg);
  pFactors = std::make_unique<DOEColumnEdit>(hDlg, kDOEFirstColumnField);
  fields.list = pVarList.get();
  fields.select = pSelect.get();
  // A response surface takes at most 9 factor columns; the other variants start with a limit of
  // 50.
  fields.fields = {{pFactors.get(), DOEColumnFilter{FactorFlags(variant), 0, 1, variant == kDOECustomSurface ? 9 : 50}}};
  fields.current = pFactors.get();
  pFactors->SetText(mDOESettingsText(Settings().szFactors));
  if (variant == kDOECustomFactorial) {
    const bool general = mDOECurrentDesign().u4DesignKind == kDOEGeneralFactorial;
    CheckRadioButton(H(hDlg), IDC_CUSTOM_TWO_LEVEL, IDC_CUSTOM_GENERAL, general ? IDC_CUSTOM_GENERAL : IDC_CUSTOM_TWO_LEVEL);
    // Levels can be entered only for the two-level choice, so a stored general factorial opens
    // with that button disabled.
    Enable(hDlg, IDC_CUSTOM_LEVELS, !general);
  }
  return 1;
}

void DOECustomDesignDialog::Command(UINT4 id, UINT4 notification) {
  if (bClosing) return;
  const int control = static_cast<int>(id);
  if ((control == IDC_CUSTOM_TWO_LEVEL || control == IDC_CUSTOM_GENERAL) && notification == BN_CLICKED) {
    Enable(hDlg, IDC_CUSTOM_LEVELS, Checked(hDlg, IDC_CUSTOM_TWO_LEVEL));
    // The edit's check follows the greatest number of factors of the choice.
    fields.fields[0].second.maxColumns = Checked(hDlg, IDC_CUSTOM_GENERAL) ? 9 : 50;
    bHandled = 1;
    return;
  }
  if ((control == IDC_CUSTOM_DESIGNS || control == IDC_CUSTOM_LEVELS) && notification == BN_CLICKED) {
    bHandled = 1;
    // Reading the factors may show a message and move the focus. While bClosing is set, the test
    // at the top of Command drops the notifications this raises; it is cleared before the early
    // return, or the dialog would stay deaf.
    bClosing = 1;
    const bool read = ReadFactors();
    bClosing = 0;
    if (!read) return;
    if (control == IDC_CUSTOM_DESIGNS) {
      // Built only after the factors are read, because its constructor picks the template from the
      // current design kind.
      DOECustomColumnsDialog columns(variant);
      mDOEDialogRun(&columns, hDlg);
    } else {
      DOECustomLevelsDialog levels(variant);
      mDOEDialogRun(&levels, hDlg);
    }
    return;
  }
  if (mDOEColumnFieldsCommand(*this, fields, id, notification)) bHandled = 1;
}

// Needs no ReadFactors call first, since mDOECustomAccept reads the factors itself from the same
// entries.
INT4 DOECustomDesignDialog::Accept() {
  const DOECustomResult r = mDOECustomAccept(Entries());
  if (r.ok) return 1;
  if (!r.message.empty()) mDOEShowMessageText(hDlg, r.message);
  return 0;
}

void DOECustomDesignDialog::ResetToDefaults() {
  pFactors->SetText("");
  if (variant == kDOECustomFactorial) CheckRadioButton(H(hDlg), IDC_CUSTOM_TWO_LEVEL, IDC_CUSTOM_GENERAL, IDC_CUSTOM_TWO_LEVEL);
  Enable(hDlg, IDC_CUSTOM_LEVELS, true);
  // The design columns go back to default in the stored settings at once, not on OK, because their
  // edits live in a sub-dialog that is not open here.
  DOEDesignSettings s = Settings();
  s.u4StdOrderCol = s.u4RunOrderCol = s.u4CenterCol = s.u4BlockCol = 0;
  // The texts must be cleared along with the column numbers: the design-columns dialog chooses its
  // radios from the texts, so a leftover text would bring the column choice back.
  for (auto* text : {&s.szStdOrderCol, &s.szRunOrderCol, &s.szCenterCol, &s.szBlockCol}) mDOESetSettingsText(*text, "");
  mDOECurrent().description = mDOESettingsBytes(s);
}

// --- The design columns -------------------------------------------------------------

DOECustomColumnsDialog::DOECustomColumnsDialog(DOECustomVariant variant)
    : DOEDialog(variant == kDOECustomFactorial && mDOECurrentDesign().u4DesignKind == kDOEFullFactorial ? "UserDesignDesignFact"
                                                                                                       : "UserDesignDesign",
                HelpOf(variant, 1631, 1721, 1521)),
      variant_(variant),
      twoLevel_(variant == kDOECustomFactorial && mDOECurrentDesign().u4DesignKind == kDOEFullFactorial) {}

// An edit is usable only while its role's column radio is chosen. Roles without an edit are
// skipped.
void DOECustomColumnsDialog::EnableEdits() {
  for (int role = 0; role < kRoles; ++role)
    if (pEdits[role]) pEdits[role]->Enable(Checked(hDlg, kColumnRadio[role]));
}

INT4 DOECustomColumnsDialog::Initialize() {
  const UINT4 caption = variant_ == kDOECustomSurface   ? IDS_CUSTOM_SURFACE_COLUMNS
                        : variant_ == kDOECustomMixture ? IDS_CUSTOM_MIXTURE_COLUMNS
                        : twoLevel_                     ? IDS_CUSTOM_TWO_LEVEL_COLUMNS
                                                        : IDS_CUSTOM_GENERAL_COLUMNS;
  SetWindowTextA(H(hDlg), mProgramString(caption));
  // The run count set when the factors were read; the list and each role's filter receive it.
  const INT4 runs = mDOECurrentDesign().u2Runs;
  pVarList = std::make_unique<DOEVariableList>(hDlg, kDefaultFlags, runs, 1);
  pVarList->EnableList(false);
  pSelect = std::make_unique<DOESelectButton>(hDlg);
  pSelect->Enable(false);
  fields.list = pVarList.get();
  fields.select = pSelect.get();
  const DOEDesignSettings s = Settings();
  const char* texts[kRoles] = {s.szStdOrderCol, s.szRunOrderCol, s.szCenterCol, s.szBlockCol};
  for (int role = 0; role < kRoles; ++role) {
    // The two templates need not hold the same roles. A role without an edit keeps a null pointer,
    // which is why the other methods test pEdits before use.
    if (!GetDlgItem(H(hDlg), kDOEFirstColumnField + role)) continue;
    pEdits[role] = std::make_unique<DOEColumnEdit>(hDlg, kDOEFirstColumnField + role);
    fields.fields.push_back({pEdits[role].get(), DOEColumnFilter{mDOECustomRoleFlags(role), runs, 1, 1}});
    // The length is capped at the field size, so a text that fills the field without a terminator
    // is not read past its end.
    const std::string text(texts[role], strnlen(texts[role], kDOESettingsTextSize));
    pEdits[role]->SetText(text);
    // The text alone decides the radio: an empty one selects the default, while a text such as C5
    // selects the column choice.
    CheckRadioButton(H(hDlg), kDefaultRadio[role], kColumnRadio[role], text.empty() ? kDefaultRadio[role] : kColumnRadio[role]);
  }
  fields.current = pEdits[3].get();
  // Must follow the loop, since it reads the radios set there and touches the edits created there.
  EnableEdits();
  return 1;
}

void DOECustomColumnsDialog::Command(UINT4 id, UINT4 notification) {
  if (bClosing) return;
  const int control = static_cast<int>(id);
  for (int role = 0; role < kRoles; ++role) {
    if ((control == kDefaultRadio[role] || control == kColumnRadio[role]) && notification == BN_CLICKED) {
      EnableEdits();
      bHandled = 1;
      return;
    }
    // An edit taking the focus lists the columns its role takes.
    if (control == kDOEFirstColumnField + role && notification == EN_SETFOCUS && pEdits[role])
      pVarList->Fill(mDOECustomRoleFlags(role), mDOECurrentDesign().u2Runs, 1);
  }
  // A focus notification also arrives here: the loop refills the list for it but neither returns
  // nor marks it handled.
  if (mDOEColumnFieldsCommand(*this, fields, id, notification)) bHandled = 1;
}

// A role set to default passes an empty text even if its disabled edit still holds one, so old
// text cannot count as a choice.
INT4 DOECustomColumnsDialog::Accept() {
  std::array<std::string, 4> texts;
  for (int role = 0; role < kRoles; ++role)
    if (pEdits[role] && Checked(hDlg, kColumnRadio[role])) texts[static_cast<size_t>(role)] = pEdits[role]->GetText();
  const DOECustomResult r = mDOECustomSetDesignColumns(texts);
  if (r.ok) return 1;
  if (!r.message.empty()) mDOEShowMessageText(hDlg, r.message);
  // Here row carries the role index, and its initial -1 means that no edit is to be selected.
  if (r.row >= 0 && r.row < kRoles && pEdits[r.row]) pEdits[r.row]->SelectAll(true);
  return 0;
}

void DOECustomColumnsDialog::ResetToDefaults() {
  for (int role = 0; role < kRoles; ++role) {
    if (!pEdits[role]) continue;
    CheckRadioButton(H(hDlg), kDefaultRadio[role], kColumnRadio[role], kDefaultRadio[role]);
    pEdits[role]->SetText("");
  }
  EnableEdits();
}

// --- The levels ---------------------------------------------------------------------

DOECustomLevelsDialog::DOECustomLevelsDialog(DOECustomVariant variant)
    : DOEDialog(variant == kDOECustomMixture ? "UserDesignMixLevels" : "UserDesignFactLevels", HelpOf(variant, 1634, 1722, 1522)),
      variant_(variant) {
  // The table's window class must exist before the template is made.
  table.Register(GetModuleHandleA(nullptr));
}

DOECustomLevelsDialog::~DOECustomLevelsDialog() { table.Unregister(); }

// Main and additional factors each get a row, so 3 and 2 give 5. The cap also bounds the index
// into aFactor when the stored levels are shown.
INT4 DOECustomLevelsDialog::Rows() const {
  const DOEDesign& d = mDOECurrentDesign();
  return std::min<INT4>(d.u2Factors + d.u2AddFactors, kDOEMaxFactorEntries);
}

// Switches the table window and its editable columns together. A mixture table ends at column 2,
// so the High column and the coding radios are left alone for it.
void DOECustomLevelsDialog::EnableEntry(bool on) {
  Enable(hDlg, kDOETableControl, on);
  const INT4 style = on ? 0 : kReadOnlyColumn;
  table.SetColumnStyle(2, style);
  if (variant_ != kDOECustomMixture) {
    table.SetColumnStyle(3, style);
    for (int id : {IDC_CUSTOM_DATA_ARE, IDC_CUSTOM_CODED, IDC_CUSTOM_UNCODED}) Enable(hDlg, id, on);
  }
}

// Defaults are -1 and 1 for Low and High, or just a lower bound of 0 for a mixture. The table must
// already be laid out with its rows.
void DOECustomLevelsDialog::FillDefaults() {
  for (INT4 r = 0; r < Rows(); ++r) {
    SetCell(table, 2, r, variant_ == kDOECustomMixture ? "0" : "-1");
    if (variant_ != kDOECustomMixture) SetCell(table, 3, r, "1");
  }
  table.Invalidate();
}

INT4 DOECustomLevelsDialog::Initialize() {
  if (variant_ == kDOECustomSurface) SetWindowTextA(H(hDlg), mProgramString(IDS_CUSTOM_SURFACE_LEVELS));
  const bool mixture = variant_ == kDOECustomMixture;
  const INT4 columns = mixture ? 3 : 4, n = Rows();
  // Asks to show one row more than there are factors, up to the cap: 3 factors give 4 unless the
  // cap is lower.
  DOETableLayout layout{sizeof(DOETableLayout), columns, columns, n, std::min(n + 1, kDOEMostTableRowsShown), 0, 0, 0};
  mDOELayOutTable(table, hDlg, layout);
  // A mixture uses the first three titles only, as its column count stops the loop before High.
  const UINT4 titles[] = {mixture ? IDS_DOE_COMPONENT_COLUMN : IDS_DOE_FACTOR_COLUMN, IDS_DOE_NAME_COLUMN, IDS_DOE_LOW_COLUMN,
                          IDS_DOE_HIGH_COLUMN};
  const INT4 limit = variant_ == kDOECustomFactorial ? 80 : 15;
  for (INT4 c = 0; c < columns; ++c) {
    table.SetColLabelText(c, reinterpret_cast<TableControlBinding::Arg>(mProgramString(titles[c])));
    table.SetColTextLimit(c, c < 2 ? 31 : limit);
  }
  // Letter and name come from the worksheet, so these two columns stay read-only whichever method
  // is chosen; EnableEntry never touches them.
  table.SetColumnStyle(0, kReadOnlyColumn);
  table.SetColumnStyle(1, kReadOnlyColumn);
  const DOEDesign& d = mDOECurrentDesign();
  for (INT4 r = 0; r < n; ++r) {
    // The letter function counts factors from 1 while the column lookup counts from 0, so row 0
    // asks for letter 1 and column 0.
    SetCell(table, 0, r, mDOEFactorLetter(r + 1));
    SetCell(table, 1, r, mGetRCName(VT_COL, mDOECustomFactorColumn(static_cast<UINT2>(r))));
  }
  const DOEDesignSettings s = Settings();
  // Without stored levels the defaults are shown but locked, and the method returns before the
  // table is given the focus.
  if (!s.bLevelsGiven) {
    FillDefaults();
    CheckRadioButton(H(hDlg), IDC_CUSTOM_DEFAULT_METHOD, IDC_CUSTOM_SPECIFIED, IDC_CUSTOM_DEFAULT_METHOD);
    if (!mixture) CheckRadioButton(H(hDlg), IDC_CUSTOM_CODED, IDC_CUSTOM_UNCODED, IDC_CUSTOM_CODED);
    EnableEntry(false);
    return 1;
  }
  for (INT4 r = 0; r < n; ++r) {
    const DOEFactor& f = d.aFactor[r];
    // Level type 1 keeps its levels as text, shown as stored; other types are formatted from the
    // numeric fields.
    if (f.u4LevelType == 1) {
      SetCell(table, 2, r, std::string(f.szLow, strnlen(f.szLow, sizeof f.szLow)));
      if (!mixture) SetCell(table, 3, r, std::string(f.szHigh, strnlen(f.szHigh, sizeof f.szHigh)));
    } else {
      // Both cells are formatted with the whole Low and High pair in view. A mixture has no High,
      // so its list holds the low value alone.
      const std::vector<double> pair = mixture ? std::vector<double>{f.dLow} : std::vector<double>{f.dLow, f.dHigh};
      SetCell(table, 2, r, mDOEFormatNumber(f.dLow, pair));
      if (!mixture) SetCell(table, 3, r, mDOEFormatNumber(f.dHigh, pair));
    }
  }
  table.Invalidate();
  CheckRadioButton(H(hDlg), IDC_CUSTOM_DEFAULT_METHOD, IDC_CUSTOM_SPECIFIED, IDC_CUSTOM_SPECIFIED);
  if (!mixture) CheckRadioButton(H(hDlg), IDC_CUSTOM_CODED, IDC_CUSTOM_UNCODED, s.bUncoded ? IDC_CUSTOM_UNCODED : IDC_CUSTOM_CODED);
  EnableEntry(true);
  // The focus moves only after EnableEntry, because a disabled table cannot take it.
  table.SetFocus(2, 0);
  return 1;
}

void DOECustomLevelsDialog::Command(UINT4 id, UINT4 notification) {
  const int control = static_cast<int>(id);
  if ((control != IDC_CUSTOM_DEFAULT_METHOD && control != IDC_CUSTOM_SPECIFIED) || notification != BN_CLICKED) return;
  const bool specified = Checked(hDlg, IDC_CUSTOM_SPECIFIED);
  // Going back to the default method only locks the cells. What was typed stays and is there again
  // if the specified method is chosen before closing.
  EnableEntry(specified);
  if (specified) table.SetFocus(2, 0);
  bHandled = 1;
}

INT4 DOECustomLevelsDialog::Accept() {
  std::vector<DOECustomLevelCells> rows;
  const bool mixture = variant_ == kDOECustomMixture;
  // Rows go in table order, so a row number in the result points straight back to the table. A
  // mixture sends an empty High. The cells are sent for the default method too, with the flag
  // telling the two apart.
  for (INT4 r = 0; r < Rows(); ++r) rows.push_back({Cell(table, 2, r), mixture ? "" : Cell(table, 3, r), Cell(table, 1, r)});
  const DOECustomResult result =
      mDOECustomSetLevels(variant_, Checked(hDlg, IDC_CUSTOM_SPECIFIED), rows, !mixture && Checked(hDlg, IDC_CUSTOM_UNCODED));
  if (result.ok) return 1;
  if (!result.message.empty()) mDOEShowMessageText(hDlg, result.message);
  // The result's cell number is the table column, so a refused High in the second row gives column
  // 3, row 1. A row of -1 leaves the focus where it is.
  if (result.row >= 0) table.SetFocus(result.cell, result.row);
  return 0;
}

void DOECustomLevelsDialog::ResetToDefaults() {
  FillDefaults();
  CheckRadioButton(H(hDlg), IDC_CUSTOM_DEFAULT_METHOD, IDC_CUSTOM_SPECIFIED, IDC_CUSTOM_DEFAULT_METHOD);
  EnableEntry(false);
  // The table has just been disabled, so the focus is moved to a control that can still take keys.
  SetFocus(GetDlgItem(H(hDlg), IDC_CUSTOM_DEFAULT_METHOD));
}
