// The factor table dialog (see FactorsDialog.h).
#include "doe/dialogs/FactorsDialog.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/NumberText.h"
#include "doe/dialogs/FactorTableEntry.h"
#include "doe/dialogs/PlotAccept.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr int kCubePoints = 7496, kAxialPoints = 7497;
constexpr INT4 kReadOnlyColumn = 1;  // the table's style bit of a column that is never edited


// Decides the shape of the whole table: a mixture has no high level column, starts its lower
// bounds at 0 and names its rows components.
bool Mixture(const DOEDesign& d) { return d.u4DesignKind == kDOESimplexCentroid || d.u4DesignKind == kDOESimplexLattice; }

std::string Cell(TableControlBinding& table, INT4 column, INT4 row) { return mDOETableCell(table, column, row); }

}  // namespace

std::string mDOETableCell(TableControlBinding& table, INT4 column, INT4 row) {
  char text[128] = {};
  // The control is told 127 of the 128 zeroed bytes, so the last one stays zero and ends the
  // string even when a cell fills the rest.
  table.GetColumnString(column, row, reinterpret_cast<TableControlBinding::Arg>(text), sizeof text - 1);
  return text;
}

void mDOESetTableCell(TableControlBinding& table, INT4 column, INT4 row, const std::string& text) {
  table.SetColumnString(column, row, reinterpret_cast<TableControlBinding::Arg>(text.c_str()));
}

// Works on the current height, so a second call would shrink the table again. A table 160 pixels
// high with 4 rows shown loses 160 - 160 * 4 / 8 = 80 pixels. With 8 or more rows nothing is taken
// away, and the dialog keeps its template size and place.
void mDOEFitTableRows(MHWND dialog, INT4 shown) {
  const HWND w = static_cast<HWND>(dialog);
  const HWND grid = GetDlgItem(w, kDOETableControl);
  if (!grid) return;
  RECT at{};
  GetWindowRect(grid, &at);
  // GetWindowRect answers in screen coordinates while MoveWindow places a child in its parent's
  // client coordinates, so each rectangle is mapped before it is used.
  MapWindowPoints(HWND_DESKTOP, w, reinterpret_cast<POINT*>(&at), 2);
  const INT4 height = at.bottom - at.top;
  const INT4 removed = height - height * std::clamp(shown, INT4{1}, kDOEMostTableRowsShown) / kDOEMostTableRowsShown;
  if (removed <= 0) return;
  MoveWindow(grid, at.left, at.top, at.right - at.left, height - removed, FALSE);
  // The table is skipped in the loop below, so its new bottom edge is the starting value;
  // otherwise a dialog with nothing under the table would be cut too short.
  LONG lowest = at.bottom - removed;
  for (HWND child = GetWindow(w, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == grid) continue;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, w, reinterpret_cast<POINT*>(&r), 2);
    // The test uses the table's old bottom edge, which is still in at. Controls beside or above
    // the table stay where they are but still count towards the lowest edge.
    if (r.top >= at.bottom) {
      OffsetRect(&r, 0, -removed);
      MoveWindow(child, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
    lowest = std::max(lowest, r.bottom);
  }
  RECT window{}, client{};
  GetWindowRect(w, &window);
  GetClientRect(w, &client);
  // SetWindowPos takes the outer height, but lowest is a client coordinate, so the caption and
  // borders are added back.
  const LONG frame = (window.bottom - window.top) - (client.bottom - client.top);
  SetWindowPos(w, nullptr, 0, 0, window.right - window.left, lowest + 24 + frame, SWP_NOMOVE | SWP_NOZORDER);
  mWinCenterWindow(dialog, 0);
}

void mDOELayOutTable(TableControlBinding& table, MHWND dialog, DOETableLayout& layout) {
  mDOEFitTableRows(dialog, layout.rowsShown);
  table.Init(GetDlgItem(static_cast<HWND>(dialog), kDOETableControl), &layout);
}

// The || binds tighter than the ?:, so either condition gives three columns: letter, name and one
// value. Accept must not read column 3 then.
INT4 DOEFactorsDialog::Columns() const { return Mixture(mDOECurrentDesign()) || bSettingsMode ? 3 : 4; }
INT4 DOEFactorsDialog::Rows() const {
  const DOEDesign& d = mDOECurrentDesign();
  // The cap matches the length to which mDOERunPlotSettingsDialog pads its settings, so copying
  // one value per row stays inside that array.
  return std::min<INT4>(d.u2Factors + d.u2AddFactors, kDOEMaxFactorEntries);
}

// Replaces the whole setting column, typed values included, with the values of the hold choice.
// The caller's settings change only in Accept.
void DOEFactorsDialog::ShowSettings(UINT4 hold) {
  const std::vector<double> settings = mDOEHoldSettings(mDOECurrentDesign(), hold);
  for (INT4 r = 0; r < static_cast<INT4>(settings.size()); ++r) {
    const double v = settings[static_cast<size_t>(r)];
    table.SetColumnString(2, r, reinterpret_cast<TableControlBinding::Arg>(mDOEFormatNumber(v, {v}).c_str()));
  }
  table.Invalidate();
}

INT4 DOEFactorsDialog::Initialize() {
  const DOEDesign& d = mDOECurrentDesign();
  const HWND w = static_cast<HWND>(hDlg);
  // Each later title replaces an earlier one, so settings mode wins over a mixture, and a mixture
  // over the response surface title.
  if (bResponseSurface) SetWindowTextA(w, mProgramString(IDS_DOE_RS_FACTORS_TITLE));
  if (Mixture(d)) SetWindowTextA(w, mProgramString(IDS_DOE_MIX_COMPONENTS_TITLE));
  if (bSettingsMode)
    SetWindowTextA(w, mProgramString(u4PlotKind == 1   ? IDS_DOE_SURFACE_SETTINGS_TITLE
                                     : u4PlotKind == 2 ? IDS_DOE_OVERLAID_SETTINGS_TITLE
                                                       : IDS_DOE_CONTOUR_SETTINGS_TITLE));
  // Asking for the button first lets one class serve templates with and without the cube and axial
  // buttons.
  if (GetDlgItem(w, kCubePoints))
    CheckRadioButton(w, kCubePoints, kAxialPoints, d.bInscribeAugment ? kAxialPoints : kCubePoints);
  const std::vector<DOEFactorRow> rows = mDOEFactorTableRows(d);
  const INT4 n = static_cast<INT4>(rows.size());
  // The label row counts as a shown row: 5 factors show 6 rows, while 10 factors would need 11 and
  // get 8.
  DOETableLayout layout{sizeof(DOETableLayout), Columns(), Columns(), n, std::min(n + 1, kDOEMostTableRowsShown), 0, 0, 0};
  mDOELayOutTable(table, hDlg, layout);
  // This compares the numeric order of the design kinds: kinds up to kDOEPlackettBurman accept 80
  // characters in a level cell, later ones 15. A kind inserted into the enumeration could change
  // its limit here.
  const INT4 levelLimit = d.u4DesignKind <= kDOEPlackettBurman ? 80 : 15;
  const UINT4 titles[] = {Mixture(d) ? IDS_DOE_COMPONENT_COLUMN : IDS_DOE_FACTOR_COLUMN, IDS_DOE_NAME_COLUMN,
                          bSettingsMode ? IDS_DOE_SETTING_COLUMN : IDS_DOE_LOW_COLUMN, IDS_DOE_HIGH_COLUMN};
  const INT4 limits[] = {10, 31, levelLimit, levelLimit};
  for (INT4 c = 0; c < Columns(); ++c) {
    table.SetColLabelText(c, reinterpret_cast<TableControlBinding::Arg>(mProgramString(titles[c])));
    table.SetColTextLimit(c, limits[c]);
  }
  table.SetColumnStyle(0, kReadOnlyColumn);
  if (bSettingsMode) table.SetColumnStyle(1, kReadOnlyColumn);
  for (INT4 r = 0; r < n; ++r) {
    DOEFactorRow row = rows[static_cast<size_t>(r)];
    // Settings mode shows the setting in the column that otherwise holds the low level, so it is
    // put into row.low. pdSettings must have a value for each row of the table; when it is null
    // the row's own text stays.
    if (bSettingsMode && pdSettings) row.low = mDOEFormatNumber(pdSettings[r], {pdSettings[r]});
    const std::string* texts[] = {&row.letter, &row.name, &row.low, &row.high};
    for (INT4 c = 0; c < Columns(); ++c)
      table.SetColumnString(c, r, reinterpret_cast<TableControlBinding::Arg>(texts[c]->c_str()));
  }
  table.Invalidate();
  // A missing or unrecognized hold choice selects the middle button. CheckRadioButton clears the
  // rest of the range 7126 to 7128, so the three ids must stay consecutive.
  if (bSettingsMode && !bKeepHold) {
    const UINT4 hold = pu4Hold ? *pu4Hold : kDOEHoldMiddle;
    CheckRadioButton(w, kDOEHighSettingsButton, kDOELowSettingsButton,
                     hold == kDOEHoldHigh  ? kDOEHighSettingsButton
                     : hold == kDOEHoldLow ? kDOELowSettingsButton
                                           : kDOEMiddleSettingsButton);
  }
  // The focus goes to the first column that can be edited: the setting in settings mode, otherwise
  // the name.
  table.SetFocus(bSettingsMode ? 2 : 1, 0);
  return 1;
}

void DOEFactorsDialog::Command(UINT4 id, UINT4 notification) {
  if (notification != BN_CLICKED) return;
  if (bSettingsMode && id >= static_cast<UINT4>(kDOEHighSettingsButton) && id <= static_cast<UINT4>(kDOELowSettingsButton)) {
    ShowSettings(id == static_cast<UINT4>(kDOEHighSettingsButton)  ? kDOEHoldHigh
                 : id == static_cast<UINT4>(kDOELowSettingsButton) ? kDOEHoldLow
                                                                   : kDOEHoldMiddle);
    bHandled = 1;
    return;
  }
  if (id != kCubePoints && id != kAxialPoints) return;
  // The choice goes into the record at once, as the table's levels mean it.
  mDOECurrentDesign().bInscribeAugment = id == kAxialPoints ? 1 : 0;
  bHandled = 1;
}

// Returns 1 when the input was stored and 0 when it was refused. Settings mode ends early and
// leaves the design record alone; the other modes hand the rows to mDOEFactorTableAccept.
INT4 DOEFactorsDialog::Accept() {
  DOEDesign& d = mDOECurrentDesign();
  const INT4 n = Rows();
  if (bSettingsMode) {
    std::vector<std::string> cells;
    for (INT4 r = 0; r < n; ++r) cells.push_back(Cell(table, 2, r));
    // The numbers are read into a local vector and copied only after every cell has passed, so a
    // refused entry leaves the caller's settings as they were.
    std::vector<double> read(static_cast<size_t>(n));
    const DOEFactorTableCheck check = mDOEFactorTableReadSettings(cells, read);
    if (!check.ok) {
      mDOEShowMessageText(hDlg, check.message);
      table.SetFocus(check.column, check.row);
      return 0;
    }
    if (pdSettings) std::copy(read.begin(), read.end(), pdSettings);
    if (pu4Hold && !bKeepHold)
      *pu4Hold = mDOEIsButtonChecked(*this, kDOEHighSettingsButton)     ? kDOEHoldHigh
                 : mDOEIsButtonChecked(*this, kDOEMiddleSettingsButton) ? kDOEHoldMiddle
                                                                        : kDOEHoldLow;
    return 1;
  }
  std::vector<DOEFactorRow> rows;
  // The high level is passed as an empty text when the table has only three columns.
  for (INT4 r = 0; r < n; ++r)
    rows.push_back({Cell(table, 0, r), Cell(table, 1, r), Cell(table, 2, r), Columns() > 3 ? Cell(table, 3, r) : ""});
  std::function<INT4(INT4)> columnOf;
  Worksheet* worksheet = mGetCurrentWorksheet();
  // Outside column mode, or without a worksheet, columnOf stays empty. Table rows count from 0 and
  // factors from 1, so row 0 asks for the column of factor 1.
  if (bColumnMode && worksheet)
    columnOf = [worksheet](INT4 row) { return mDOEFactorColumn(worksheet->designHolder, row + 1); };
  const DOEFactorTableCheck check = mDOEFactorTableAccept(d, rows, bMixtureTotal, columnOf);
  if (!check.ok) {
    // A refusal may come without a message, and a negative row means that no single cell is to
    // blame, so each is tested on its own.
    if (!check.message.empty()) mDOEShowMessageText(hDlg, check.message);
    if (check.row >= 0) table.SetFocus(check.column, check.row);
    return 0;
  }
  if (d.u4DesignKind == kDOECentralComposite && bResponseSurface && !bColumnMode)
    d.bInscribeAugment = mDOEIsButtonChecked(*this, kAxialPoints) ? 1 : 0;
  return 1;
}

// Changes the cells only: lower bounds become 0 for a mixture, and levels become -1 and 1
// otherwise. The names stay, and the levels reach the record through Accept.
void DOEFactorsDialog::ResetToDefaults() {
  const DOEDesign& d = mDOECurrentDesign();
  if (bSettingsMode) {
    if (!bKeepHold)
      CheckRadioButton(static_cast<HWND>(hDlg), kDOEHighSettingsButton, kDOELowSettingsButton, kDOEMiddleSettingsButton);
    ShowSettings(kDOEHoldMiddle);
    return;
  }
  const INT4 n = std::min<INT4>(d.u2Factors + d.u2AddFactors, kDOEMaxFactorEntries);
  for (INT4 r = 0; r < n; ++r) {
    table.SetColumnString(2, r, reinterpret_cast<TableControlBinding::Arg>(Mixture(d) ? "0" : "-1"));
    if (!Mixture(d)) table.SetColumnString(3, r, reinterpret_cast<TableControlBinding::Arg>("1"));
  }
  if (GetDlgItem(static_cast<HWND>(hDlg), kCubePoints))
    CheckRadioButton(static_cast<HWND>(hDlg), kCubePoints, kAxialPoints, d.bInscribeAugment ? kAxialPoints : kCubePoints);
  table.Invalidate();
}

INT4 mDOERunFactorsDialog(MHWND parent, bool responseSurface) {
  const UINT4 kind = mDOECurrentDesign().u4DesignKind;
  // The composite template needs both the flag and the kind; a Box-Behnken design opened as a
  // response surface uses the ordinary factor template.
  const bool composite = responseSurface && kind == kDOECentralComposite;
  const UINT4 help = kind == kDOEBoxBehnken ? 1714 : kind == kDOECentralComposite ? 1716
                     : (kind == kDOESimplexCentroid || kind == kDOESimplexLattice) ? 1514 : 1618;
  DOEFactorsDialog factors(composite ? "FactorialDesignCCFactors" : "FactorialDesignFactors", help);
  factors.bResponseSurface = responseSurface;
  // The table's window class must exist before the template is made.
  if (!factors.table.Register(GetModuleHandleA(nullptr))) return 0;
  const INT4 result = mDOEDialogRun(&factors, parent);
  // The class is released only after the dialog has run, since the table control depends on it
  // until then.
  factors.table.Unregister();
  return result;
}

INT4 mDOERunPlotSettingsDialog(MHWND parent, DOERSPlotSettings& plot, std::vector<double>& extraHold) {
  DOEFactorsDialog settings("RSPlotSettings", plot.u4PlotKind == 2 ? 1782 : 1765);
  settings.bSettingsMode = true;
  settings.u4PlotKind = plot.u4PlotKind;
  std::vector<double> values = mDOERSPlotHoldValues(plot, extraHold);
  values.resize(static_cast<size_t>(kDOEMaxFactorEntries), 0.0);  // the table's rows never pass the array
  // The dialog keeps this raw pointer while it runs, so values must not be resized until
  // mDOEDialogRun has returned.
  settings.pdSettings = values.data();
  // The dialog edits a local copy, and any result other than 1 returns before plot receives the
  // hold choice or the values.
  UINT4 hold = plot.u4HoldAt;
  settings.pu4Hold = &hold;
  if (!settings.table.Register(GetModuleHandleA(nullptr))) return 0;
  const INT4 result = mDOEDialogRun(&settings, parent);
  settings.table.Unregister();
  if (result != 1) return result;
  plot.u4HoldAt = hold;
  // Cuts off the padding added above: with 3 hold values the vector grows to kDOEMaxFactorEntries
  // for the dialog and returns to 3 before it is stored.
  values.resize(mDOERSPlotHoldValues(plot, extraHold).size());
  mDOERSPlotSetHoldValues(plot, extraHold, values);
  return result;
}
