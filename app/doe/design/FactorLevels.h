// The levels a design's factor columns hold, and the column values as the design
// checks, conversions and rewrites read them.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doe/design/DesignRecord.h"

inline constexpr double kDOEEps = 1.0E-12;  // the computation support's small tolerance

// A general full factorial factor's level values: the numbers of its level-values
// text, at most its number of levels.
std::vector<double> mDOENumericLevelValues(const DOEFactor& factor);
// A text factor's levels: low and high (trailing blanks trimmed), for a general
// full factorial the values of its level-values text (blanks or commas between
// them, a value in double quotes taken without them; at most its number of levels).
std::vector<std::string> mDOETextLevels(const DOEFactor& factor, UINT4 kind);
// The index of the level the value matches: |x - v| < eps |x| + eps m / 100, m the
// largest absolute level.
std::optional<size_t> mDOEMatchLevel(double x, const std::vector<double>& levels);
// The index of the level the text equals, case ignored.
std::optional<size_t> mDOEMatchTextLevel(std::string_view text, const std::vector<std::string>& levels);

// A column's numbers, and a text column's rows with trailing blanks trimmed.
std::vector<double> mDOEColumnNumbers(INT4 column);
std::vector<std::string> mDOEColumnTexts(INT4 column);
// The column rewritten whole: numeric values, or texts as wide as the widest;
// false when the work area has no room (the column then keeps its storage).
bool mDOEWriteNumbers(INT4 column, const std::vector<double>& values);
bool mDOEWriteTexts(INT4 column, const std::vector<std::string>& texts);

// A factor column's new contents (numbers, or texts for a text factor in uncoded
// units), worked out whole before any column is written.
struct DOEColumnRewrite {
  INT4 column = 0;
  bool text = false;
  std::vector<double> values;
  std::vector<std::string> texts;
};
// Writes every rewrite; false when the work area had no room for one.
bool mDOEWriteColumns(const std::vector<DOEColumnRewrite>& rewrites);
// Shows "Error modifying DOE design." unless quiet; answers 0.
MBOOL mDOEModifyRefused(bool quiet);
// Simplex centroid and simplex lattice designs: their factors are mixture components.
bool mDOEIsMixtureKind(UINT4 kind);
