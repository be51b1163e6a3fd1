// The rows of a general full factorial design's two tables, window-free: in
// design mode each factor's name and number of levels, in factors mode its name
// and level values. How the rows are filled from the design record, and how OK
// checks them and stores them back.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "doe/design/DesignRecord.h"
#include "doe/dialogs/FactorTableEntry.h"

inline constexpr size_t kDOELevelValuesLength = 80;  // characters of a stored level-values text

// The default level values of n levels: "1 2 ... n".
std::string mDOEDefaultLevelValues(UINT4 n);

struct DOEGeneralRow {
  std::string letter, name;
  std::string levels;  // the number of levels as typed
  std::string values;  // factors mode: the level-values text
};
// The rows of the design's factors: defaults (each name its letter, no level
// count, the default level values of the factor's count) or the record's.
std::vector<DOEGeneralRow> mDOEGeneralTableRows(const DOEDesign& design, bool defaults);

// The table's columns: the level count is column 2 in design mode and 3 in
// factors mode, where the level values are column 2.
inline constexpr INT4 kDOEGeneralValuesColumn = 2;
inline INT4 mDOEGeneralCountColumn(bool factorsMode) { return factorsMode ? 3 : 2; }

struct DOEGeneralDesignChoice {
  UINT2 replicates = 1;
  bool blockOnReplicates = false;
  bool factorsInitialized = false;  // the main dialog set up the factor entries
};
// OK of design mode: names, then the level counts (2 to 10). On success the names,
// the counts, fresh default level values where a count changed (or always for a
// design not yet defined), the replicates and the blocks are stored and the design
// is defined. A refusal leaves the record unchanged.
DOEFactorTableCheck mDOEGeneralDesignAccept(DOEDesign& design, std::span<const DOEGeneralRow> rows,
                                            const DOEGeneralDesignChoice& choice);
// OK of factors mode: names (with columnOf, those the factor columns may take),
// then each factor's level values against its number of levels, the list
// separator between values; in column mode a numeric factor must stay numeric.
// On success the names and level values are stored, each factor numeric or text,
// and bLevelsGiven marks values other than the defaults.
DOEFactorTableCheck mDOEGeneralFactorsAccept(DOEDesign& design, std::span<const DOEGeneralRow> rows, char separator,
                                             const std::function<INT4(INT4)>& columnOf);
