// The per-row diagnostics of the factorial analysis (see FactorialUnusual.h).
#include "doe/compute/FactorialUnusual.h"

#include <algorithm>
#include <cmath>

#include "qvxconsts.h"

namespace {

// Computes each row's diagnostics from the coefficients and the packed factor R, without inverting
// X'X. The residual comes first, then a triangular solve gives the leverage, and both are scaled
// by s. The vector z is scratch that every row overwrites. A standardized residual that cannot be
// formed stays missing, and so do the three values built on it.
constexpr double kSmall = static_cast<double>(1.0e-12f);        // 9.999999960041972e-13
constexpr double kHighLeverage = static_cast<double>(0.999f);   // 0.9990000128746033
constexpr double kTiny = 1.0e-12;
constexpr double kLarge = 10000.0;

}  // namespace

bool FFACUNUSUAL(const UnusualInput& in, std::vector<UnusualRow>& rows, const std::function<void(std::string_view)>& error) {
  const INT4 n = static_cast<INT4>(in.y.size());
  const INT4 p = static_cast<INT4>(in.b.size());
  const double s = in.residualDF != 0 ? std::sqrt(in.residualSS / in.residualDF) : 0.0;
  const INT4 used = n - in.left;
  // With p = 4 and 16 rows used the limit is 12/16 = 0.75; with p = 8 the ratio 1.5 is capped at
  // 0.99.
  const double hlim = used > p ? std::min(3.0 * p / used, 0.99) : 0.0;
  const double df = used - p;
  const double tol = df * kTiny * 100;
  rows.clear();
  rows.reserve(static_cast<size_t>(n));
  std::vector<double> z(static_cast<size_t>(p));
  for (INT4 i = 0; i < n; ++i) {
    UnusualRow row{kMissingValue, kMissingValue, kMissingValue, kMissingValue,
                   kMissingValue, kMissingValue, kMissingValue, kMissingValue};
    const double y = in.y[static_cast<size_t>(i)];
    if (y == kMissingValue) {
      rows.push_back(row);
      continue;
    }
    const std::vector<double>& x = (*in.X)[static_cast<size_t>(i)];
    double fit = 0.0;
    for (INT4 j = 0; j < p; ++j) fit += x[static_cast<size_t>(j)] * in.b[static_cast<size_t>(j)];
    const double e = y - fit;
    // Leverage: R'z = x by forward substitution, h = z'z (z(k) set before it is read).
    double h = 0.0;
    for (INT4 k = 1; k <= p; ++k) {
      // Column k starts at k(k-1)/2 with its diagonal last: for k = 3, offset 3 and the diagonal
      // at index 5.
      const double* col = in.R.data() + static_cast<size_t>(k) * (k - 1) / 2;
      if (std::fabs(col[k - 1]) < kTiny) {
        error("Calculation impossible.");
        return false;
      }
      double sum = x[static_cast<size_t>(k - 1)];
      for (INT4 j = 1; j < k; ++j) sum -= col[j - 1] * z[static_cast<size_t>(j - 1)];
      z[static_cast<size_t>(k - 1)] = sum / col[k - 1];
      h += z[static_cast<size_t>(k - 1)] * z[static_cast<size_t>(k - 1)];
    }
    h = std::max(h, 0.0);
    row.fit = fit;
    row.residual = e;
    row.leverage = s > kSmall ? h : kMissingValue;
    row.stdevFit = std::sqrt(h) * s;
    double v = s * s - row.stdevFit * row.stdevFit;
    // Rounding can leave v at or below zero when h is near 1. Zero makes sres missing, which also
    // skips the divisions by 1 - h below.
    if (!(v > s * s * kSmall)) v = 0.0;
    const double sdE = std::sqrt(v) < kSmall ? kMissingValue : std::sqrt(v);
    row.sres = sdE == kMissingValue ? kMissingValue : e / sdE;
    const double sign = e >= 0 ? 1.0 : -1.0;
    row.rFlag = row.sres != kMissingValue && std::fabs(row.sres) > 2.0;
    row.xFlag = row.leverage != kMissingValue && row.leverage > hlim;
    if (row.sres != kMissingValue) {
      const double r2 = row.sres * row.sres;
      const double cook = h / (1 - h) / p * r2;
      // r2 must stay clear of df, because df - r2 is a divisor. With df = 8 and sres = 2, tres is
      // 2 * sqrt(7/4), about 2.65.
      if (df - tol > r2 && h < kHighLeverage) {
        row.tres = row.sres * std::sqrt(std::max((df - 1) / (df - r2), 0.0));
        row.cook = cook;
        row.dfits = std::sqrt(h / (1 - h)) * row.tres;
      } else {
        row.tres = row.dfits = sign * kLarge;
        row.cook = h >= kHighLeverage ? kLarge : cook;
      }
    }
    rows.push_back(row);
  }
  return true;
}
