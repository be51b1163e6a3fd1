// Significance of factorial effects (see EffectsSignificance.h).
#include "doe/compute/EffectsSignificance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kernels/Quantiles.h"
#include "qvxconsts.h"
#include "stats/tables/MedianIndex.h"

namespace {

// The single-precision literals are widened, not rounded again: 0.05F is about 0.0500000007, so
// writing 0.05 instead would shift the ranges slightly.
constexpr double kWiden = static_cast<double>(0.05F);
constexpr double kValueRoom = 1.0 + static_cast<double>(0.025F);
constexpr double kShownBars = static_cast<double>(29.4F);
constexpr double kHalf = static_cast<double>(0.5F);

// lo - 0.05 (hi - lo), then hi + 0.05 (hi - new lo).
void Widen(double& lo, double& hi) {
  lo -= kWiden * (hi - lo);
  // The second step uses the lower end already moved, so the widening is not symmetric: 0 .. 10
  // becomes -0.5 .. 10.525.
  hi += kWiden * (hi - lo);
}

// A range of width 0 (every effect equal to 0) is widened to at least -1 .. 1.
void AtLeastUnit(double& lo, double& hi) {
  if (hi > lo) return;
  lo = std::min(lo, -1.0);
  hi = std::max(hi, 1.0);
}

}  // namespace

LenthMargin mLenthMargin(const std::vector<double>& effects, double alpha) {
  LenthMargin out;
  // The degrees of freedom are a third of the number of effects, cut to an integer: 8 effects give
  // 2.
  const INT4 d = static_cast<INT4>(effects.size()) / 3;
  std::vector<double> a;
  for (const double e : effects) a.push_back(std::fabs(e));
  const double s0 = 1.5 * MEDIANIX(a.data(), static_cast<INT4>(a.size()));
  std::vector<double> trimmed;
  // Large effects are left out of the second median so that they do not inflate the error
  // estimate. For {1, -2, 3, 40, 50} the first median is 3, s0 is 4.5 and the limit 11.25; the
  // median of 1, 2, 3 is 2 and the pseudo standard error 3.
  for (const double v : a)
    if (v < 2.5 * s0) trimmed.push_back(v);
  const double median = MEDIANIX(trimmed.data(), static_cast<INT4>(trimmed.size()));
  // A level outside (0, 1) has no quantile: the margin does not exist either.
  if (d == 0 || median == kMissingValue || median == 0.0 || !(alpha > 0.0 && alpha < 1.0)) {
    // PARETOREF takes me without looking at exists, so it has to be set to missing here.
    out.pse = out.me = kMissingValue;
    return out;
  }
  out.exists = true;
  out.pse = 1.5 * median;
  out.me = TQUANT(1.0 - alpha / 2.0, d) * out.pse;
  return out;
}

std::string mAlphaText(double alpha) {
  char text[32];
  std::snprintf(text, sizeof text, "%5.3f", alpha);
  std::string s(text);
  if (s.size() != 5) return s;
  // The leading zero goes, and one trailing zero with it: 0.050 becomes .05 and 0.100 becomes .10.
  return s[4] == '0' ? s.substr(1, 3) : s.substr(1);
}

EffectsPlotRanges EFFNPREF(const std::vector<double>& effects, const std::vector<double>& scores, bool standardized,
                           double alpha) {
  EffectsPlotRanges r;
  // Both vectors must hold at least one value, as the iterators are dereferenced below.
  const auto [e1, e2] = std::minmax_element(effects.begin(), effects.end());
  const auto [z1, z2] = std::minmax_element(scores.begin(), scores.end());
  r.x1 = *e1;
  r.x2 = *e2;
  r.y1 = *z1;
  r.y2 = *z2;
  r.me = kMissingValue;
  if (standardized) {
    r.x1 = std::min(r.x1, *z1);
    r.x2 = std::max(r.x2, *z2);
    // For t values the reference line is y = x over the span of the scores; the x range is
    // stretched first so that the line fits in it.
    r.lineX1 = r.lineY1 = *z1;
    r.lineX2 = r.lineY2 = *z2;
    Widen(r.x1, r.x2);
    Widen(r.y1, r.y2);
    return r;
  }
  const LenthMargin lenth = mLenthMargin(effects, alpha);
  if (!lenth.exists) {
    r.lenthMissing = true;
    r.lineX1 = r.lineX2 = r.lineY1 = r.lineY2 = kMissingValue;
    // Effects that are all 0 end in this branch, and their range would have no width.
    AtLeastUnit(r.x1, r.x2);
    Widen(r.x1, r.x2);
    Widen(r.y1, r.y2);
    return r;
  }
  const double pse = lenth.pse;
  r.x1 = std::min(r.x1, pse * *z1);
  r.x2 = std::max(r.x2, pse * *z2);
  Widen(r.x1, r.x2);
  Widen(r.y1, r.y2);
  // The line is x = pse * y, cut to the widened x range. The y ends are then computed back from
  // the cut x ends, which keeps them on the line; pse is not 0 here.
  r.lineX1 = std::clamp(pse * r.y1, r.x1, r.x2);
  r.lineX2 = std::clamp(pse * r.y2, r.x1, r.x2);
  r.lineY1 = r.lineX1 / pse;
  r.lineY2 = r.lineX2 / pse;
  r.me = lenth.me;
  return r;
}

ParetoRanges PARETOREF(const std::vector<double>& effects, bool standardized, INT4 residualDF, double alpha) {
  ParetoRanges r;
  const double n = static_cast<double>(effects.size());
  // Bars stand at 1 to n: 40 effects give 10.6 .. 40.5, showing bars 11 to 40, and 10 effects give
  // 0.5 .. 10.5.
  r.categoryLow = std::max(n - kShownBars, kHalf);
  r.categoryHigh = n + kHalf;
  double largest = 0.0;
  for (const double e : effects) largest = std::max(largest, std::fabs(e));
  r.valueHigh = largest > 0.0 ? kValueRoom * largest : 1.0;
  if (standardized) {
    r.reference = residualDF > 0 && alpha > 0.0 && alpha < 1.0 ? TQUANT(1.0 - alpha / 2.0, residualDF) : kMissingValue;
  } else {
    const LenthMargin lenth = mLenthMargin(effects, alpha);
    r.lenthMissing = !lenth.exists;
    r.reference = lenth.me;
  }
  // The missing value is tested separately so that it is not compared with the axis end as if it
  // were a real reference.
  r.drawReference = r.reference != kMissingValue && r.valueHigh >= r.reference;
  return r;
}
