// The general full factorial design's sub-dialogs (see GeneralFactorialDialog.h).
#include "doe/dialogs/GeneralFactorialDialog.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "compute/CharacterServices.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/dialogs/FactorialDialog.h"
#include "doe/dialogs/FactorsDialog.h"
#include "doe/dialogs/GeneralFactorialEntry.h"
#include "resources/ProgramStrings.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr INT4 kReadOnlyColumn = 1;  // the table's style bit of a column that is never edited
constexpr INT4 kMostReplicates = 10;

HWND H(MHWND window) { return static_cast<HWND>(window); }

std::string Cell(TableControlBinding& table, INT4 column, INT4 row) { return mDOETableCell(table, column, row); }
void SetCell(TableControlBinding& table, INT4 column, INT4 row, const std::string& text) {
  mDOESetTableCell(table, column, row, text);
}
INT4 FactorRows(const DOEDesign& d) { return std::min<INT4>(d.u2Factors + d.u2AddFactors, kDOEMaxFactorEntries); }

}  // namespace

// Default rows carry no level count. In factors mode the count is therefore taken from the record;
// in design mode the cells become blank and the user has to enter the counts.
void DOEGeneralFactorialDialog::Fill(bool defaults) {
  const std::vector<DOEGeneralRow> rows = mDOEGeneralTableRows(mDOECurrentDesign(), defaults);
  for (INT4 r = 0; r < static_cast<INT4>(rows.size()); ++r) {
    const DOEGeneralRow& row = rows[static_cast<size_t>(r)];
    SetCell(table, 0, r, row.letter);
    SetCell(table, 1, r, row.name);
    if (bFactorsMode) {
      SetCell(table, kDOEGeneralValuesColumn, r, row.values);
      SetCell(table, mDOEGeneralCountColumn(true), r, defaults ? std::to_string(mDOECurrentDesign().aFactor[r].u4Levels)
                                                               : row.levels);
    } else {
      SetCell(table, mDOEGeneralCountColumn(false), r, row.levels);
    }
  }
  table.Invalidate();
}

// Index 0 is one replicate and a negative index is no selection; neither can be blocked on. The
// check is cleared before it is disabled because Accept reads it even when it is grey.
void DOEGeneralFactorialDialog::FollowReplicates() {
  const bool one = pReplicateList->GetCurSel() <= 0;
  if (one) pBlockCheck->SetCheck(false);
  pBlockCheck->Enable(!one);
}

INT4 DOEGeneralFactorialDialog::Initialize() {
  const DOEDesign& d = mDOECurrentDesign();
  const HWND w = H(hDlg);
  const INT4 n = FactorRows(d);
  const INT4 shown = std::min(n + 1, kDOEMostTableRowsShown);
  DOETableLayout layout{sizeof(DOETableLayout), Columns(), Columns(), n, shown, 0, 0, 0};
  mDOELayOutTable(table, hDlg, layout);
  // The third column changes its meaning with the mode: the list of level values in factors mode,
  // the number of levels in design mode. The fourth title is used only in factors mode.
  const UINT4 titles[] = {IDS_DOE_FACTOR_COLUMN, IDS_DOE_NAME_COLUMN,
                          bFactorsMode ? IDS_DOE_LEVEL_VALUES_COLUMN : IDS_DOE_LEVEL_COUNT_COLUMN, IDS_DOE_LEVELS_COLUMN};
  const INT4 limits[] = {10, 31, bFactorsMode ? static_cast<INT4>(kDOELevelValuesLength) : 15, 15};
  for (INT4 c = 0; c < Columns(); ++c) {
    table.SetColLabelText(c, reinterpret_cast<TableControlBinding::Arg>(mProgramString(titles[c])));
    table.SetColTextLimit(c, limits[c]);
  }
  table.SetColumnStyle(0, kReadOnlyColumn);
  if (bFactorsMode) {
    // Factors mode shows the level counts without letting them be edited; they are set in design
    // mode.
    table.SetColumnStyle(3, kReadOnlyColumn);
    // The level values take five eighths of the width, the other columns share the rest.
    RECT client{};
    GetClientRect(GetDlgItem(w, kDOETableControl), &client);
    const INT4 width = client.right - client.left;
    // The last column takes what the integer divisions leave over. A width of 403 gives 251 for
    // the values, 50 for each of the first two and 403 - 251 - 100 = 52 for the last, so no strip
    // stays empty.
    const INT4 values = width * 5 / 8, other = (width - values) / 3;
    table.SetColumnWidth(0, other);
    table.SetColumnWidth(1, other);
    table.SetColumnWidth(2, values);
    table.SetColumnWidth(3, width - values - 2 * other);
  } else {
    // These two controls are created in design mode only and stay null in factors mode, so the
    // other methods test bFactorsMode before they use them.
    pReplicateList = std::make_unique<DOEComboBox>(hDlg, kDOEReplicateCombo);
    pBlockCheck = std::make_unique<DOEButton>(hDlg, kDOEBlockOnReplicates);
    // The items run from 1 upwards, so an item's index is its replicate count less one; Accept
    // adds the one again.
    for (INT4 r = 1; r <= kMostReplicates; ++r) {
      char text[8];
      std::snprintf(text, sizeof text, "%3d", static_cast<int>(r));
      pReplicateList->AddString(text);
    }
    // A record with 0 replicates would give index -1; the maximum turns that into the first item,
    // one replicate.
    pReplicateList->SetCurSel(std::max(d.u2Replicates - 1, 0));
    pBlockCheck->SetCheck(d.u2Blocks > 1);
    // Must come after both the selection and the check are set, because it clears the check again
    // when the record has a single replicate.
    FollowReplicates();
  }
  // Defaults are shown only when the record holds no valid design and the caller has not marked
  // the entries as initialized; otherwise stored entries would be hidden.
  Fill(!d.bDesignValid && !bEntriesInitialized);
  table.SetFocus(1, 0);
  return 1;
}

void DOEGeneralFactorialDialog::Command(UINT4 id, UINT4 notification) {
  if (bFactorsMode || id != static_cast<UINT4>(kDOEReplicateCombo) || notification != CBN_SELCHANGE) return;
  FollowReplicates();
  bHandled = 1;
}

INT4 DOEGeneralFactorialDialog::Accept() {
  DOEDesign& d = mDOECurrentDesign();
  std::vector<DOEGeneralRow> rows;
  for (INT4 r = 0; r < FactorRows(d); ++r) {
    // The count column depends on the mode, so it is looked up. The values text stays empty in
    // design mode, where the table has no such column.
    DOEGeneralRow row{Cell(table, 0, r), Cell(table, 1, r), Cell(table, mDOEGeneralCountColumn(bFactorsMode), r), ""};
    if (bFactorsMode) row.values = Cell(table, kDOEGeneralValuesColumn, r);
    rows.push_back(row);
  }
  DOEFactorTableCheck check;
  if (bFactorsMode) {
    std::function<INT4(INT4)> columnOf;
    Worksheet* worksheet = mGetCurrentWorksheet();
    // An empty columnOf also switches off the rule in mDOEGeneralFactorsAccept that a numeric
    // column must keep numeric levels.
    if (bColumnMode && worksheet)
      columnOf = [worksheet](INT4 row) { return mDOEFactorColumn(worksheet->designHolder, row + 1); };
    check = mDOEGeneralFactorsAccept(d, rows, static_cast<char>(mCGetInputListSeparator()), columnOf);
  } else {
    // No selection counts as index 0, giving one replicate; index 2 gives three. The last field
    // tells the accept function to keep level values that still fit.
    const DOEGeneralDesignChoice choice{static_cast<UINT2>(std::max(pReplicateList->GetCurSel(), INT4{0}) + 1),
                                        pBlockCheck->GetCheck(), bEntriesInitialized};
    check = mDOEGeneralDesignAccept(d, rows, choice);
  }
  if (!check.ok) {
    if (!check.message.empty()) mDOEShowMessageText(hDlg, check.message);
    table.SetFocus(check.column, check.row);
    return 0;
  }
  return 1;
}

void DOEGeneralFactorialDialog::ResetToDefaults() {
  if (!bFactorsMode) {
    pReplicateList->SetCurSel(0);
    // Setting a combo box from code sends no CBN_SELCHANGE, so the block check has to be updated
    // by hand.
    FollowReplicates();
  }
  // Names go back to the factor letters. The record itself is not changed until Accept.
  Fill(true);
}

INT4 mDOERunGeneralFactorialDialog(MHWND parent, bool factorsMode, bool entriesInitialized, bool columnMode,
                                   UINT4 helpId) {
  DOEGeneralFactorialDialog dialog(factorsMode, entriesInitialized);
  dialog.bColumnMode = columnMode;
  // A help id of 0 keeps the one the constructor chose for the mode.
  if (helpId) dialog.u4HelpId = helpId;
  // The table's window class must exist before the template is made.
  if (!dialog.table.Register(GetModuleHandleA(nullptr))) return 0;
  const INT4 result = mDOEDialogRun(&dialog, parent);
  dialog.table.Unregister();
  return result;
}
