// The numbers of a TABL table: the rows placed in cells by the levels of the
// classification variables, the accumulators of one table (a grid of row and
// column positions, margins included), the value of each cell item, the weighted
// median and the chi-square test.
#pragma once
#include <utility>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/tables/TableSpec.h"

// Column checks (message 3, 14, 31 and the work-area check). n receives the row
// count. false when the command must end.
bool mTableCheckColumns(TableSpec& s, INT4& n, WorkArea& WORK);

// The levels of every classification variable; false after the error lines.
bool mTableFindLevels(TableSpec& s, INT4 n);

// One accumulator column: the associated column (0: all rows) and its kinds.
struct TablePlanColumn {
  INT4 column = 0;
  const double* values = nullptr;             // numeric values, or 0 / missing for a text column
  std::vector<double> own;                    // the values when the column is text or a missing-mark item
  std::vector<INT4> kinds;                    // accumulator kinds: 2 first
  bool list = false;                          // keeps the cell's values (Data, Median)
};

// The rows of the worksheet ordered by cell, and the accumulator plan.
class TableCells {
 public:
  // Places the rows (the per-cell and per-row arrays are taken from the work area);
  // without placeRows only the number of rows per cell is kept. false when the
  // command must end (an error is recorded or a line printed).
  bool Build(TableSpec& s, INT4 n, bool placeRows, WorkArea& WORK);

  // The accumulator plan of the items. false after the system error "ACA" 511.
  bool Plan(const TableSpec& s);

  INT4 Columns() const { return static_cast<INT4>(plan_.size()); }
  const TablePlanColumn& PlanColumn(INT4 k) const { return plan_[static_cast<size_t>(k)]; }
  // The plan column of an item's column.
  INT4 PlanIndex(INT4 column) const;
  INT4 Slot(INT4 planColumn, INT4 kind) const;  // the slot of a kind, -1 when not made
  // The slot of a plan column's first kind; its kinds follow in order.
  INT4 FirstSlot(INT4 planColumn) const { return firstSlot_[static_cast<size_t>(planColumn)]; }
  INT4 Slots() const { return slots_; }

  // Counts of rows are all the plan holds: the cells' rows need not be placed.
  bool CountsOnly() const { return plan_.size() == 1 && plan_[0].kinds.size() == 1 && !weights_; }
  // The rows of cell k (0-based), ascending; with CountsOnly only their number counts.
  std::pair<const INT4*, const INT4*> Rows(INT4 k) const;
  double Weight(INT4 row) const;  // row 0-based; 0 for a row that is skipped
  bool Weighted() const { return weights_ != nullptr; }

 private:
  std::vector<TablePlanColumn> plan_;
  std::vector<INT4> firstSlot_;
  INT4 slots_ = 0;
  INT4 cellStart_ = 0;  // integer index of the per-cell starts (cells + 1)
  INT4 rowOrder_ = 0;   // integer index of the rows in cell order
  const double* weights_ = nullptr;
  WorkArea* work_ = nullptr;
};

// The accumulators of one table: (rows + 1) x (cols + 1) positions, the last row
// and the last column the margins.
struct TableGrid {
  INT4 rows = 1, cols = 1;     // level positions without the margin position
  std::vector<char> missingRow, missingCol;  // positions of a "Missing" level
  std::vector<double> acc;     // [position][slot]
  std::vector<std::vector<std::vector<std::pair<double, double>>>> lists;  // [position][plan column]
  std::vector<INT4> taken;     // rows taken per position
  INT4 Pos(INT4 i, INT4 j) const { return i * (cols + 1) + j; }
};

// What stands where in one table: for each classification variable its level
// index (0-based) or -1 for "All"; rowVar and colVar (-1: none) run over the grid.
struct TableLayer {
  std::vector<INT4> level;
  INT4 rowVar = -1;
  INT4 colVar = -1;
};

// Accumulates the table of the layer (the grid positions of rowVar and colVar,
// the other variables at their levels or walked through all of them at "All").
void mTableAccumulate(const TableSpec& s, const TableCells& cells, const TableLayer& layer, TableGrid& g);

// The value of item `item` at grid position (i, j); blank tells that it prints as
// the blank mark.
double mTableItemValue(const TableSpec& s, const TableCells& cells, const TableGrid& g, const TableItem& item, INT4 i,
                       INT4 j, bool& blank);

// The weighted median of (value, weight) pairs (weights 1 without a frequency
// column), q = 1/2 with the tolerance 0.09.
double mTableMedian(std::vector<std::pair<double, double>> values);

// The decimals of items whose decimals are automatic.
void mTableDecimals(TableSpec& s);

struct TableChiSquare {
  double statistic = -1.0;  // negative: cannot compute
  INT4 df = 0;
  INT4 below1 = 0, below5 = 0;
  double p = 0.0;
};
TableChiSquare mTableChiSquare(const TableCells& cells, const TableGrid& g);
