// ARIMA forecasts (see Arima.h): the generalized AR operator (the AR terms times
// the differences) and the MA operator, the forecasts from an origin in the units
// of the undifferenced series, 95 percent limits from the psi weights, and their
// table.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "interp/NumberFormat.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/quality/Arima.h"
#include "stats/quality/TimeSeriesSupport.h"

using namespace tseries;

namespace {

// Both operators are held in arrays of this degree plus one, so the degrees are checked before
// they are filled.
constexpr INT4 kMostDegree = 150;
constexpr double kConfidence = 0.95;

// The smallest and largest values that are not missing; 0 and 0 when none is.
void ARRMINMAX(const std::vector<double>& values, double& smallest, double& largest) {
  bool any = false;
  smallest = largest = 0.0;
  for (const double v : values) {
    if (mIsMissingValue(v)) continue;
    smallest = any ? std::min(smallest, v) : v;
    largest = any ? std::max(largest, v) : v;
    any = true;
  }
}

}  // namespace

// Multiplies the operator by 1 - B^k and raises its degree g by k; pi must have room for g + k + 1
// values. With pi = (-1, 0.5), g = 1 and k = 1 the result is (-1, 1.5, -0.5), that is 1.5 times
// the last value less 0.5 times the one before.
void POLYDIFF(std::vector<double>& pi, INT4 k, INT4& g) {
  // The products need the old coefficients at lower lags, which would already be overwritten if
  // the work were done in place.
  std::vector<double> next(pi);
  for (INT4 j = k; j <= g + k; ++j)
    next[static_cast<size_t>(j)] =
        (j <= g ? pi[static_cast<size_t>(j)] : 0.0) - pi[static_cast<size_t>(j - k)];
  pi.swap(next);
  g += k;
}

bool ARIMAFCPOLY(const ArimaOptions& o, const ArimaModel& m, std::vector<double>& pi, std::vector<double>& theta,
                 INT4& g, INT4& h) {
  // One AR term with one regular and one seasonal difference of length 12 gives a degree of 1 + 1
  // + 12 = 14.
  g = m.arDegree + o.d + o.D * o.S;
  h = m.maDegree;
  if (g > kMostDegree || h > kMostDegree) return false;
  pi.assign(kMostDegree + 1, 0.0);
  theta.assign(kMostDegree + 1, 0.0);
  // Added rather than assigned, so that terms falling on the same lag combine.
  for (size_t k = 0; k < m.ar.size(); ++k) pi[static_cast<size_t>(m.ar[k].lag)] += m.arCoef[k];
  for (size_t k = 0; k < m.ma.size(); ++k) theta[static_cast<size_t>(m.ma[k].lag)] += m.maCoef[k];
  // With pi(0) = -1 the operator is -(1 - sum pi(j) B^j); each difference
  // multiplies it by 1 - B^k.
  pi[0] = -1.0;
  INT4 degree = m.arDegree;
  for (INT4 k = 0; k < o.D; ++k) POLYDIFF(pi, o.S, degree);
  for (INT4 k = 0; k < o.d; ++k) POLYDIFF(pi, 1, degree);
  return true;
}

// The standard normal quantile by a rational approximation in the smaller tail, with the sign
// restored at the end; 0.975 gives about 1.960.
double NORMQUANT(double p) {
  if (p >= 1.0) return 1e35;
  if (p <= 0.0) return -1e35;
  const double q = p < 0.5 ? p : 1.0 - p;
  const double t = std::sqrt(std::log(1.0 / (q * q)));
  const double x = t - (2.515517f + 0.802853f * t + 0.010328f * t * t) /
                           (1.0 + 1.432788f * t + 0.189269f * t * t + 0.001308f * t * t * t);
  return p > 0.5 ? x : -x;
}

void ARIMAFCAST(const ArimaModel& m, const double* x, const ArimaResults& r, const std::vector<double>& pi,
                const std::vector<double>& theta, INT4 g, INT4 h, ArimaForecasts& f) {
  const INT4 nf = m.nf;
  const INT4 t0 = m.origin - m.offset;
  const INT4 lost = m.n - m.nw;  // d + D S: the working value t is series time t + lost
  // The argument is 1 - 0.05 / 2 = 0.975, for two-sided limits.
  const double z = NORMQUANT(1.0 + (1.0 - kConfidence) * -0.5);
  f.psi.assign(static_cast<size_t>(nf) + 1, 0.0);
  f.psi[0] = 1.0;
  for (INT4 j = 1; j <= nf; ++j) {
    // The psi weights come from the recursion psi(j) = sum pi(i) psi(j - i) - theta(j). With pi =
    // (-1, 1.5, -0.5) and no MA terms they run 1, 1.5, 1.75.
    double v = j <= h ? -theta[static_cast<size_t>(j)] : 0.0;
    for (INT4 i = 1; i <= std::min(j, g); ++i) v += pi[static_cast<size_t>(i)] * f.psi[static_cast<size_t>(j - i)];
    f.psi[static_cast<size_t>(j)] = v;
  }
  f.forecast.assign(static_cast<size_t>(nf), 0.0);
  // Values up to the origin are observed and later ones are earlier forecasts, so the loop below
  // has to go forward in k.
  const auto X = [&](INT4 s) { return s <= t0 ? x[s - 1] : f.forecast[static_cast<size_t>(s - t0 - 1)]; };
  // Errors after the origin are not yet known and take their expected value, zero, even when the
  // series goes on beyond the origin.
  const auto R = [&](INT4 s) { return s <= t0 ? m.e[static_cast<size_t>(s - lost + kBackPlaces)] : 0.0; };
  for (INT4 k = 1; k <= nf; ++k) {
    const INT4 t = t0 + k;
    double v = r.constant;
    for (INT4 i = 1; i <= g; ++i) v += pi[static_cast<size_t>(i)] * X(t - i);
    for (INT4 i = 1; i <= h; ++i) v -= theta[static_cast<size_t>(i)] * R(t - i);
    f.forecast[static_cast<size_t>(k - 1)] = v;
  }
  f.lower.assign(static_cast<size_t>(nf), 0.0);
  f.upper.assign(static_cast<size_t>(nf), 0.0);
  f.actual.assign(static_cast<size_t>(nf), kMissingValue);
  // The variance at step k is MS times the sum of the squared psi weights 0 to k - 1, so each
  // weight is added after its limits are formed. With MS = 4 and psi(1) = 1.5 the variances are 4
  // and 13, the half widths about 3.92 and 7.07.
  double V = r.MS;
  for (INT4 k = 1; k <= nf; ++k) {
    const double half = z * std::sqrt(V);
    f.lower[static_cast<size_t>(k - 1)] = f.forecast[static_cast<size_t>(k - 1)] - half;
    f.upper[static_cast<size_t>(k - 1)] = f.forecast[static_cast<size_t>(k - 1)] + half;
    // Actual values exist only when the origin lies before the end of the series; the other
    // periods stay missing.
    if (t0 + k <= m.n) f.actual[static_cast<size_t>(k - 1)] = x[t0 + k - 1];
    V = std::max(V + r.MS * f.psi[static_cast<size_t>(k)] * f.psi[static_cast<size_t>(k)], 0.0);
  }
  // Done after the recursion, so that later forecasts are built on the unadjusted values.
  for (std::vector<double>* v : {&f.forecast, &f.lower, &f.upper, &f.actual})
    for (double& value : *v) value = PRINTABLE(value);
  f.made = true;
}

void ARIMAFORE(const ArimaOptions& o, const ArimaModel& m, const ArimaForecasts& f) {
  const INT4 nf = m.nf;
  double lowest = 0.0, highest = 0.0, unused = 0.0;
  ARRMINMAX(f.lower, lowest, unused);
  ARRMINMAX(f.upper, unused, highest);
  INT4 before = 0, d = 0;
  // One number of decimals serves the whole table, chosen from the limit that is largest in size:
  // limits from -250 to 30 are laid out for 250.
  OUTDIGITS(std::max(-lowest, highest), 6, before, d);
  // The table takes nf rows and four lines of heading, the blank one included.
  OUTPAGE(nf + 4);
  OUTLINE();
  mPutText("Forecasts from period ");
  OUTINT(m.origin, 0);
  OUTLINE();
  OUTSKIP(27);
  // The small addition keeps the conversion to an integer from cutting a product just under 95
  // down to 94.
  OUTINT(static_cast<INT4>(kConfidence * 100.0 + 0.01), 4);
  mPutText(" Percent Limits");
  OUTLINE();
  mPutText("Period      Forecast        Lower        Upper       Actual");
  OUTLINE();
  for (INT4 k = 1; k <= nf; ++k) {
    const size_t i = static_cast<size_t>(k - 1);
    OUTINT(m.origin + k, 4);
    OUTSKIP(3);
    OUTREAL(f.forecast[i], 13, d);
    OUTREAL(f.lower[i], 13, d);
    OUTREAL(f.upper[i], 13, d);
    if (m.origin + k <= m.offset + m.n) OUTREAL(f.actual[i], 13, d);
    OUTLINE();
  }
  if (o.brief >= 5) {
    OUTLINE();
    mPutText("Psi coefficients");
    OUTLINE();
    for (INT4 k = 1; k <= nf; ++k) {
      OUTREAL(PRINTABLE(f.psi[static_cast<size_t>(k)]), 8, 3);
      if (k % 8 == 0 || k == nf) OUTLINE();
    }
  }
}
