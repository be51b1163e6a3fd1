// The printed results of an ARIMA estimation (see Arima.h): the back forecasts,
// the final estimates with their standard errors, the constant and mean, the
// differencing and observation counts, the residual sums of squares, the modified
// Box-Pierce (Ljung-Box) statistics and the correlation matrix of the estimates.
#include <algorithm>
#include <cmath>

#include "interp/InterpreterAccess.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/NumberFields.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "stats/quality/Arima.h"
#include "stats/quality/TimeSeriesSupport.h"

using namespace tseries;

namespace {

// Equals the last of the four lags in the Ljung-Box table.
constexpr INT4 kMostBoxLags = 48;

double& At(std::vector<double>& matrix, INT4 i, INT4 j) { return matrix[static_cast<size_t>(j * kCrossDim + i)]; }

INT4 Decimals(double x, INT4 digits) {
  INT4 before = 0, after = 0;
  OUTDIGITS(x, digits, before, after);
  return after;
}

// Values with their lags: "Lag", the first and last label, and up to k values a line.
void ARIMASERIESPRT(const double* values, INT4 count, INT4 labelOffset) {
  // An output width of 80 gives (80 - 19) / 9 = 6 values a line, and a very narrow one still gets
  // 1.
  const INT4 perLine = std::max((GETOWID() - 19) / 9, 1);
  for (INT4 i = 1; i <= count; i += perLine) {
    const INT4 last = std::min(i + perLine - 1, count);
    mPutText("Lag");
    OUTINT(i + labelOffset, 5);
    mPutText(" -");
    OUTINT(last + labelOffset, 5);
    OUTSKIP(3);
    for (INT4 k = i; k <= last; ++k) OUTREAL(PRINTABLE(values[k - 1]), 8, 3);
    OUTLINE();
  }
}

void BackForecasts(const ArimaOptions& o, const ArimaModel& m) {
  if (m.notDyingOut) {
    OUTLINE();
    mPutLine("* WARNING * Back forecasts not dying out rapidly");
    OUTLINE();
  }
  const bool shown = o.brief >= 4 || ((o.brief == 2 || o.brief == 3) && m.notDyingOut);
  // F beyond kBackPlaces means that there are no back forecasts, and count would be zero or less.
  if (m.F > kBackPlaces || !shown) return;
  const INT4 count = kBackPlaces - m.F + 1;
  std::vector<double> values(m.w.begin() + m.F, m.w.begin() + kBackPlaces + 1);
  // With a constant in the model the working series is handled about its mean, so wbar is added to
  // print the values in the units of the differenced series.
  if (m.constant)
    for (double& v : values) v += m.wbar;
  mPutLine("Back forecasts (after differencing)");
  // The labels end at lag 0, the time just before the first working value: if F is kBackPlaces -
  // 4, the five values are labelled -4 to 0.
  ARIMASERIESPRT(values.data(), count, m.F - kBackPlaces - 1);
  mPutLine("Back forecast residuals");
  ARIMASERIESPRT(m.e.data() + m.F, count, m.F - kBackPlaces - 1);
}

// The square of a t value with DF degrees of freedom follows F with 1 and DF, so the upper tail of
// T squared covers both signs. A missing T gives a missing probability.
double TwoSidedP(double T, INT4 DF) {
  if (T >= kMissingValue) return kMissingValue;
  return UPTAIL2(1, DF, T * T);
}

// Needs r.C already multiplied by MS, so that the roots of its diagonal are standard deviations.
void Estimates(const ArimaOptions& o, const ArimaModel& m, ArimaResults& r) {
  OUTPAGE(m.npar + 9);
  OUTLINE();
  mPutLine("Final Estimates of Parameters");
  mPutLine("Type          Coef       StDev         T        P");
  // The blocks must follow the order of the parameters in m.beta, because i runs on through all
  // four and picks the estimate, its lag and its variance.
  const char* types[] = {"AR ", "SAR", "MA ", "SMA"};
  const INT4 counts[] = {o.p, o.P, o.q, o.Q};
  INT4 i = 0;
  for (int block = 0; block < 4; ++block)
    for (INT4 k = 0; k < counts[block]; ++k, ++i) {
      const double sd = std::sqrt(std::max(At(r.C, i, i), 0.0));
      const double b = m.beta[static_cast<size_t>(i)];
      const double T = sd > 0.0 ? PRINTABLE(b / sd) : kMissingValue;
      mPutText(types[block]);
      OUTINT(m.lags[static_cast<size_t>(i)], 3);
      OUTREAL(PRINTABLE(b), 12, 4);
      OUTREAL(PRINTABLE(sd), 12, 4);
      OUTREAL(T, 10, 2);
      OUTREAL(TwoSidedP(T, r.DF), 9, 3);
      OUTLINE();
    }
  if (!m.constant) return;
  const double mu = m.beta.back() + m.wbar;
  const double se = std::sqrt(std::max(At(r.C, m.npar - 1, m.npar - 1), 0.0));
  // The constant is the mean times a factor formed from the AR terms, and its deviation is scaled
  // by the same ratio: a mean of 10, a constant of 4 and a deviation of 0.5 give 0.2. The T value
  // of the mean then serves for both.
  const double sdConstant = mu != 0.0 ? PRINTABLE(r.constant / mu * se) : kMissingValue;
  const double T = se > 0.0 ? PRINTABLE(mu / se) : kMissingValue;
  const INT4 dc = Decimals(std::max(sdConstant, 0.01 * r.constant), 4);
  mPutText("Constant");
  OUTREAL(PRINTABLE(r.constant), 10, dc);
  OUTREAL(sdConstant, 12, dc);
  OUTREAL(T, 10, 2);
  OUTREAL(TwoSidedP(T, r.DF), 9, 3);
  OUTLINE();
  // After differencing, mu is the mean of the differences and not of the series, so no mean line
  // is printed.
  if (o.d + o.D != 0) return;
  const INT4 dm = Decimals(std::max(se, 0.01 * mu), 4);
  mPutText("Mean   ");
  OUTREAL(PRINTABLE(mu), 11, dm);
  OUTREAL(PRINTABLE(se), 12, dm);
  OUTLINE();
}

void Counts(const ArimaOptions& o, const ArimaModel& m, const ArimaResults& r) {
  OUTLINE();
  OUTPAGE(4);
  if (o.d + o.D > 0) {
    mPutText("Differencing: ");
    OUTINT(o.d, 0);
    mPutText(" regular");
    if (o.D == 0) {
      mPutText(" difference");
      if (o.d > 1) mPutText("s");
    } else {
      mPutText(", ");
      OUTINT(o.D, 0);
      mPutText(" seasonal of order ");
      OUTINT(o.S, 0);
    }
    OUTLINE();
  }
  mPutText("Number of observations:  ");
  if (o.d + o.D == 0) {
    OUTINT(m.n, 0);
  } else {
    mPutText("Original series ");
    OUTINT(m.n, 0);
    mPutText(", after differencing ");
    OUTINT(m.nw, 0);
  }
  OUTLINE();
  INT4 before = 0, after = 0;
  OUTDIGITS(r.SS, 6, before, after);
  // MS is printed with the width and decimals chosen for SS, which keeps the two figures
  // comparable.
  const INT4 width = before + after + 2;
  mPutText("Residuals:    SS = ");
  OUTREAL(PRINTABLE(r.SS), width, after);
  mPutText("  (backforecasts excluded)");
  OUTLINE();
  mPutText("              MS =");
  OUTREAL(PRINTABLE(r.MS), width, after);
  mPutText("  DF = ");
  OUTINT(r.DF, 0);
  OUTLINE();
}

void LjungBox(const ArimaModel& m) {
  const INT4 nw = m.nw;
  const double* e = m.e.data() + kBackPlaces;  // e[t] is working residual t
  double mean = 0.0;
  for (INT4 t = 1; t <= nw; ++t) mean += e[t];
  mean /= nw;
  double S0 = 0.0;
  for (INT4 t = 1; t <= nw; ++t) S0 += (e[t] - mean) * (e[t] - mean);
  // A constant residual series has no correlations, and S0 is the divisor below.
  if (S0 == 0.0) return mPutLine(" * Residuals all zero");
  const INT4 lags = std::min(nw, kMostBoxLags);
  std::vector<double> r(static_cast<size_t>(kMostBoxLags) + 1, 0.0);
  for (INT4 k = 1; k <= lags; ++k) {
    double sum = 0.0;
    for (INT4 t = 1; t <= nw - k; ++t) sum += (e[t + k] - mean) * (e[t] - mean);
    r[static_cast<size_t>(k)] = sum / S0;
  }
  OUTLINE();
  mPutLine("Modified Box-Pierce (Ljung-Box) Chi-Square statistic");
  mPutText("Lag");
  OUTTAB(19);
  mPutLine("12        24        36        48");
  double Q[4], p[4];
  INT4 DF[4];
  for (INT4 i = 0; i < 4; ++i) {
    const INT4 L = 12 * (i + 1);
    Q[i] = p[i] = kMissingValue;
    DF[i] = 0;
    // A lag is left missing when the parameters use up its degrees of freedom or the series is too
    // short for it, which also keeps nw - k positive. With nw = 40 and 3 parameters, lags 12, 24
    // and 36 have 9, 21 and 33 degrees of freedom and lag 48 is missing.
    if (L - m.npar <= 0 || L >= nw) continue;
    double sum = 0.0;
    for (INT4 k = 1; k <= L; ++k) sum += r[static_cast<size_t>(k)] * r[static_cast<size_t>(k)] / (nw - k);
    // The statistic is nw (nw + 2) times the sum of r(k) squared / (nw - k), over lags 1 to L.
    Q[i] = PRINTABLE(static_cast<double>(nw) * (nw + 2) * sum);
    DF[i] = L - m.npar;
    p[i] = UPTAIL1(DF[i], Q[i]);
  }
  mPutText("Chi-Square");
  for (INT4 i = 0; i < 4; ++i) OUTREAL(Q[i], 10, 1);
  OUTLINE();
  mPutText("DF");
  OUTSKIP(8);
  for (INT4 i = 0; i < 4; ++i) DF[i] > 0 ? OUTINT(DF[i], 10) : OUTREAL(kMissingValue, 10, 0);
  OUTLINE();
  mPutText("P-Value");
  OUTSKIP(3);
  for (INT4 i = 0; i < 4; ++i) OUTREAL(p[i], 10, 3);
  OUTLINE();
}

// Prints the lower triangle without its diagonal, so columns run from 1 to npar - 1 and rows from
// 2 to npar, with a line break after nine values. The factor MS in r.C cancels in each
// correlation.
void Correlations(const ArimaModel& m, ArimaResults& r) {
  OUTLINE();
  mPutLine("Correlation matrix of the estimated parameters");
  OUTSKIP(3);
  for (INT4 j = 1; j < m.npar; ++j) {
    OUTINT(j, 8);
    if (j % 9 == 0 && j < m.npar - 1) OUTLINE();
  }
  OUTLINE();
  for (INT4 i = 2; i <= m.npar; ++i) {
    OUTINT(i, 3);
    for (INT4 j = 1; j < i; ++j) {
      const double scale = std::sqrt(std::max(At(r.C, i - 1, i - 1) * At(r.C, j - 1, j - 1), 0.0));
      OUTREAL(scale > 0.0 ? PRINTABLE(At(r.C, i - 1, j - 1) / scale) : kMissingValue, 8, 3);
      if (j % 9 == 0 && j < i - 1) OUTLINE();
    }
    OUTLINE();
  }
}

}  // namespace

void ARIMAOUT(const ArimaOptions& o, const ArimaModel& m, ArimaResults& r, WorkArea&) {
  BackForecasts(o, m);
  // Turns the inverse cross products into the covariance matrix, in the caller's r. It has to come
  // before Estimates and may be done only once for a given r, or the standard deviations would be
  // scaled twice.
  for (double& c : r.C) c *= r.MS;
  Estimates(o, m, r);
  Counts(o, m, r);
  LjungBox(m);
  // A single parameter has no correlations to show.
  if (o.brief >= 3 && m.npar > 1) Correlations(m, r);
}
