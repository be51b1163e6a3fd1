// The cross tabulation command TABL: the table specification that its parse makes
// and its execution reads (the command's options), and the routines of the command.
//
// TABL C...C counts the rows of the worksheet by the values of one to ten
// classification columns; subcommands choose what each cell shows (counts,
// percentages, chi-square expected counts and residuals, summaries of associated
// columns, the data themselves), which variables stand on rows and columns (LAYO)
// and which get "All" margins.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandKit.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

constexpr INT4 kTableMaxVariables = 10;
constexpr INT4 kTableMaxItems = 25;

// Item codes of the cell contents.
enum TableItemCode : INT4 {
  kItemCount = 1,
  kItemRowPercent = 2,
  kItemColPercent = 3,
  kItemTablePercent = 4,
  kItemExpected = 5,
  kItemResidual = 6,
  kItemNmiss = 7,
  kItemN = 8,
  kItemDataSorted = 9,
  kItemData = 10,
  kItemMean = 11,
  kItemMedian = 12,
  kItemMinimum = 13,
  kItemMaximum = 14,
  kItemSum = 15,
  kItemSumSq = 16,
  kItemStDev = 17,
  kItemVariance = 18,
};

// One classification variable.
struct TableClassVar {
  INT4 column = 0;
  INT4 integerCoded = 1;
  INT4 levels = 0;        // distinct levels found, without the missing level
  INT4 levelsUsed = 0;    // with the "Missing" level when it is shown
  INT4 missingRows = 0;   // rows whose value is missing
  INT4 stride = 1;        // of this variable in the cell index
  INT4 showMissing = 0;   // rows with a missing value form a level "Missing"
  INT4 codes = 0;         // work-area index + 1 of the group-code vector (one double per row)
  INT4 groups = 0;        // the grouping service's descriptor of the column
  INT4 margin = 0;        // ALL named this variable
  std::vector<double> levelValues;  // the group numbers of the levels, then the missing value when shown
  std::vector<std::string> labelFields;  // each level's value by the column's display format, 8 wide
};

// One cell item.
struct TableItem {
  INT4 column = 0;    // associated column; 0: counts and percentages of rows
  INT4 code = 0;      // TableItemCode, or -(2p-1) for proportion p
  INT4 decimals = 0;  // -1: chosen from the column's data
  INT4 named = 0;     // "Nmiss": the column that MISS named (the item reads its missing marks)
};

struct TableSpec : CommandOptions {
  INT4 variables = 0;
  std::array<TableClassVar, kTableMaxVariables> vars{};
  INT4 globalMargins = 1;
  std::vector<TableItem> items;
  // Proportion p: the widened bounds (lower, upper) that count, and the bounds as given.
  std::vector<std::array<double, 4>> proportions;
  double layoutRows = 1.0;
  double layoutColumns = 1.0;  // 0 or 0.5: no column variable (print form 2 or 3)
  INT4 chiSquare = 0;
  INT4 frequency = 0;          // frequency column, 0 when none
  INT4 abandon = 0;
  // Per "Nmiss" item (by its column word): 1 where the named column's row is
  // missing or a blank text.
  std::vector<std::vector<unsigned char>> missingMarks;
};

// A proportion item's number p (1-based) from its code -(2p-1).
inline INT4 mTableProportion(INT4 code) { return (1 - code) / 2; }

std::unique_ptr<CommandOptions> TABLEPARSE(WorkArea& WORK);
void TABLEEXEC(WorkArea& WORK, CommandOptions& options);
