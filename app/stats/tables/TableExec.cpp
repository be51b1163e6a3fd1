// TABLEEXEC: checks the columns of a TABL command, places the rows in cells and
// prints the tables (see TableSpec.h).
#include <algorithm>

#include "compute/ErrorRecorder.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "stats/tables/TableCells.h"
#include "stats/tables/TableLines.h"
#include "stats/tables/TablePrint.h"
#include "stats/tables/TableSpec.h"
#include "interp/CommandKit.h"

namespace {

// Runs a table command as a chain in which the column checks supply the row count, the plan
// decides whether Build must place rows, and a false from any of these steps ends the run before
// the title.
bool IsListItem(const TableItem& item) {
  return item.code == kItemData || item.code == kItemDataSorted || item.code == kItemMedian;
}

void Run(TableSpec& s, WorkArea& WORK) {
  if (s.items.empty()) s.items.push_back({0, kItemCount, 0, 0});
  // all_of is true for an empty list, so the default count has to be added first, or a command
  // without items would lose its margins.
  if (std::all_of(s.items.begin(), s.items.end(), IsListItem)) s.globalMargins = 0;
  INT4 n = 0;
  if (!mTableCheckColumns(s, n, WORK)) return;
  if (!mTableFindLevels(s, n)) return;
  TableCells cells;
  if (!cells.Plan(s)) return;
  if (!cells.Build(s, n, !cells.CountsOnly(), WORK)) return;
  mTableDecimals(s);
  mTableLabelFields(s, WORK);
  PUTTITLE();
  mTablePrint(s, cells, WORK);
}

}  // namespace

void TABLEEXEC(WorkArea& WORK, CommandOptions& options) {
  TableSpec& s = mOptionsOf<TableSpec>(options);
  if (!s.abandon && mErrorCount() == 0) Run(s, WORK);
  if (mOutputLine().HighColumn > mOutputLine().LeftMargin) OUTLINE();  // a line still open
}
