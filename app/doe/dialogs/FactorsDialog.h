// The factor table dialog of the create dialogs: one row per factor (its letter,
// name, low and high level, or a mixture component's lower bound) in the table
// control 7222. Its OK checks the rows and stores them in the current design record
// (FactorTableEntry.h).
#pragma once
#include <string>

#include <vector>

#include "doe/design/PlotSettings.h"
#include "doe/dialogs/DOEDialog.h"
#include "tablecontrol/TableControl.h"

// The layout record the table control takes: columns, columns shown, rows, rows
// shown (the label row included), then three sizes it computes when 0.
struct DOETableLayout {
  INT4 size, columns, columnsShown, rows, rowsShown, rowHeight, columnHeight, columnWidth;
};
static_assert(sizeof(DOETableLayout) == 32);
inline constexpr INT4 kDOEMostTableRowsShown = 8;

// Shrinks the dialog's table (7222) to shown eighths of its template height, moves
// the controls below it up by the height taken away, ends the dialog 24 pixels
// below its lowest control and centres it again.
void mDOEFitTableRows(MHWND dialog, INT4 shown);
// Fits the dialog's table to the layout's rows shown, then lays the table out in the
// fitted control, so that the table's rows take the control's height between them
// and every row shown is drawn inside it.
void mDOELayOutTable(TableControlBinding& table, MHWND dialog, DOETableLayout& layout);

// A cell of a dialog's table (at most 127 characters), and a cell set.
std::string mDOETableCell(TableControlBinding& table, INT4 column, INT4 row);
void mDOESetTableCell(TableControlBinding& table, INT4 column, INT4 row, const std::string& text);

class DOEFactorsDialog : public DOEDialog {
 public:
  DOEFactorsDialog(const char* templateName, UINT4 helpId) : DOEDialog(templateName, helpId) {}
  INT4 Initialize() override;
  void Command(UINT4 id, UINT4 notification) override;
  INT4 Accept() override;
  void ResetToDefaults() override;

  bool bResponseSurface = false;  // "Response Surface Design - Factors"; Levels Define for kind 4
  bool bMixtureTotal = false;     // OK checks the lower bounds against the total
  bool bColumnMode = false;       // the names are the factor columns' names; levels keep their type
  // Settings mode: the values at which the factors off a plot's axes are held, in
  // the caller's settings (one per factor) and hold choice; the plot kind (1
  // surface, 2 overlaid contour, else contour) gives the title.
  bool bSettingsMode = false;
  bool bKeepHold = false;  // the template has no hold buttons
  UINT4 u4PlotKind = 0;
  UINT4* pu4Hold = nullptr;
  double* pdSettings = nullptr;
  TableControlBinding table;

 private:
  INT4 Columns() const;
  INT4 Rows() const;
  void ShowSettings(UINT4 hold);
};

// The hold buttons of the settings templates.
inline constexpr int kDOEHighSettingsButton = 7126, kDOEMiddleSettingsButton = 7127, kDOELowSettingsButton = 7128;

// Runs the factor table for the current record's kind over the parent: the
// response-surface flag for the response surface dialog.
INT4 mDOERunFactorsDialog(MHWND parent, bool responseSurface);

// Runs the factor table in its settings mode ("RSPlotSettings") for a
// response-surface plot record: the hold choice and the setting of every factor,
// those of factors 8 and up kept in extraHold. The caption and help follow the
// record's plot kind. OK stores both into the record.
INT4 mDOERunPlotSettingsDialog(MHWND parent, DOERSPlotSettings& plot, std::vector<double>& extraHold);
