// Factor columns after edited levels, text value orders (see FactorRewrite.h).
#include "doe/design/FactorRewrite.h"

#include <optional>
#include <string>
#include <vector>

#include "compute/ColumnValueLists.h"
#include "compute/VariableAccess.h"
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/FactorLevels.h"
#include "worksheet/SystemConstants.h"
#include "worksheet/VariableRef.h"

namespace {

// Moves the current design's factor columns from old levels to new ones, and sets the value order
// of text factor columns. mDOERewriteFactorColumns takes the levels from the two records passed
// in, but the design kind and the choice of columns from the current design. Each column becomes
// one rewrite, through MapNumber, MapComponent or a text match, and writing starts only after the
// last column is mapped. Refusals on the way show the message through Refuse and end the call.
MBOOL Refuse() { return mDOEModifyRefused(false); }

double LowerSum(const DOEDesign& d) {
  double S = 0;
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) S += d.aFactor[i].dLow;
  return S;
}

// The factor's value under the new levels; none when it cannot be mapped.
std::optional<double> MapNumber(const DOEDesign& d, const DOEFactor& was, const DOEFactor& is, double x) {
  if (d.u4DesignKind == kDOEGeneralFactorial) {
    // Levels are paired by position. With old levels 10 20 30 and new levels 10 25 40, the value
    // 20 has index 1 and becomes 25, while 12 matches nothing and stays 12.
    const std::vector<double> from = mDOENumericLevelValues(was), to = mDOENumericLevelValues(is);
    const auto j = mDOEMatchLevel(x, from);
    return j && *j < to.size() ? to[*j] : x;  // a value that is no old level stays
  }
  // Equal old levels leave no range to scale from, and the division below would be by zero.
  if (was.dHigh == was.dLow) return std::nullopt;
  // With old levels 10 and 20 and new levels 100 and 200, 15 becomes 150. Values outside the
  // levels follow the same line, so 25 becomes 250.
  return is.dLow + (x - was.dLow) / (was.dHigh - was.dLow) * (is.dHigh - is.dLow);
}

// The component's value with its pseudo-component value kept.
std::optional<double> MapComponent(const DOEDesign& before, const DOEDesign& after, UINT2 i, double x) {
  const double T = after.dTotal;
  const double Sold = LowerSum(before), Snew = LowerSum(after);
  // The old lower bounds must leave part of the total free, because that free share is the divisor
  // below.
  if (T == 0 || 1 - Sold / T == 0) return std::nullopt;
  const double p = after.u4Units == kDOEAmounts ? x / T : x;
  // With total 1, old bounds all 0 and a new bound of 0.2 on this component only, 0.5 becomes 0.8
  // * 0.5 / 1 + 0.2 = 0.6.
  const double q = (1 - Snew / T) * (p - before.aFactor[i].dLow / T) / (1 - Sold / T) + after.aFactor[i].dLow / T;
  return after.u4Units == kDOEAmounts ? q * T : q;
}

}  // namespace

MBOOL mDOERewriteFactorColumns(DOEHolder& holder, const DOEDesign& before, const DOEDesign& after) {
  const DOEDesign& d = mDOECurrentDesign();
  const bool mixture = mDOEIsMixtureKind(d.u4DesignKind);
  const double missing = mGetConstsXMiss();
  std::vector<DOEColumnRewrite> rewrites;
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) {
    const DOEFactor& was = before.aFactor[i];
    const DOEFactor& is = after.aFactor[i];
    DOEColumnRewrite w;
    w.column = mDOEFactorColumn(holder, i + 1);
    if (!mRCExists(VT_COL, w.column)) continue;
    if (!mixture && is.u4LevelType == 1) {
      if (d.u4Units != kDOEUncoded) continue;
      if (!mIsRCText(VT_COL, w.column)) return Refuse();
      const std::vector<std::string> from = mDOETextLevels(was, d.u4DesignKind), to = mDOETextLevels(is, d.u4DesignKind);
      w.text = true;
      for (const std::string& row : mDOEColumnTexts(w.column)) {
        const auto j = mDOEMatchTextLevel(row, from);
        // A row that matches no old level keeps its text, as does one whose index is past the end
        // of the new list.
        w.texts.push_back(j && *j < to.size() ? to[*j] : row);
      }
    } else {
      if (mixture ? d.u4Units == kDOEPseudo : d.u4Units != kDOEUncoded) continue;
      if (mIsRCText(VT_COL, w.column)) return Refuse();
      for (double x : mDOEColumnNumbers(w.column)) {
        std::optional<double> y = x;
        // The missing value is an ordinary number in the column, so it must bypass the mapping or
        // it would turn into a false measurement.
        if (x != missing) y = mixture ? MapComponent(before, after, i, x) : MapNumber(d, was, is, x);
        if (!y) return Refuse();
        w.values.push_back(*y);
      }
    }
    rewrites.push_back(std::move(w));
  }
  return mDOEWriteColumns(rewrites) ? MTRUE : Refuse();
}

void mDOESetTextValueOrders(DOEHolder& holder) {
  const DOEDesign& d = mDOECurrentDesign();
  if (mDOEIsMixtureKind(d.u4DesignKind)) return;
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) {
    if (d.aFactor[i].u4LevelType != 1) continue;
    const std::vector<std::string> levels = mDOETextLevels(d.aFactor[i], d.u4DesignKind);
    std::vector<const char*> texts;
    // The pointers refer into the strings of levels, which must stay alive and unchanged until the
    // call below returns.
    for (const std::string& level : levels) texts.push_back(level.c_str());
    mSetColTextOrder(mDOEGetFirstFactorCol(holder) + i, texts.data(), static_cast<INT4>(texts.size()));
  }
}
