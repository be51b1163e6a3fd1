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
#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/SystemConstants.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr double kEps = 1.0E-12;
constexpr UINT4 kBoxExclamation = 0x30;

struct Column {
  INT4 number = 0;
  std::vector<double> values;
};

bool IsMixture(UINT4 kind) { return kind == kDOESimplexCentroid || kind == kDOESimplexLattice; }

// The numbers of a general factorial factor's level-values text.
std::vector<double> LevelValues(const DOEFactor& f) {
  std::vector<double> values;
  const char* p = f.szHigh;
  const char* end = f.szHigh + strnlen(f.szHigh, sizeof f.szHigh);
  while (p < end) {
    char* next = nullptr;
    const double v = strtod(p, &next);
    if (next == p) {
      ++p;
      continue;
    }
    values.push_back(v);
    p = next;
  }
  return values;
}

// The index of the level the value matches within the tolerance, or none.
std::optional<size_t> MatchLevel(double x, const std::vector<double>& levels) {
  double largest = 0;
  for (double v : levels) largest = std::max(largest, std::fabs(v));
  for (size_t j = 0; j < levels.size(); ++j)
    if (std::fabs(x - levels[j]) < kEps * std::fabs(x) + kEps * largest * 0.01) return j;
  return std::nullopt;
}

// One factor's value in the target units; none when it cannot be converted.
std::optional<double> ConvertFactor(const DOEDesign& d, const DOEFactor& f, double x, UINT4 target) {
  if (d.u4DesignKind == kDOEGeneralFactorial) {
    std::vector<double> values = LevelValues(f);
    values.resize(std::min<size_t>(values.size(), f.u4Levels));
    std::vector<double> numbers(values.size());
    for (size_t j = 0; j < numbers.size(); ++j) numbers[j] = static_cast<double>(j + 1);
    const auto& from = target == kDOECoded ? values : numbers;
    const auto& to = target == kDOECoded ? numbers : values;
    const auto j = MatchLevel(x, from);
    if (!j) return std::nullopt;
    return to[*j];
  }
  const double range = f.dHigh - f.dLow;
  if (range == 0) return std::nullopt;
  return target == kDOECoded ? 1 - 2 * (f.dHigh - x) / range : f.dHigh + (x - 1) * range / 2;
}

std::optional<double> ConvertComponent(const DOEDesign& d, double lower, double S, double x, UINT4 target) {
  const double T = d.dTotal;
  if (T == 0 || T - S == 0) return std::nullopt;
  double amount = x;
  if (d.u4Units == kDOEProportions) amount = T * x;
  if (d.u4Units == kDOEPseudo) amount = (T - S) * x + lower;
  if (target == kDOEProportions) return amount / T;
  if (target == kDOEPseudo) return (amount - lower) / (T - S);
  return amount;
}

MBOOL Refuse(bool quiet) {
  if (!quiet) mMessageBox(mProgramString(IDS_DOE_MODIFY_ERROR), mProgramTitle(), kBoxExclamation);
  return MFALSE;
}

}  // namespace

MBOOL mDOEConvertUnits(DOEHolder& holder, UINT4 target, bool quiet) {
  DOEDesign& d = mDOECurrentDesign();
  if (d.u4Units == target) return MTRUE;
  const bool mixture = IsMixture(d.u4DesignKind);
  const bool mixtureUnits = target >= kDOEAmounts && target <= kDOEPseudo && d.u4Units >= kDOEAmounts && d.u4Units <= kDOEPseudo;
  const bool twoUnits = target <= kDOECoded && d.u4Units <= kDOECoded;
  if (mixture ? !mixtureUnits : !twoUnits) return Refuse(quiet);
  const double missing = mGetConstsXMiss();
  double S = 0;
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) S += d.aFactor[i].dLow;
  WorkArea& work = mWorkArea();
  std::vector<Column> columns;
  for (UINT2 i = 0; i < d.FactorEntries(); ++i) {
    const DOEFactor& f = d.aFactor[i];
    Column c;
    c.number = mDOEFactorColumn(holder, i + 1);
    if (f.u4LevelType == 1 || mIsRCText(VT_COL, c.number) || !mRCExists(VT_COL, c.number)) return Refuse(quiet);
    const INT4 start = mGetRCAddress(VT_COL, c.number);
    for (INT4 r = 1; r <= mGetRCRowCt(VT_COL, c.number); ++r) {
      const double x = work.Word(start + r);
      std::optional<double> y = x;
      if (x != missing) y = mixture ? ConvertComponent(d, f.dLow, S, x, target) : ConvertFactor(d, f, x, target);
      if (!y) return Refuse(quiet);
      c.values.push_back(*y);
    }
    columns.push_back(std::move(c));
  }
  for (const Column& c : columns) {
    const INT4 start = mGetRCAddress(VT_COL, c.number);
    for (size_t r = 0; r < c.values.size(); ++r) work.SetWord(start + static_cast<INT4>(r) + 1, c.values[r]);
  }
  if (!mixture) d.bInscribeAugment = 0;
  return MTRUE;
}
