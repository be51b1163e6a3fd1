// The available-designs windows (see DesignDisplay.h).
#include "doe/dialogs/DesignDisplay.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "doe/dialogs/CreateCatalogue.h"
#include "doe/dialogs/FactorsDialog.h"

namespace {

constexpr INT4 kReadOnlyColumn = 1;  // the table's style bit of a column that is never edited
constexpr INT4 kTwoLevelRuns[] = {4, 8, 16, 32, 64, 128};

using Arg = TableControlBinding::Arg;
Arg Text(const std::string& text) { return reinterpret_cast<Arg>(text.c_str()); }
std::string Count(INT4 n) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d", static_cast<int>(n));
  return text;
}
Arg Face() { return static_cast<Arg>(GetSysColor(COLOR_BTNFACE)); }

// Lays out a read-only table of the columns and rows; every column's limit is 3
// but the label column's.
void Layout(TableControlBinding& table, MHWND dialog, INT4 columns, INT4 rows, INT4 labelLimit) {
  DOETableLayout layout{sizeof(DOETableLayout), columns, columns, rows, rows + 1, 0, 0, 0};
  table.Init(GetDlgItem(static_cast<HWND>(dialog), kDOETableControl), &layout);
  for (INT4 c = 0; c < columns; ++c) {
    table.SetColumnStyle(c, kReadOnlyColumn);
    table.SetColTextLimit(c, c == 0 ? labelLimit : 3);
  }
}

// The label column takes its share of the table width (the initial width of the
// label column times the columns), the others share the rest, the last taking what
// remains.
void Widths(TableControlBinding& table, INT4 columns, INT4 labelShareOf8) {
  const INT4 width = table.GetColumnWidth(0) * columns;
  const INT4 label = width * labelShareOf8 / 48, other = (width - label) / (columns - 1);
  table.SetColumnWidth(0, label);
  for (INT4 c = 1; c < columns; ++c) table.SetColumnWidth(c, c + 1 < columns ? other : width - label - other * (columns - 2));
}

// Rows of a label and cells; the odd rows on the button face.
void FillRows(TableControlBinding& table, const std::vector<DOEAvailableRow>& rows, INT4 firstCount) {
  for (INT4 c = 1; c <= static_cast<INT4>(rows.front().cells.size()); ++c)
    table.SetColLabelText(c, Text(Count(firstCount + c - 1)));
  for (INT4 r = 0; r < static_cast<INT4>(rows.size()); ++r) {
    const DOEAvailableRow& row = rows[static_cast<size_t>(r)];
    table.SetColumnString(0, r, Text(row.label));
    for (INT4 c = 1; c <= static_cast<INT4>(row.cells.size()); ++c) {
      table.SetColumnString(c, r, Text(row.cells[static_cast<size_t>(c - 1)]));
      if (r % 2 == 1) table.SetColCellBkColor(c, r, Face());
    }
    if (r % 2 == 1) table.SetColCellBkColor(0, r, Face());
  }
  table.Invalidate();
}

}  // namespace

INT4 DOEDesignDisplayDialog::Initialize() {
  if (bGeneral) return 1;  // the template's text stands alone
  Layout(table, hDlg, 15, 6, 3);
  for (INT4 k = 2; k <= 15; ++k) table.SetColLabelText(k - 1, Text(Count(k)));
  for (INT4 r = 0; r < 6; ++r) {
    table.SetColumnString(0, r, Text(Count(kTwoLevelRuns[r])));
    table.SetColCellBkColor(0, r, Face());
    for (INT4 k = 2; k <= 15; ++k) {
      const DOEAvailableCell cell = mDOEAvailableFactorialCell(k, kTwoLevelRuns[r]);
      table.SetColumnString(k - 1, r, Text(cell.text));
      if (cell.colour) table.SetColCellBkColor(k - 1, r, static_cast<Arg>(cell.colour));
    }
  }
  table.Invalidate();
  return 1;
}

INT4 DOERSDisplayDialog::Initialize() {
  Layout(table, hDlg, 7, 6, 35);
  Widths(table, 7, 30);  // five eighths
  FillRows(table, mDOEAvailableRSRows(), 2);
  return 1;
}

INT4 DOEMixDisplayDialog::Initialize() {
  Layout(table, hDlg, 15, 4, 12);
  Widths(table, 15, 8);  // a sixth
  FillRows(table, mDOEAvailableMixRows(), 2);
  return 1;
}

INT4 mDOERunDisplayDialog(DOEDisplayTableDialog& dialog, MHWND parent) {
  // The table's window class must exist before the template is made.
  if (!dialog.table.Register(GetModuleHandleA(nullptr))) return 0;
  const INT4 result = mDOEDialogRun(&dialog, parent);
  dialog.table.Unregister();
  return result;
}
