// Units conversion of the design columns (see UnitsConversion.h).
#include "doe/design/UnitsConversion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "doe/design/DesignCheck.h"
#include "doe/design/DesignState.h"
#include "doe/design/FactorLevels.h"
#include "doe/design/DesignTerms.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/SystemConstants.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

using Column = DOEColumnRewrite;

// Converts in two phases: each factor column is read and converted into an in-memory rewrite, and
// a single write follows once every column has succeeded. Numeric values go through ConvertFactor
// or, in mixture designs, ConvertComponent, while text factors go through TextsToCodes or
// CodesToTexts. The value helpers report failure with an empty optional and the text helpers with
// false, which mDOEConvertUnits turns into MFALSE before anything is written. The source units are
// read from the current design's u4Units, which must therefore still hold the old units during the
// call.
MBOOL Refuse(bool quiet) { return mDOEModifyRefused(quiet); }

// One factor's value in the target units; none when it cannot be converted.
std::optional<double> ConvertFactor(const DOEDesign& d, const DOEFactor& f, double x, UINT4 target) {
  // Levels are matched by position: with levels 10 20 30 the value 20 codes to 2, and code 2 goes
  // back to 20. A value found in neither list position has no conversion.
  if (d.u4DesignKind == kDOEGeneralFactorial) {
    const std::vector<double> values = mDOENumericLevelValues(f);
    std::vector<double> numbers(values.size());
    for (size_t j = 0; j < numbers.size(); ++j) numbers[j] = static_cast<double>(j + 1);
    const auto& from = target == kDOECoded ? values : numbers;
    const auto& to = target == kDOECoded ? numbers : values;
    const auto j = mDOEMatchLevel(x, from);
    if (!j) return std::nullopt;
    return to[*j];
  }
  const double range = f.dHigh - f.dLow;
  // Equal low and high levels leave nothing to scale by, and coding would divide by zero.
  if (range == 0) return std::nullopt;
  // With levels 10 and 20, 15 codes to 1 - 2 * 5 / 10 = 0, and 0 goes back to 20 - 10 / 2 = 15.
  // Values outside the levels are extrapolated, so 25 codes to 2.
  return target == kDOECoded ? 1 - 2 * (f.dHigh - x) / range : f.dHigh + (x - 1) * range / 2;
}

// Goes through amounts, so three units need no separate formula per pair. With total 10, lower
// bound 1 and S = 3, pseudo 0.5 is the amount 7 * 0.5 + 1 = 4.5 and the proportion 0.45.
std::optional<double> ConvertComponent(const DOEDesign& d, double lower, double S, double x, UINT4 target) {
  const double T = d.dTotal;
  // T and T - S are the divisors below; both are tested whatever the target is.
  if (T == 0 || T - S == 0) return std::nullopt;
  double amount = x;
  if (d.u4Units == kDOEProportions) amount = T * x;
  if (d.u4Units == kDOEPseudo) amount = (T - S) * x + lower;
  if (target == kDOEProportions) return amount / T;
  if (target == kDOEPseudo) return (amount - lower) / (T - S);
  return amount;
}

// The codes of a text factor's column: -1 and +1 for the low and high text (a
// general full factorial: the level's number); a blank row stays missing. Every
// other text is refused with its message (none when quiet).
bool TextsToCodes(const DOEDesign& d, const DOEFactor& f, Column& c, bool quiet) {
  if (!mIsRCText(VT_COL, c.column)) return Refuse(quiet);
  const std::vector<std::string> levels = mDOETextLevels(f, d.u4DesignKind);
  const bool general = d.u4DesignKind == kDOEGeneralFactorial;
  for (const std::string& row : mDOEColumnTexts(c.column)) {
    if (row.empty()) {
      c.values.push_back(mGetConstsXMiss());
      continue;
    }
    const auto j = mDOEMatchTextLevel(row, levels);
    // The comma makes the result false either way; the message is shown only when quiet is false.
    if (!j) return quiet || mDOEShowCorrupted(IDS_DOE_BAD_TEXT_LEVEL, c.column, row), false;
    // The match is a zero-based index, so the third level of a general factorial becomes 3.
    c.values.push_back(general ? static_cast<double>(*j + 1) : *j == 0 ? -1.0 : 1.0);
  }
  return true;
}

// The texts of a text factor's coded column: code -1 the low text, +1 the high
// text (a general full factorial: the text of level number code); a missing value
// becomes a blank row. Any other code is refused.
bool CodesToTexts(const DOEDesign& d, const DOEFactor& f, Column& c, bool quiet) {
  if (mIsRCText(VT_COL, c.column)) return Refuse(quiet);
  const std::vector<std::string> levels = mDOETextLevels(f, d.u4DesignKind);
  const bool general = d.u4DesignKind == kDOEGeneralFactorial;
  const double missing = mGetConstsXMiss();
  c.text = true;
  for (double x : mDOEColumnNumbers(c.column)) {
    if (x == missing) {
      c.texts.emplace_back();
      continue;
    }
    const long code = static_cast<long>(x);
    // Index -1 stands for no such level, and a general factorial's code 0 lands there too, so the
    // range test below catches both.
    const long index = general ? code - 1 : code == -1 ? 0 : code == 1 ? 1 : -1;
    if (index < 0 || index >= static_cast<long>(levels.size()))
      return quiet || mDOEShowCorrupted(IDS_DOE_BAD_LEVEL, c.column, std::to_string(code)), false;
    c.texts.push_back(levels[static_cast<size_t>(index)]);
  }
  return true;
}


}  // namespace

MBOOL mDOEConvertUnits(DOEHolder& holder, UINT4 target, bool quiet) {
  DOEDesign& d = mDOECurrentDesign();
  if (d.u4Units == target) return MTRUE;
  const bool mixture = mDOEIsMixtureKind(d.u4DesignKind);
  // These range tests rely on the numeric order of the unit constants. Mixture designs convert
  // only among their three units and other designs only between coded and uncoded; a mix of the
  // two groups is refused.
  const bool mixtureUnits = target >= kDOEAmounts && target <= kDOEPseudo && d.u4Units >= kDOEAmounts && d.u4Units <= kDOEPseudo;
  const bool twoUnits = target <= kDOECoded && d.u4Units <= kDOECoded;
  if (mixture ? !mixtureUnits : !twoUnits) return Refuse(quiet);
  const double missing = mGetConstsXMiss();
  double S = 0;
  // The sum of the lower bounds is needed before the first component is converted; only mixture
  // designs use it.
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) S += d.aFactor[i].dLow;
  std::vector<Column> columns;
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) {
    const DOEFactor& f = d.aFactor[i];
    Column c;
    c.column = mDOEFactorColumn(holder, i + 1);
    if (!mRCExists(VT_COL, c.column)) return Refuse(quiet);
    if (f.u4LevelType == 1 && !mixture) {
      // The helper has already given its message, so a plain MFALSE avoids a second one.
      if (!(target == kDOECoded ? TextsToCodes(d, f, c, quiet) : CodesToTexts(d, f, c, quiet))) return MFALSE;
      columns.push_back(std::move(c));
      continue;
    }
    if (mIsRCText(VT_COL, c.column)) return Refuse(quiet);
    for (double x : mDOEColumnNumbers(c.column)) {
      std::optional<double> y = x;
      // The missing-value marker bypasses the formulas, which would otherwise scale it into an
      // ordinary number.
      if (x != missing) y = mixture ? ConvertComponent(d, f.dLow, S, x, target) : ConvertFactor(d, f, x, target);
      if (!y) return Refuse(quiet);
      c.values.push_back(*y);
    }
    columns.push_back(std::move(c));
  }
  if (!mDOEWriteColumns(columns)) return Refuse(quiet);
  // Mixture designs keep this field because it adds runs there: a three-component lattice of
  // degree 2 grows from 6 to 10.
  if (!mixture) d.bInscribeAugment = 0;
  return MTRUE;
}
