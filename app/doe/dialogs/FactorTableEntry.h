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
// With columnOf (column mode: the names are those of the factors' worksheet
// columns) the names must suit their columns, and a two-level or Plackett-Burman
// design's levels are read by mDOEFactorTableReadLevels.
DOEFactorTableCheck mDOEFactorTableAccept(DOEDesign& design, std::span<const DOEFactorRow> rows, bool mixtureTotal,
                                          const std::function<INT4(INT4)>& columnOf = nullptr);
// Column mode's levels: a text factor's levels hold no double quote, a numeric
// factor's stay numbers (at most 15 characters, low below high); each factor keeps
// its type. On success the names and levels are stored.
DOEFactorTableCheck mDOEFactorTableReadLevels(DOEDesign& design, std::span<const DOEFactorRow> rows);

// Settings mode: the values at which the factors off a plot's axes are held.
enum DOEHoldChoice : UINT4 { kDOEHoldMiddle = 0, kDOEHoldHigh = 1, kDOEHoldLow = 2 };
// Each factor's high level, the middle of its levels or its low level.
std::vector<double> mDOEHoldSettings(const DOEDesign& design, UINT4 hold);
// The settings typed: every nonempty one a number ("Setting values must be
// numeric." on the first that is not); on success each is read into settings (an
// empty one as the number reader reads an empty text).
DOEFactorTableCheck mDOEFactorTableReadSettings(std::span<const std::string> cells, std::span<double> settings);
