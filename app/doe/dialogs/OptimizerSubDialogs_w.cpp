// The optimizer's Setup, Options and Graphs dialogs and the main dialog's buttons
// that run them (see OptimizerDialogs.h). The checks of their OK are
// OptimizerChecks.h's, shared with the optimizer's script line.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/dialogs/OptimizerDialogs.h"
#include "doe/dialogs/OptimizerRecords.h"
#include "qvxbase.h"
#include "resources/OptimizerDialogIds.h"
#include "resources/ProgramStrings.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

// Runs three modal dialogs over the optimizer's main dialog, two built on a table control and one
// on check boxes and factor lists. Initialize fills the controls; Accept reads them back, has the
// shared checks judge them and, on a fault, shows the message, moves the focus and returns 0.
// Setup edits a local set of response records that reaches the settings after a run that returns
// 1, while Options and Graphs write to the main dialog's settings from Accept. The table dialogs
// need the table's window class registered before the run and unregistered after it.
constexpr INT4 kMostRowsShown = 6;         // the tables show six rows at most, then scroll
constexpr INT4 kTableTemplateRows = 7;     // the template's table holds the label row and six rows
constexpr INT4 kFirstTextLimit = 35, kTextLimit = 8;
constexpr size_t kCellBuffer = 128;
// The table's column styles.
constexpr INT4 kReadOnlyColumn = 1, kDropDownColumn = 4;

using Arg = TableControlBinding::Arg;
// The cast copies nothing, so the text must live at least until the table call that takes it
// returns.
Arg A(const char* text) { return reinterpret_cast<Arg>(text); }

// Reads at most 127 characters into a zeroed buffer of 128, so the text still ends in a zero when
// the control fills the whole length. The result is then cut to the longest text the caller can
// store.
std::string Cell(TableControlBinding& table, INT4 column, INT4 row, size_t longest) {
  char text[kCellBuffer] = {};
  table.GetColumnString(column, row, reinterpret_cast<Arg>(text), sizeof text - 1);
  std::string read = text;
  if (read.size() > longest) read.resize(longest);
  return read;
}
void SetCell(TableControlBinding& table, INT4 column, INT4 row, const std::string& text) {
  table.SetColumnString(column, row, A(text.c_str()));
}

// The table's set-up and first steps shared by Setup and Options: the layout record,
// the window shortened for fewer than six rows, read-only column 0 and the limits.
void SetUpTable(DOEDialog& dialog, TableControlBinding& table, DOETableLayout& init, INT4 columns, INT4 rows) {
  // The record belongs to the caller, not to this function, so the address given to Init stays
  // valid after the return.
  init = DOETableLayout{static_cast<INT4>(sizeof(DOETableLayout)), columns, columns, rows, std::min(rows + 1, kMostRowsShown), 0, 0, 0};
  // The added row is the label row: three responses ask for a height of four rows.
  if (rows < kMostRowsShown) mMROptFitTable(dialog.hDlg, rows + 1);
  table.Init(GetDlgItem(static_cast<HWND>(dialog.hDlg), IDC_MROPT_TABLE), &init);
  table.SetColumnStyle(0, kReadOnlyColumn);
}
void SetLimits(TableControlBinding& table, INT4 columns) {
  table.SetColTextLimit(0, kFirstTextLimit);
  for (INT4 c = 0; c < columns; ++c) table.SetColTextLimit(c, kTextLimit);
}

// The worksheet column of factor k (from 0) of the current design.
INT4 FactorColumn(INT4 k) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  // Factors count from 1 in this call, from 0 in this file. Without a worksheet the result is 0,
  // which the check of the start values takes as a factor with no range.
  return worksheet ? mDOEFactorColumn(worksheet->designHolder, k + 1) : 0;
}
std::string FactorName(INT4 k) {
  const DOEDesign& d = mDOECurrentDesign();
  // The name sits in a fixed array that may be full with no closing zero, so strnlen bounds the
  // read. A factor without a name is shown by its column instead, such as C5.
  std::string name(d.aFactor[k].szName, strnlen(d.aFactor[k].szName, sizeof d.aFactor[k].szName));
  if (!name.empty()) return name;
  char column[16];
  std::snprintf(column, sizeof column, "C%d", static_cast<int>(FactorColumn(k)));
  return column;
}
// The cap keeps the loops over the factors inside the design's aFactor array.
INT4 FactorCount() { return std::min<INT4>(mDOECurrentDesign().u2Factors, kDOEMaxFactorEntries); }

void ShowFault(DOEDialog& dialog, const MROptFault& fault) {
  // A fault without a message shows nothing, yet the caller still refuses the OK and moves the
  // focus.
  if (fault.message) mDOEShowMessageText(dialog.hDlg, mProgramString(fault.message));
}

}  // namespace

void mMROptFitTable(MHWND dialog, INT4 shown) {
  const HWND grid = GetDlgItem(static_cast<HWND>(dialog), IDC_MROPT_TABLE);
  if (!grid) return;
  RECT at{};
  GetWindowRect(grid, &at);
  // GetWindowRect gives screen coordinates but MoveWindow wants a child's place in its parent's
  // client area. The rectangle is mapped as two points, its top left and bottom right corners.
  MapWindowPoints(HWND_DESKTOP, static_cast<HWND>(dialog), reinterpret_cast<POINT*>(&at), 2);
  // Multiplying before dividing keeps the integer result close: a table 140 pixels high that is to
  // show 4 rows becomes 140 * 4 / 7 = 80. The clamp keeps at least the label row and does not let
  // the table outgrow its template.
  const INT4 height = (at.bottom - at.top) * std::clamp(shown, INT4{1}, kTableTemplateRows) / kTableTemplateRows;
  MoveWindow(grid, at.left, at.top, at.right - at.left, height, TRUE);
}

// ------------------------------------------------------------------ Setup

INT4 MROptSetupDialog::Initialize() {
  const INT4 n = static_cast<INT4>(records.size());
  SetUpTable(*this, table, init, 7, n);
  table.SetColumnStyle(kMROptGoalColumn, kDropDownColumn);
  // The three goals go to the drop-down as one text, with a line break between choices.
  const std::string choices = mMROptGoalName(1) + "\n" + mMROptGoalName(2) + "\n" + mMROptGoalName(3);
  table.SetComboboxChoices(kMROptGoalColumn, A(choices.c_str()));
  const UINT4 labels[] = {IDS_MROPT_RESPONSE_LABEL, IDS_MROPT_GOAL_LABEL,   IDS_MROPT_LOWER_LABEL,     IDS_MROPT_TARGET_LABEL,
                          IDS_MROPT_UPPER_LABEL,    IDS_MROPT_WEIGHT_LABEL, IDS_MROPT_IMPORTANCE_LABEL};
  for (INT4 c = 0; c < 7; ++c) table.SetColLabelText(c, A(mProgramString(labels[c])));
  SetLimits(table, 7);
  // The seven columns are taken to start equally wide, so column 0 times seven is the whole width.
  // The first six get their shares cut to whole pixels and the last gets the remainder, so nothing
  // is lost to rounding. With 70 pixel columns the total is 490: 122, 73 and four times 49 make
  // 391, which leaves 99.
  const INT4 total = table.GetColumnWidth(0) * 7;
  const double shares[] = {0.25, 0.15, 0.1, 0.1, 0.1, 0.1};
  INT4 used = 0;
  for (INT4 c = 0; c < 6; ++c) {
    const INT4 width = static_cast<INT4>(total * shares[c]);
    table.SetColumnWidth(c, width);
    used += width;
  }
  table.SetColumnWidth(6, total - used);
  const std::vector<MROptGoalRow> rows = mMROptGoalRows(records);
  for (INT4 r = 0; r < n; ++r) {
    const MROptGoalRow& row = rows[static_cast<size_t>(r)];
    // The cells stand in the order of the labels above, and Accept reads them back by the column
    // constants. Moving a column means changing all of these together.
    const std::string cells[] = {std::string(mMROptText(records[static_cast<size_t>(r)].szLabel)), row.goal, row.lower,
                                 row.target, row.upper, row.weight, row.importance};
    for (INT4 c = 0; c < 7; ++c) SetCell(table, c, r, cells[c]);
  }
  table.Invalidate();
  table.SetFocus(kMROptLowerColumn, 0);
  return 1;
}

void MROptSetupDialog::ResetToDefaults() {
  // Column 0 is read-only, so no editable cell has the focus while the texts are replaced. The
  // records themselves stay as they are until Accept.
  table.SetFocus(0, 0);
  for (INT4 r = 0; r < static_cast<INT4>(records.size()); ++r) {
    SetCell(table, kMROptGoalColumn, r, mMROptGoalName(kMROptGoalTarget));
    for (const INT4 c : {kMROptLowerColumn, kMROptTargetColumn, kMROptUpperColumn}) SetCell(table, c, r, "");
    SetCell(table, kMROptWeightColumn, r, "1");
    SetCell(table, kMROptImportanceColumn, r, "1");
  }
  table.Invalidate();
  table.SetFocus(kMROptGoalColumn, 0);
}

// Rebuilds one goal row per record from the table and checks them together. The records are
// written after the whole table has passed, so a refused OK leaves them untouched. Column 0 is not
// read, because it holds the response's label.
INT4 MROptSetupDialog::Accept() {
  std::vector<MROptGoalRow> rows;
  for (INT4 r = 0; r < static_cast<INT4>(records.size()); ++r) {
    const auto read = [&](INT4 c) { return Cell(table, c, r, kMROptValueLength); };
    rows.push_back({read(kMROptGoalColumn), read(kMROptLowerColumn), read(kMROptTargetColumn), read(kMROptUpperColumn),
                    read(kMROptWeightColumn), read(kMROptImportanceColumn)});
  }
  const MROptFault fault = mMROptCheckGoalRows(rows);
  if (!fault.ok) {
    ShowFault(*this, fault);
    // The fault names the table cell it was found in, so the user lands on the entry to correct.
    table.SetFocus(fault.column, fault.row);
    return 0;
  }
  mMROptStoreGoalRows(records, rows);
  return 1;
}

INT4 mMROptDialogSetup(MROptDialog& dialog) {
  const std::vector<std::string> entries = dialog.SelectedEntries();
  const MROptFault count = mMROptCheckResponseCount(static_cast<INT4>(entries.size()));
  if (!count.ok) {
    ShowFault(dialog, count);
    return 0;
  }
  // The dialog edits these records, which must outlive the run. They are copied into the settings
  // after a result of 1; with another result they are dropped here.
  std::vector<MROptResponse> records = mMROptSetupRecords(dialog.settings, entries);
  MROptSetupDialog setup(records);
  // The table's window class must exist before the template is made.
  if (!setup.table.Register(GetModuleHandleA(nullptr))) return 0;
  const INT4 result = mDOEDialogRun(&setup, dialog.hDlg);
  setup.table.Unregister();
  if (result == 1) mMROptStoreSetup(dialog.settings, records);
  return result;
}

// ------------------------------------------------------------------ Options

INT4 MROptOptionsDialog::Initialize() {
  // The count is taken once and kept, so Accept and ResetToDefaults go over the same rows the
  // table was built with.
  factors = FactorCount();
  store = std::make_unique<DOEButton>(hDlg, IDC_MROPT_STORE);
  optiPlot = std::make_unique<DOEButton>(hDlg, IDC_MROPT_OPTIPLOT);
  // When the plot choice is not open, the user is told at once and the box is disabled.
  // ResetToDefaults asks the same question before it sets the box.
  if (!mMROptPlotChoiceOpen()) {
    optiPlot->Enable(false);
    mDOEShowMessageText(hDlg, mProgramString(IDS_MROPT_LAYOUT_MODE));
  } else {
    optiPlot->SetCheck(settings.bOptimizationPlot != 0);
  }
  store->SetCheck(settings.bStoreDesirability != 0);
  SetUpTable(*this, table, init, 2, factors);
  table.SetColLabelText(0, A(mProgramString(IDS_MROPT_FACTORS_LABEL)));
  table.SetColLabelText(1, A(mProgramString(IDS_MROPT_START_LABEL)));
  SetLimits(table, 2);
  const INT4 total = table.GetColumnWidth(0) * 2;
  // The names get 60 percent of the width and the start values the rest: columns of 101 pixels
  // give 202, split into 121 and 81.
  const INT4 first = static_cast<INT4>(total * 0.6);
  table.SetColumnWidth(0, first);
  table.SetColumnWidth(1, total - first);
  for (INT4 k = 0; k < factors; ++k) {
    SetCell(table, 0, k, FactorName(k));
    const size_t at = static_cast<size_t>(k);
    // A factor past the end of the stored start values gets an empty cell.
    SetCell(table, 1, k, at < settings.startValues.size() ? settings.startValues[at] : std::string());
  }
  table.Invalidate();
  table.SetFocus(1, 0);
  return 1;
}

INT4 MROptOptionsDialog::Accept() {
  std::vector<std::string> values;
  for (INT4 k = 0; k < factors; ++k) values.push_back(Cell(table, 1, k, kMROptStartLength));
  // The check asks for the range of a factor's worksheet column through this callback. It answers
  // false when the factor has no column or the column yields no range.
  const MROptFault fault = mMROptCheckStartValues(values, [](INT4 k, double& low, double& high) {
    const INT4 column = FactorColumn(k);
    return column > 0 && mMROptColumnRange(column, low, high);
  });
  if (!fault.ok) {
    ShowFault(*this, fault);
    table.SetFocus(fault.column, fault.row);
    return 0;
  }
  mMROptStoreOptions(settings, values, optiPlot->GetCheck(), store->GetCheck());
  return 1;
}

void MROptOptionsDialog::ResetToDefaults() {
  for (INT4 k = 0; k < factors; ++k) SetCell(table, 1, k, "");
  if (mMROptPlotChoiceOpen()) optiPlot->SetCheck(true);
  store->SetCheck(false);
  // The active cell is remembered before the focus moves to column 0 and gets it back after the
  // redraw, so a reset does not move the user to another row.
  INT4 cell[2] = {0, 0};  // column, row
  table.GetActiveCell(cell);
  table.SetFocus(0, 0);
  table.Invalidate();
  table.SetFocus(cell[0], cell[1]);
}

INT4 mMROptDialogOptions(MROptDialog& dialog) {
  // The start values are prepared for the current factor count before the dialog's Initialize
  // reads them.
  mMROptPrepareStartValues(dialog.settings, static_cast<size_t>(FactorCount()));
  MROptOptionsDialog options(dialog.settings);
  if (!options.table.Register(GetModuleHandleA(nullptr))) return 0;
  const INT4 result = mDOEDialogRun(&options, dialog.hDlg);
  options.table.Unregister();
  if (result == 1) mMROptStoreStartValues(dialog.settings, dialog.settings.startValues);
  return result;
}

// ------------------------------------------------------------------ Graphs

INT4 MROptGraphsDialog::Initialize() {
  optiPlot = std::make_unique<DOEButton>(hDlg, IDC_MROPT_OPTIPLOT);
  contour = std::make_unique<DOEButton>(hDlg, IDC_MROPT_CONTOUR);
  surface = std::make_unique<DOEButton>(hDlg, IDC_MROPT_SURFACE);
  contourX = std::make_unique<DOEComboBox>(hDlg, IDC_MROPT_CONTOUR_X);
  contourY = std::make_unique<DOEComboBox>(hDlg, IDC_MROPT_CONTOUR_Y);
  surfaceX = std::make_unique<DOEComboBox>(hDlg, IDC_MROPT_SURFACE_X);
  surfaceY = std::make_unique<DOEComboBox>(hDlg, IDC_MROPT_SURFACE_Y);
  optiPlot->SetCheck(settings.bOptimizationPlot != 0);
  contour->SetCheck(settings.bContourPlot != 0);
  surface->SetCheck(settings.bSurfacePlot != 0);
  DOEComboBox* lists[] = {contourX.get(), contourY.get(), surfaceX.get(), surfaceY.get()};
  for (DOEComboBox* list : lists) {
    for (INT4 k = 0; k < FactorCount(); ++k) {
      const DOEDesign& d = mDOECurrentDesign();
      // The four lists hold the same factors in design order, so list position k stands for factor
      // k + 1. The axis settings store these positions, counted from 0.
      list->AddString(mDOEFactorLetter(k + 1) + ":" + std::string(d.aFactor[k].szName, strnlen(d.aFactor[k].szName, sizeof d.aFactor[k].szName)));
    }
    list->FitDropDown(hDlg);
  }
  if (settings.bStoreDesirability == 1) {
    contour->Enable(true);
    surface->Enable(true);
  }
  // Accept stores axes just for a checked plot, so those of an unchecked plot may be old. Such a
  // plot starts with the first two factors, which differ and so make a valid pair.
  contourX->SetCurSel(settings.bContourPlot == 1 ? settings.i4ContourX : 0);
  contourY->SetCurSel(settings.bContourPlot == 1 ? settings.i4ContourY : 1);
  surfaceX->SetCurSel(settings.bSurfacePlot == 1 ? settings.i4SurfaceX : 0);
  surfaceY->SetCurSel(settings.bSurfacePlot == 1 ? settings.i4SurfaceY : 1);
  EnablePlotChoices();
  return 1;
}

// Brings the axis lists and their labels in line with the two check boxes. Initialize and
// ResetToDefaults must call it themselves after setting the boxes, as a check set from code raises
// no click for Command to see.
void MROptGraphsDialog::EnablePlotChoices() {
  const HWND w = static_cast<HWND>(hDlg);
  const bool c = contour->GetCheck(), s = surface->GetCheck();
  contourX->Enable(c);
  contourY->Enable(c);
  EnableWindow(GetDlgItem(w, IDC_MROPT_CONTOUR_X_LABEL), c);
  EnableWindow(GetDlgItem(w, IDC_MROPT_CONTOUR_Y_LABEL), c);
  surfaceX->Enable(s);
  surfaceY->Enable(s);
  EnableWindow(GetDlgItem(w, IDC_MROPT_SURFACE_X_LABEL), s);
  EnableWindow(GetDlgItem(w, IDC_MROPT_SURFACE_Y_LABEL), s);
}

void MROptGraphsDialog::Command(UINT4 id, UINT4 notification) {
  if (bClosing || notification != BN_CLICKED || (id != IDC_MROPT_CONTOUR && id != IDC_MROPT_SURFACE)) return;
  EnablePlotChoices();
  bHandled = 1;
}

INT4 MROptGraphsDialog::Accept() {
  const bool c = contour->GetCheck(), s = surface->GetCheck();
  const MROptFault fault = mMROptCheckPlotAxes(c, contourX->GetCurSel(), contourY->GetCurSel(), s, surfaceX->GetCurSel(),
                                               surfaceY->GetCurSel());
  if (!fault.ok) {
    ShowFault(*this, fault);
    (fault.row == 0 ? contourY : surfaceY)->SetFocus();
    return 0;
  }
  settings.bOptimizationPlot = optiPlot->GetCheck() ? 1 : 0;
  settings.bContourPlot = c ? 1 : 0;
  settings.bSurfacePlot = s ? 1 : 0;
  // The axes of an unchecked plot are not written, so its earlier positions remain in the
  // settings.
  if (c) {
    settings.i4ContourX = contourX->GetCurSel();
    settings.i4ContourY = contourY->GetCurSel();
  }
  if (s) {
    settings.i4SurfaceX = surfaceX->GetCurSel();
    settings.i4SurfaceY = surfaceY->GetCurSel();
  }
  return 1;
}

void MROptGraphsDialog::ResetToDefaults() {
  optiPlot->SetCheck(true);
  contour->SetCheck(false);
  surface->SetCheck(false);
  contourX->SetCurSel(0);
  contourY->SetCurSel(1);
  surfaceX->SetCurSel(0);
  surfaceY->SetCurSel(1);
  EnablePlotChoices();
}

INT4 mMROptDialogGraphs(MROptDialog& dialog) {
  MROptGraphsDialog graphs(dialog.settings);
  // Accept has already written to the main dialog's settings, so nothing is left to store after
  // the run.
  return mDOEDialogRun(&graphs, dialog.hDlg);
}
