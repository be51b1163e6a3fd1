// The fitted value, residual, standardized residual and leverage of every row of
// a general linear model fit, and the table of its unusual observations.
#include "stats/glm/GlmUnusual.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/NumberFields.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "stats/glm/GlmTables.h"

namespace {

// Only the missing code itself: a computed statistic above it (a huge standardized
// residual, say) is still a number.
bool IsMissingCode(double v) { return v == kMissingValue; }

}  // namespace

// Builds fresh work storage on every call, so a loop over rows should hold one GlmRowWork and use
// the other overload, as GLMUNUSUAL does.
GlmRowFit GLMROWFIT(const GlmRun& run, const GlmData& data, INT4 k, INT4 row) {
  GlmRowWork work;
  return GLMROWFIT(run, data, k, row, work);
}

GlmRowFit GLMROWFIT(const GlmRun& run, const GlmData& data, INT4 k, INT4 row, GlmRowWork& work) {
  GlmRowFit f;
  const size_t r = static_cast<size_t>(row);
  if (!run.used[r]) return f;
  std::vector<double>& x = work.full;
  GLMXROW(run, data, row, true, x, work.y, work.centres, GlmRowCoding{}, work);
  f.weight = run.weighted ? data.weights[r] : 1.0;
  const double root = std::sqrt(f.weight);
  // Takes the root weight back out of the design row, so that the fit is in the response's own
  // units and h0 below is the leverage without the weight.
  for (double& v : x) v /= root;
  const auto& b = run.coefficients[static_cast<size_t>(k)];
  f.fit = 0.0;
  for (size_t j = 0; j < x.size(); ++j) f.fit += b[j] * x[j];
  f.residual = data.responses[static_cast<size_t>(k)][r] - f.fit;
  // The root error mean square, and the response's spread it is judged against.
  const size_t T = static_cast<size_t>(run.nt);
  const double s = std::sqrt(run.sequential.ms[static_cast<size_t>(k)][T]);
  const double zero = 1e-6 * std::sqrt(run.sequential.ms[static_cast<size_t>(k)][T + 1]);
  INT4 info = 0;
  const INT4 transposed = 2, lr = run.p * (run.p + 1) / 2;
  // Solves R'z = x in place, so the squares of z sum to x'(R'R)^-1 x, the leverage. It overwrites
  // x, so the fit has to be summed before this.
  TRISOL(transposed, run.R.data(), lr, run.p, x.data(), info);
  double h0 = 0.0;
  for (double v : x) h0 += v * v;
  h0 = std::max(h0, 0.0);
  f.leverage = s <= zero ? kMissingValue : h0;
  f.sdFit = std::sqrt(h0) * s;
  // The residual's variance is s²/w less the fit's variance: s = 2, w = 1 and h0 = 0.25 give sdFit
  // 1 and variance 4 - 1 = 3. A zero weight makes it zero or negative, which the next line turns
  // to 0.
  double variance = run.weighted ? (f.weight > 0.0 ? s * s / f.weight : 0.0) - f.sdFit * f.sdFit : s * s - f.sdFit * f.sdFit;
  // Rounding can leave a tiny or negative difference when the leverage is near its limit; clearing
  // it keeps the square roots valid and leaves the standardized residual missing.
  if (variance <= s * s * 1e-12) variance = 0.0;
  const double sdResidual = std::sqrt(variance) <= zero ? kMissingValue : std::sqrt(variance);
  if (f.weight > 0.0 && !IsMissingCode(sdResidual)) f.standardized = f.residual / sdResidual;
  return f;
}

GlmDeleted GLMDELETED(const GlmRowFit& f, INT4 n, INT4 p) {
  GlmDeleted d;
  const bool leverage = !IsMissingCode(f.leverage) && !IsMissingCode(f.weight);
  if (leverage) d.hi = f.weight * f.leverage;
  // A row without a standardized residual can still return its weighted leverage in hi.
  if (IsMissingCode(f.standardized) || !leverage) return d;
  const double df = n - p, e = df * 1e-12 * 100.0;
  const double r = f.standardized, h = d.hi;
  const double hCap = static_cast<double>(0.999f);
  // The formulas need r² below df and h below 1. With n = 12, p = 2, r = 2 and h = 0.2, tres =
  // 2·sqrt(9/6) = 2.45, cook = 0.5 and dfit = 1.22.
  if (df - e > r * r && h < hCap) {
    d.tres = r * std::sqrt(std::max((df - 1.0) / (df - r * r), 0.0));
    d.cook = r * r * h / ((1.0 - h) * p);
    d.dfit = d.tres * std::sqrt(h / (1.0 - h));
  } else {
    const double sign = f.residual < 0.0 ? -1.0 : 1.0;
    d.tres = d.dfit = sign * 10000.0;
    // If only r² reached its bound, 1 - h is still well above zero and Cook's distance keeps its
    // formula.
    d.cook = h >= hCap ? 10000.0 : r * r * h / ((1.0 - h) * p);
  }
  return d;
}

void GLMUNUSUAL(const GlmRun& run, const GlmData& data, INT4 k) {
  const ModelTerms& m = run.model;
  const INT4 column = m.responses[static_cast<size_t>(k)];
  const std::string name = mGlmColumnName(column);
  INT4 digits = 0, unused = 0;
  OUTDIGITS(static_cast<double>(run.n), 6, digits, unused);
  // At least 3, the width of "Obs", so that the skip of w - 3 in the heading is never negative.
  const INT4 w = std::max(digits, 3);
  double largest = 0.0;
  // Scans every row, used or not; the decimals found here serve the response, fit, deviation and
  // residual columns alike.
  for (double v : data.responses[static_cast<size_t>(k)])
    if (!IsMissingCode(v)) largest = std::max(largest, std::fabs(v));
  INT4 before = 0, d = 0;
  OUTDIGITS(largest, 6, before, d);
  d = std::min(d, 6);
  const INT4 n = run.n - run.rowsNotUsed;
  // With p = 4 and n = 60 the cut is 0.2; with p = 10 and n = 25 the ratio 1.2 is held to 0.99.
  const double cut = n > run.p ? std::min(3.0 * run.p / n, 0.99) : 0.0;
  bool headed = false, anyR = false, anyX = false;
  GlmRowWork work;
  for (INT4 row = 0; row < run.n; ++row) {
    if (!run.used[static_cast<size_t>(row)]) continue;
    const GlmRowFit f = GLMROWFIT(run, data, k, row, work);
    const bool markR = !IsMissingCode(f.standardized) && std::fabs(f.standardized) > 2.0;
    const bool markX = !IsMissingCode(f.leverage) && !IsMissingCode(f.weight) && f.weight * f.leverage > cut;
    if (!markR && !markX) continue;
    anyR = anyR || markR;
    anyX = anyX || markX;
    // The heading waits for the first marked row, so a fit without unusual rows prints nothing.
    if (!headed) {
      OUTPAGE(5);
      mPutText("Unusual Observations for " + name);
      OUTLINE();
      OUTLINE();
      OUTSKIP(w - 3);
      mPutText("Obs  " + std::string(8 - std::min<size_t>(name.size(), 8), ' ') + name +
           "       Fit   StDev Fit  Residual   St Resid");
      OUTLINE();
      headed = true;
    }
    OUTINT(row + 1, w);
    OUTREAL(data.responses[static_cast<size_t>(k)][static_cast<size_t>(row)], 10, d);
    OUTREAL(f.fit, 10, d);
    OUTREAL(f.sdFit, 12, d);
    OUTREAL(f.residual, 10, d);
    OUTREAL(f.standardized, 10, 2);
    OUTCHAR(markR ? 'R' : ' ');
    OUTCHAR(markX ? 'X' : ' ');
    OUTLINE();
  }
  if (!headed) return;
  OUTLINE();
  if (anyR) {
    mPutText("R denotes an observation with a large standardized residual.");
    OUTLINE();
  }
  if (anyX) {
    mPutText("X denotes an observation whose X value gives it large influence.");
    OUTLINE();
  }
  OUTLINE();
}
