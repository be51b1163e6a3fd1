// The rows of the factor table of the create dialogs (a letter, a name, the low
// and the high level of each factor, or a mixture component's lower bound): how
// they are filled from the design record and how OK checks them and stores them
// back. Window-free: the table dialog reads its cells into rows and shows the
// message with the focus on the named cell.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "doe/design/DesignRecord.h"

struct DOEFactorRow {
  std::string letter, name, low, high;
};
struct DOEFactorTableCheck {
  bool ok = true;
  std::string message;  // empty when the name check showed its own box
  INT4 column = 0, row = 0;  // the cell to focus
};
// The name checks of OK: each name must be a valid variable name (with columnOf,
// which gives a row's worksheet column, a name that column may take), and no later
// row may repeat a name, case ignored. A name check shows its own box and gives no
// message here.
DOEFactorTableCheck mDOECheckFactorNames(const std::vector<std::string>& names,
                                         const std::function<INT4(INT4)>& columnOf);

// The table's rows for the record's design and added factors: the levels as texts
// for a text factor, else as numbers with the decimals the row needs.
std::vector<DOEFactorRow> mDOEFactorTableRows(const DOEDesign& design);

// Checks the rows in the order OK does (names, repeated names, levels, the
// mixture's total when asked) and, when all pass, stores them in the record:
// names, level types and levels, bFactorsSet, and bLevelsGiven when any level
// differs from its default. A refusal leaves the record unchanged.
DOEFactorTableCheck mDOEFactorTableAccept(DOEDesign& design, std::span<const DOEFactorRow> rows, bool mixtureTotal);
