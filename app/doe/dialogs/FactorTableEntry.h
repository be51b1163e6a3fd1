// The rows of the factor table of the create dialogs (a letter, a name, the low
// and the high level of each factor, or a mixture component's lower bound): how
// they are filled from the design record and how OK checks them and stores them
// back. Window-free: the table dialog reads its cells into rows and shows the
// message with the focus on the named cell.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "doe/design/DesignRecord.h"

struct DOEFactorRow {
  std::string letter, name, low, high;
};
// The table's rows for the record's design and added factors: the levels as texts
// for a text factor, else as numbers with the decimals the row needs.
std::vector<DOEFactorRow> mDOEFactorTableRows(const DOEDesign& design);

struct DOEFactorTableCheck {
  bool ok = true;
  std::string message;  // empty when the name check showed its own box
  INT4 column = 0, row = 0;  // the cell to focus
};
// Checks the rows in the order OK does (names, repeated names, levels, the
// mixture's total when asked) and, when all pass, stores them in the record:
// names, level types and levels, bFactorsSet, and bLevelsGiven when any level
// differs from its default. A refusal leaves the record unchanged.
DOEFactorTableCheck mDOEFactorTableAccept(DOEDesign& design, std::span<const DOEFactorRow> rows, bool mixtureTotal);
