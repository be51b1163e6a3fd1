// The parameter estimates table, the log-likelihood line, the characteristics of
// the fitted distribution and the Weibull and exponential conversions (see
// LifeTables.h).
#include "stats/reliab/LifeTables.h"

#include <cmath>
#include <numbers>

#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/GuardedMath.h"
#include "kernels/NumberFields.h"
#include "kernels/SpecialFunctions.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

// Turns a fitted location mu and scale sigma into the numbers that are printed and stored.
// PARMTABLE writes its two rows through ParmRow, which takes the estimate and error from PARMDISP
// and the limits from PARMCI; WBLCONV makes the same Weibull and exponential conversion for
// storage, and CHARDIST derives moments and quartiles. Nothing is kept between calls. Values that
// cannot be formed are handed on as kM, the marker mWithinMissingSize tests for.
constexpr double kM = kMissingValue;

// The distributions whose row 2 shows exp(mu). The lognormals and the loglogistic also work on log
// time, but their mu and sigma are shown as fitted.
bool LogTimeScale(INT4 dist) { return dist == kLdWeibull || dist == kLdExponential; }

double Gamma(double x) { return x > 0.0 ? EXPMIS(mLnGamma(x)) : kM; }

// em sqrt(second - first^2), the spread of a distribution from its Gamma moments: a
// moment too large to be formed, or a difference below 0 (rounding), leaves it missing.
double Spread(double em, double second, double first) {
  if (!mWithinMissingSize(second) || !mWithinMissingSize(first)) return kM;
  const double v = second - first * first;
  return v >= 0.0 ? em * std::sqrt(v) : kM;
}

}  // namespace

// Errors follow the delta method: a Weibull sigma of 0.5 with error 0.05 shows shape 2 with error
// 0.05 / 0.25 = 0.2. theta needs two entries even for a one-parameter fit; se[1] is read only when
// the scale is not held.
void PARMDISP(INT4 dist, INT4 row, INT4, INT4 held, const double* theta, const double* se, double& e, double& s) {
  const double mu = theta[0], sigma = theta[1];
  const double seMu = se[0], seSigma = held == 1 ? kM : se[1];
  s = kM;
  if (LogTimeScale(dist) && row == 2) {
    e = EXPMIS(mu);
    if (mWithinMissingSize(e) && mWithinMissingSize(seMu)) s = e * seMu;
    return;
  }
  if (dist == kLdExponential) {
    e = 1.0;
    return;
  }
  if (row == 1 && dist == kLdWeibull) {
    e = 1.0 / sigma;
    if (mWithinMissingSize(seSigma)) s = seSigma / (sigma * sigma);
    return;
  }
  e = row == 1 ? mu : sigma;
  const double v = row == 1 ? seMu : seSigma;
  if (mWithinMissingSize(v)) s = v;
}

void PARMCI(INT4 dist, double zc, INT4 row, INT4 held, const double* theta, const double* se, double& lower,
            double& upper) {
  lower = upper = kM;
  const double mu = theta[0], sigma = theta[1];
  const double seMu = se[0], seSigma = held == 1 ? kM : se[1];
  if (LogTimeScale(dist) && row == 2) {
    if (!mWithinMissingSize(mu) || !mWithinMissingSize(seMu)) return;
    // Exponentiating the limits of mu keeps the limits of the scale from going negative; they are
    // not symmetric about the estimate.
    lower = EXPMIS(mu - zc * seMu);
    upper = EXPMIS(mu + zc * seMu);
    return;
  }
  if (row == 1 && dist != kLdWeibull) {
    if (!mWithinMissingSize(mu) || !mWithinMissingSize(seMu)) return;
    lower = mu - zc * seMu, upper = mu + zc * seMu;
    return;
  }
  if (!mWithinMissingSize(sigma) || !mWithinMissingSize(seSigma) || !(sigma > 0.0)) return;
  // The interval is symmetric in log sigma. Sigma 2 with error 0.2 and zc 1.96 gives f =
  // exp(0.196) = 1.217 and limits 1.64 and 2.43. The shape 1 / sigma has the same relative error,
  // so the same f serves around 0.5: 0.41 and 0.61.
  const double f = EXPMIS(zc * seSigma / sigma);
  if (!mWithinMissingSize(f)) return;
  const double base = dist == kLdWeibull ? 1.0 / sigma : sigma;
  lower = dist == kLdWeibull ? base / f : sigma / f;
  upper = base * f;
}

namespace {

void ParmRow(INT4 row, INT4 dist, double zc, INT4 n, INT4 held, const double* theta, const double* se) {
  const bool shapeFirst = LogTimeScale(dist);
  mPutText(row == 1 ? (shapeFirst ? "Shape     " : "Location  ") : "Scale     ");
  double e = 0.0, s = 0.0;
  PARMDISP(dist, row, n, held, theta, se, e, s);
  // A fixed parameter prints its value alone. The held one is sigma, which is row 1 (shape) for
  // the Weibull and row 2 otherwise.
  if ((dist == kLdExponential && row == 1) || (held == 1 && row == 2 - (dist == kLdWeibull ? 1 : 0))) {
    OUTREAL(e, 10, 1);
    OUTLINE();
    return;
  }
  INT4 before = 0, d = 0;
  // One number of decimals serves the whole row. The larger of the error and 1% of the estimate
  // sets it: 200 with error 0.5 goes by 2.
  OUTDIGITS(mWithinMissingSize(s) ? std::fmax(std::fabs(e) * 0.01, s) : std::fabs(e) * 0.01, 4, before, d);
  if (mWithinMissingSize(s) && std::fabs(s) <= 1e-12 && d > 7) d = 7;
  double lower = 0.0, upper = 0.0;
  PARMCI(dist, zc, row, held, theta, se, lower, upper);
  // exp(mu) can be missing while a limit formed from mu is not, so the limits are dropped to leave
  // no interval without its estimate.
  if (!mWithinMissingSize(e) || !mWithinMissingSize(s)) lower = upper = kM;
  OUTREAL(e, 10, d);
  for (double v : {s, lower, upper}) {
    OUTSKIP(2);
    OUTREAL(v, 10, d);
  }
  OUTLINE();
}

}  // namespace

void PARMTABLE(INT4 n, INT4 held, double confLevel, double zc, INT4 dist, const double* theta, const double* se) {
  OUTPAGE(n + 2);
  mPutText("Parameter Estimates");  // ESTHEADER
  OUTLINE();
  OUTSKIP(24);
  mPutText("Standard");
  OUTSKIP(8);
  OUTREAL(confLevel, 4, 1);
  mPutText("% Normal CI");
  OUTLINE();
  mPutText("Parameter   Estimate       Error       Lower       Upper");
  OUTLINE();
  ParmRow(1, dist, zc, n, held, theta, se);
  ParmRow(2, dist, zc, n, held, theta, se);
  OUTLINE();
}

void LOGLIKLINE(double logLik) {
  mPutText("Log-Likelihood = ");
  OUTREAL(logLik, 10, 2);
  OUTLINE();
  OUTLINE();
}

LifeCharacteristics CHARDIST(INT4 print, INT4 dist, const double* theta, INT4 n, bool tolerance) {
  const double mu = theta[0];
  const double sigma = n >= 2 ? theta[1] : 1.0;
  const double pi2 = std::numbers::pi * std::numbers::pi;
  LifeCharacteristics c{kM, kM, kM, kM, kM, kM};
  // Takes natural-log parameters. m0 = 0 and s0 = 1 give mean exp(0.5) = 1.649 and standard
  // deviation 1.649 sqrt(e - 1) = 2.161.
  auto lognormal = [&](double m0, double s0) {
    const double m = EXPMIS(m0 + s0 * s0 / 2.0), v = EXPMIS(s0 * s0);
    if (mWithinMissingSize(m)) c.mean = m;
    if (mWithinMissingSize(m) && mWithinMissingSize(v)) c.sd = m * std::sqrt(v - 1.0);
  };
  switch (dist) {
    case kLdNormal: c.mean = mu, c.sd = sigma; break;
    case kLdLognormalE: lognormal(mu, sigma); break;
    case kLdLognormal10: lognormal(mu * std::numbers::ln10, sigma * std::numbers::ln10); break;
    case kLdLogistic: c.mean = mu, c.sd = std::sqrt(pi2 * sigma * sigma / 3.0); break;
    case kLdLoglogistic: {
      const double em = EXPMIS(mu);
      if (!mWithinMissingSize(em)) break;
      const double g1 = Gamma(1.0 + sigma) * Gamma(1.0 - sigma);
      // The loglogistic mean exists only below sigma 1 and the standard deviation only below 0.5;
      // beyond that the Gamma arguments 1 - sigma and 1 - 2 sigma reach 0.
      if (sigma < 1.0) c.mean = em * g1;
      if (sigma < 0.5) c.sd = Spread(em, Gamma(1.0 + 2.0 * sigma) * Gamma(1.0 - 2.0 * sigma), g1);
      break;
    }
    case kLdWeibull: {
      const double em = EXPMIS(mu);
      if (!mWithinMissingSize(em)) break;
      const double g1 = Gamma(1.0 + sigma);
      if (mWithinMissingSize(g1)) c.mean = em * g1;
      // With sigma 1 the moments are 1 and Gamma(3) = 2, so the spread equals em, as for the
      // exponential.
      c.sd = Spread(em, Gamma(1.0 + 2.0 * sigma), g1);
      break;
    }
    case kLdExponential: {
      const double em = EXPMIS(mu);
      if (mWithinMissingSize(em)) c.mean = c.sd = em;
      break;
    }
    default: c.mean = mu - 0.5772 * sigma, c.sd = std::sqrt(pi2 * sigma * sigma / 6.0); break;
  }
  // The quartiles do not depend on the moments, so a loglogistic fit with sigma 1.2 can show a
  // median beside a missing mean.
  LDPCTL(dist, mu, sigma, 0.5, c.median);
  LDPCTL(dist, mu, sigma, 0.25, c.q1);
  LDPCTL(dist, mu, sigma, 0.75, c.q3);
  if (mWithinMissingSize(c.q1) && mWithinMissingSize(c.q3)) c.iqr = c.q3 - c.q1;
  if (print != 1) return c;
  mPutText("Characteristics of Distribution");
  if (tolerance) mPutText(" (Based on Tolerance Distribution)");
  OUTLINE();
  OUTLINE();
  mPutText("Mean =               ");
  mLifeValue(c.mean);
  mPutText("  Median = ");
  mLifeValue(c.median);
  OUTLINE();
  mPutText("Standard Deviation = ");
  mLifeValue(c.sd);
  mPutText("  IQR =    ");
  mLifeValue(c.iqr);
  OUTLINE();
  OUTSKIP(33);
  mPutText("Q1 =     ");
  mLifeValue(c.q1);
  OUTLINE();
  OUTSKIP(33);
  mPutText("Q3 =     ");
  mLifeValue(c.q3);
  OUTLINE();
  OUTLINE();
  return c;
}

void WBLCONV(INT4 dist, INT4 m, INT4 held, const MLEstimate& e, std::vector<double>& theta, std::vector<double>& se,
             std::vector<double>& varCov) {
  if (dist != kLdWeibull && dist != kLdExponential) {
    theta.assign(e.theta.begin(), e.theta.begin() + m);
    se = e.stdErr;
    varCov = e.varCov;
    return;
  }
  // EVTOWBL.
  const INT4 q = dist == kLdWeibull && held == 0 ? 2 : 1;
  // The fit's order is mu, sigma but the converted order is shape, scale, so the places swap. The
  // scale goes last, at index q - 1, which is 0 when it stands alone.
  theta.assign(q, kM);
  se.assign(q, kM);
  varCov.assign(q * (q + 1) / 2, kM);
  const double mu = e.theta[0], em = EXPMIS(mu);
  theta[q - 1] = em;
  if (mWithinMissingSize(em) && mWithinMissingSize(e.stdErr[0])) se[q - 1] = em * e.stdErr[0];
  if (q == 2) {
    const double sigma = e.theta[1];
    theta[0] = 1.0 / sigma;
    if (mWithinMissingSize(e.stdErr[1])) se[0] = e.stdErr[1] / (sigma * sigma);
    // The covariance takes both derivatives, em for exp(mu) and -1 / sigma^2 for 1 / sigma, hence
    // the sign change: mu 0, sigma 0.5 and covariance 0.01 give -0.04.
    if (mWithinMissingSize(em)) varCov[1] = -em * e.varCov[1] / (sigma * sigma);
    if (mWithinMissingSize(se[1])) varCov[2] = se[1] * se[1];
  }
  // Must follow the block above, since se[0] is the shape's error when q is 2 and the scale's when
  // q is 1.
  if (mWithinMissingSize(se[0])) varCov[0] = se[0] * se[0];
}
