// The standardized life-distribution families and the dispatchers by code (see
// LifeDistributions.h).
#include "stats/reliab/LifeDistributions.h"

#include <cmath>
#include <numbers>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "kernels/GuardedMath.h"
#include "kernels/Quantiles.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

// Supplies the densities, survival functions, quantiles and delta-method errors of the life
// distributions, all expressed through three standardized families. A distribution code is split
// into a family and a log base: times are moved to the log scale where there is a base,
// standardized by location and scale, evaluated in the family, and results are carried back. The
// dispatchers reach the families through tables of function pointers or by switching on the
// family. Where an input or an intermediate value is missing, most results are set to the missing
// value. Several routines write into the caller's gradient and work arrays.
constexpr double kLnSqrt2Pi = 0.91893853320467274178;  // ln sqrt(2 pi)
constexpr double kLn10 = std::numbers::ln10;

// e^x for the arguments the families form; far below the doubles it is 0, and
// above 700 (no caller's result is finite there) the missing value.
double Exp(double x) { return x > 700.0 ? kMissingValue : x < -745.0 ? 0.0 : std::exp(x); }

// ln(1 + e^x) without overflow.
double Log1pExp(double x) { return x > 0.0 ? x + std::log1p(std::exp(-x)) : std::log1p(std::exp(x)); }

}  // namespace

// Distributions that differ only by a log of time or by a fixed scale share a family, so Weibull,
// exponential and both extreme value codes use the same functions. An unknown code raises the
// assertion under `location` and then goes on as smallest extreme value.
LifeFamily mLifeFamily(INT4 code, const char* location) {
  switch (code) {
    case kLdNormal: case kLdLognormalE: case kLdLognormal10: return LifeFamily::kNormal;
    case kLdLogistic: case kLdLoglogistic: return LifeFamily::kLogistic;
    case kLdWeibull: case kLdExtremeValue: case kLdExponential: case kLdExtremeValue1:
      return LifeFamily::kSmallestExtreme;
    default: mLifeAssert(location); return LifeFamily::kSmallestExtreme;
  }
}

// Gives 1 for natural logs, 10 for base ten and 0 for times used as they are. LOGBACK numbers its
// bases differently, so the two codings must not be mixed.
INT4 mLifeLogBase(INT4 code) {
  switch (code) {
    case kLdLognormalE: case kLdLoglogistic: case kLdWeibull: case kLdExponential: return 1;
    case kLdLognormal10: return 10;
    default: return 0;
  }
}

double LOGPROB(const double& x) {
  if (x < 0.0) {
    REPERR(msg::kNegativeArgument, sev::kSevere);
    return kMissingValue;
  }
  return std::log(x > 1e-12 ? x : 1e-12);
}

// Unlike LOGPROB, this gives the missing value for zero and negative arguments without reporting
// anything.
double LOGPOS(const double& x) { return x > 0.0 && x < kMissingValue ? std::log(x) : kMissingValue; }

// Smallest extreme value.
double SEVEXP(const double& z) { return EXPMIS(z); }
double SEVPDF(const double& z) { return z >= 86.0 ? 0.0 : Exp(z - std::exp(z)); }
// The form with expm1 keeps small probabilities: at z = -40 it returns about 4.2e-18, where 1 -
// exp(-e^z) would round to 0.
double SEVCDF(const double& z) { return z >= 86.0 ? 1.0 : -std::expm1(-Exp(z)); }
double SEVLCDF(const double& z) {
  if (z < -700.0) return z;  // F = e^z to the doubles
  if (z >= 86.0) return 0.0;
  return std::log(-std::expm1(-std::exp(z)));
}
// The cut at 86 also keeps an infinite e^z from being multiplied by a zero density, which would
// give no number.
double SEVDPDF(const double& z) { return z >= 86.0 ? 0.0 : (1.0 - std::exp(z)) * SEVPDF(z); }
// The score is -f'/f, here e^z - 1; the logistic and normal versions follow the same sign.
double SEVSCORE(const double& z) {
  const double e = SEVEXP(z);
  return !mWithinMissingSize(e) ? kMissingValue : e - 1.0;
}
double SEVLPDF(const double& z) {
  const double e = SEVEXP(z);
  return !mWithinMissingSize(e) ? kMissingValue : z - e;
}
static double SEVLSURV(const double& z) {
  const double e = SEVEXP(z);
  return !mWithinMissingSize(e) ? kMissingValue : -e;
}

// Logistic.
double LOGISPDF(const double& z) {
  // The density is symmetric, so it is formed from -|z| and the exponential stays between 0 and 1
  // for either sign.
  const double e = std::exp(-std::fabs(z));
  return e / ((1.0 + e) * (1.0 + e));
}
double LOGISCDF(const double& z) {
  // Each sign has its own form so that the exponential cannot overflow.
  if (z >= 0.0) return 1.0 / (1.0 + std::exp(-z));
  const double e = std::exp(z);
  return e / (1.0 + e);
}
double LOGISLCDF(const double& z) { return -Log1pExp(-z); }
double LOGISDPDF(const double& z) {
  const double f = LOGISPDF(z);
  return f - 2.0 * f * LOGISCDF(z);
}
double LOGISSCORE(const double& z) { return 2.0 * LOGISCDF(z) - 1.0; }
double LOGISDSCORE(const double& z) { return 2.0 * LOGISPDF(z); }
// For the logistic f/S equals F, so the hazard is the distribution function and its derivative the
// density.
double LOGISHAZ(const double& z) { return LOGISCDF(z); }
double LOGISDHAZ(const double& z) { return LOGISPDF(z); }
double LOGISLPDF(const double& z) { return z - 2.0 * Log1pExp(z); }
static double LOGISLSURV(const double& z) { return -Log1pExp(z); }

// Normal.
double NORMPDF(const double& z) { return std::fabs(z) > 40.0 ? 0.0 : std::exp(-0.5 * z * z - kLnSqrt2Pi); }
double NORMCDF(const double& z) { return CDFCALL(z); }
double NORMLPDF(const double& z) { return -0.5 * z * z - kLnSqrt2Pi; }
// ln S from the complementary error function, S = erfc(z / sqrt 2) / 2, which keeps
// its relative accuracy in the upper tail; below the mean ln(1 - Phi) is formed
// from the small Phi directly.
double NORMLSURV(const double& z) {
  constexpr double kRootHalf = 0.70710678118654752440;
  if (z < 0.0) return std::log1p(-0.5 * std::erfc(-z * kRootHalf));
  if (z < 26.0) return std::log(0.5 * std::erfc(z * kRootHalf));
  // Beyond 26 standard deviations (erfc nears the smallest doubles): the asymptotic
  // series of the Mills ratio, S = phi(z)/z (1 - 1/z^2 + 3/z^4 - ...), whose first
  // omitted term is below 1e-17 there.
  const double r = 1.0 / (z * z);
  double series = 1.0;
  // Evaluated from the innermost term outwards, this gives 1 - r(1 - 3r(1 - 5r(...))), which
  // expands to the series above.
  for (int k = 8; k >= 1; --k) series = 1.0 - (2 * k - 1) * r * series;
  return NORMLPDF(z) - std::log(z) + std::log(series);
}
// By symmetry F(z) = S(-z), so the lower tail gets the same relative accuracy as the upper one.
double NORMLCDF(const double& z) { return NORMLSURV(-z); }
double NORMDPDF(const double& z) { return -z * NORMPDF(z); }
double NORMSCORE(const double& z) { return z; }
double NORMDSCORE(const double&) { return 1.0; }
// The ratio is taken through logarithms because density and survival both vanish far out: at z =
// 50 each is 0 in doubles, yet the hazard comes out near 50.
double NORMHAZ(const double& z) { return Exp(NORMLPDF(z) - NORMLSURV(z)); }
double NORMDHAZ(const double& z) {
  const double h = NORMHAZ(z);
  return !mWithinMissingSize(h) ? kMissingValue : h * (h - z);
}

double SEVQUANT(const double& p) {
  // Inverts F = 1 - exp(-e^z) as ln(-ln(1 - p)): p = 0.5 gives ln(0.6931), about -0.3665. At p = 0
  // and p = 1 the floor in LOGPROB keeps the result finite, and a p above 1 is reported there as
  // negative.
  const double inner = LOGPROB(1.0 - p);
  if (!mWithinMissingSize(inner)) return kMissingValue;
  return LOGPROB(-inner);
}
double LOGISQUANT(const double& p) {
  if (p >= 1.0 && p <= 1.0) return kMissingValue;  // p/(1 - p) has no value
  return LOGPROB(p / (1.0 - p));
}
double NORMQUANT(const double& p) { return PINV(p); }

const StandardizedRoutines& mStandardizedRoutines(LifeFamily family) {
  // The entries are positional and must keep the order of the structure's members. SEVEXP stands
  // three times because the score derivative, the hazard and the hazard derivative of this family
  // are all e^z.
  static const StandardizedRoutines sev{SEVPDF, SEVCDF, SEVLCDF, SEVDPDF, SEVSCORE,
                                        SEVEXP, SEVEXP, SEVEXP,  SEVLPDF, SEVLSURV};
  static const StandardizedRoutines logis{LOGISPDF,    LOGISCDF, LOGISLCDF, LOGISDPDF, LOGISSCORE,
                                          LOGISDSCORE, LOGISHAZ, LOGISDHAZ, LOGISLPDF, LOGISLSURV};
  static const StandardizedRoutines norm{NORMPDF,    NORMCDF, NORMLCDF, NORMDPDF,  NORMSCORE,
                                         NORMDSCORE, NORMHAZ, NORMDHAZ, NORMLPDF, NORMLSURV};
  switch (family) {
    case LifeFamily::kLogistic: return logis;
    case LifeFamily::kNormal: return norm;
    default: return sev;
  }
}

void LDZPCT(const INT4& code, const double& p, double& z) {
  switch (mLifeFamily(code, "282850")) {
    case LifeFamily::kNormal: z = NORMQUANT(p); break;
    case LifeFamily::kLogistic: z = LOGISQUANT(p); break;
    default: z = SEVQUANT(p); break;
  }
}

void LDZSURV(const INT4& code, const double& z, double& s) {
  const LifeFamily family = mLifeFamily(code, "283050");
  // Survival is the exponential of ln S rather than 1 - F, so small values survive: a normal z of
  // 10 gives about 7.6e-24 instead of 0.
  s = !mWithinMissingSize(z) ? kMissingValue : std::exp(mStandardizedRoutines(family).lsurv(z));
  if (family == LifeFamily::kSmallestExtreme && z >= 86.0) s = 0.0;
}

void LDPCTL(const INT4& code, const double& mu, const double& sigma, const double& p, double& t) {
  double q = 0.0;
  LDZPCT(code, p, q);
  t = kMissingValue;
  if (!mWithinMissingSize(q) || !mWithinMissingSize(mu)) return;
  // These two codes have a scale fixed at 1, so sigma is not read and may be missing.
  const bool fixed = code == kLdExponential || code == kLdExtremeValue1;
  if (!fixed && !mWithinMissingSize(sigma)) return;
  const double x = fixed ? mu + q : mu + sigma * q;
  const INT4 base = mLifeLogBase(code);
  t = base == 1 ? EXPMIS(x) : base == 10 ? PWR10M(x) : x;
}

void LDTRANS(const INT4& code, const double& t, double& y) {
  const INT4 base = mLifeLogBase(code);
  y = base == 1 ? SAFELOG(t) : base == 10 ? SAFELOG10(t) : t;
}

void LDSTDZ(const double& y, const double& mu, const INT4& scaleFlag, const double& sigma, double& z) {
  z = y - mu;
  if (scaleFlag == 1) z /= sigma;
}

void LDTDENS(const double& tFloor, const INT4& code, const INT4& scaleFlag, const double& mu, const double& t,
             const double& y, const double& sigma, double& dens) {
  dens = kMissingValue;
  if (!mWithinMissingSize(y) || !mWithinMissingSize(mu) || (scaleFlag == 1 && !(sigma > 0.0 && sigma < kMissingValue)))
    return;
  double z = 0.0;
  LDSTDZ(y, mu, scaleFlag, sigma, z);
  dens = mStandardizedRoutines(mLifeFamily(code, "283250")).pdf(z);
  const INT4 base = mLifeLogBase(code);
  // The floor keeps a time at or near zero from dividing the density by zero.
  const double tt = t > tFloor ? t : tFloor;
  // The density is for t itself, so the derivative of the log enters: 1/t for natural logs, 1/(t
  // ln 10) for base ten, and below that 1/sigma for the standardizing.
  if (base == 1) dens /= tt;
  if (base == 10) dens /= tt * kLn10;
  if (scaleFlag == 1) dens /= sigma;
}

void LDSURV(const INT4& code, const double& y, const double& mu, const INT4& scaleFlag, const double& sigma,
            double& z, double& s) {
  LDSTDZ(y, mu, scaleFlag, sigma, z);
  LDZSURV(code, z, s);
}

void QFORMP(const INT4& n, const double* a, const INT4&, const double* v, double* w, double& q) {
  q = 0.0;
  for (INT4 i = 1; i <= n; ++i) {
    double s = 0.0;
    for (INT4 j = 1; j <= n; ++j) {
      const INT4 lo = i < j ? i : j, hi = i < j ? j : i;
      // V is a packed symmetric triangle holding only pairs with lo <= hi, so both orders read one
      // element: (2,3) and (3,2) are at 3*2/2 + 2 - 1 = 4. On return w holds V times a.
      s += v[hi * (hi - 1) / 2 + lo - 1] * a[j - 1];
    }
    w[i - 1] = s;
    q += a[i - 1] * s;
  }
}

void LDPCTSE(const INT4& code, const INT4& n, const INT4& k, double* a, const INT4& dim, const double* v,
             const double& p, double* w, const double& t, double& se, double& seLin) {
  // The percentile on the linear scale is mu + sigma z, so its derivative by sigma is z itself. It
  // is written into the last place of the caller's `a`, and only when the scale is among the k
  // parameters used and is not fixed.
  if (k == n && code != kLdExponential && code != kLdExtremeValue1) LDZPCT(code, p, a[n - 1]);
  double q = 0.0;
  QFORMP(k, a, dim, v, w, q);
  seLin = SAFESQRT(q);
  const INT4 base = mLifeLogBase(code);
  if (!mWithinMissingSize(seLin) || !mWithinMissingSize(t)) {
    se = kMissingValue;
    return;
  }
  // Carries the linear error back to the time scale by the delta method: with natural logs, t =
  // 100 and a linear error of 0.1 give 10.
  se = base == 1 ? t * seLin : base == 10 ? kLn10 * t * seLin : seLin;
}

// For a log-time distribution `se` has to be the error on the log scale, the seLin of LDPCTSE, not
// the error of t. With natural logs, t = 100, se = 0.1 and zc = 1.96 the limits are about 82.2 and
// 121.7, not symmetric about t and never below 0.
void LDPCTCI(const INT4& code, const double& zc, const double& t, const double& se, double& lower, double& upper) {
  lower = upper = kMissingValue;
  if (!mWithinMissingSize(t) || !mWithinMissingSize(se)) return;
  const INT4 base = mLifeLogBase(code);
  // A percentile of a log-time distribution below the smallest exponential the
  // system forms is 0: its logarithm, and so its limits, cannot be formed and
  // stay missing without an error.
  if (base != 0 && !(t > 0.0)) return;
  if (base == 1) {
    const double lt = SAFELOG(t);
    if (!mWithinMissingSize(lt)) return;
    lower = EXPMIS(lt - zc * se);
    upper = EXPMIS(lt + zc * se);
  } else if (base == 10) {
    const double lt = SAFELOG10(t);
    if (!mWithinMissingSize(lt)) return;
    lower = PWR10M(lt - zc * se);
    upper = PWR10M(lt + zc * se);
  } else {
    lower = t - zc * se;
    upper = t + zc * se;
  }
}

void LDZSE(const INT4&, const INT4& n, const INT4& k, double* a, const INT4& dim, const double* v,
           const double& zhat, const INT4& scaleFlag, const double& sigma, double* w, double& se) {
  // The gradient of z = (y - mu)/sigma by sigma is -z/sigma. The sign drops out in the quadratic
  // form and the division by sigma is made up for afterwards by sigma squared.
  if (k == n && scaleFlag == 1) a[n - 1] = zhat;
  double q = 0.0;
  QFORMP(k, a, dim, v, w, q);
  if (scaleFlag == 1) q /= sigma * sigma;
  se = SAFESQRT(q);
}

void LDSURCI(const INT4& code, const double& zc, const double& zhat, const double& se, double& lower, double& upper) {
  lower = upper = kMissingValue;
  if (!mWithinMissingSize(zhat) || !mWithinMissingSize(se)) return;
  // Survival falls as z grows, so the larger z gives the lower limit.
  LDZSURV(code, zhat + zc * se, lower);
  LDZSURV(code, zhat - zc * se, upper);
}

void ACCTRANS(const INT4& relation, double& x) {
  switch (relation) {
    case 0: break;
    case 1: x = SAFELOG10(x); break;
    case 2: x = SAFELOG(x); break;
    case 3: x = 11604.83 / (x + 273.16); break;
    case 4: x = 1.0 / (x + 273.16); break;
    default: mLifeAssert("003467");
  }
}

// Undoes ACCTRANS relation by relation, so the constants in both must change together. Under
// relation 4, 26.84 becomes 1/300 and comes back as 300 - 273.16 = 26.84.
void ACCUNTRN(const INT4& relation, double& v) {
  switch (relation) {
    case 0: break;
    case 1: v = PWR10M(v); break;
    case 2: v = EXPMIS(v); break;
    case 3: v = 11604.83 / v - 273.16; break;
    case 4: v = 1.0 / v - 273.16; break;
    default: mLifeAssert("003467");
  }
}

void LOGBACK(const INT4& base, double& v) {
  // Here 1 means base ten and 2 natural logs, as in ACCTRANS and unlike mLifeLogBase.
  if (base != 1 && base != 2) {
    mLifeAssert("533050");
    return;
  }
  if (!mWithinMissingSize(v)) return;
  v = base == 1 ? PWR10M(v) : EXPMIS(v);
}

// The flag is 0 when the scale is fixed at 1, and LDSTDZ then leaves out the division by sigma.
void LDSCALEF(const INT4& code, INT4& flag) { flag = code == kLdExponential || code == kLdExtremeValue1 ? 0 : 1; }

void NONPOSMS(const INT4& logFlag, double& x) {
  if (logFlag == 1 && x <= 0.0) x = kMissingValue;
}

// For a <= b the larger of -a and b is the greatest magnitude in the range, and the tolerance is
// 1e-14 of it: -50 and 20 give 5e-13.
void EXTTOL(const double& a, const double& b, double& tol) { tol = (-a > b ? -a : b) * 1e-12 * 0.01; }
