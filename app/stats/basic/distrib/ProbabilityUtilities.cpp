// The probability utilities (see ProbabilityUtilities.h).
#include "stats/basic/distrib/ProbabilityUtilities.h"

#include <algorithm>
#include <cmath>

#include "compute/NumericUtils.h"
#include "interp/CommandKit.h"
#include "interp/RandomNumbers.h"
#include "kernels/DistributionEntries.h"
#include "kernels/FDistribution.h"
#include "kernels/IncompleteGamma.h"
#include "kernels/NoncentralChiSquare.h"
#include "kernels/NoncentralT.h"
#include "kernels/Quantiles.h"
#include "kernels/RootFinder.h"
#include "kernels/SpecialFunctions.h"
#include "kernels/TailProbabilities.h"
#include "kernels/TailQuantile.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "stats/anova/TTailProbability.h"

namespace {

// Wraps kernel distribution routines as plain functions that first assert their arguments and then
// pass a missing input through as a missing result. Quantiles and critical values come from a
// kernel quantile routine or from a root search over a difference function, whose parameters
// travel as one context word pointing at a local struct. The binomial functions build on one
// another: the two-sided P-value ranks outcomes by deviance and sums two tails from the cumulative
// function. Failed quantile searches that are detected here return the missing value, which the
// by-reference entries hand on unchanged.
constexpr const char* kSource = "ProbUtil";

// Reports and returns, so code after a failed check still runs with the offending value; a check
// here does not replace an early return.
void Require(bool holds, const char* expression, int line) {
  if (!holds) mAssert(expression, kSource, static_cast<UINT4>(line), MFALSE, 0);
}
// A macro, because the condition's text and the line number must be taken at the place of the
// check.
#define QVX_REQUIRE(condition) Require((condition), #condition, __LINE__)


// The parameters of a quantile search and the target probability.
struct Target {
  // For t, a holds the degrees of freedom and b stays unused; for F, a and b are the numerator and
  // denominator degrees of freedom.
  double a = 0.0, b = 0.0, noncentrality = 0.0, p = 0.0;
};

double TDifference(double x, MCALLERWORD context) {
  const Target& t = *reinterpret_cast<const Target*>(context);
  return mNoncentralTDistCdf(x, t.a, t.noncentrality) - t.p;
}

// The difference at an end of the search; false where the series was cut short.
bool TEndDifference(double x, const Target& t, double& difference) {
  // Calls the kernel directly because mNoncentralTDistCdf drops the fault code, which decides here
  // whether the end value can be used.
  INT4 fault = 0;
  difference = cdflib::NCTCDF(x, t.a, t.noncentrality, fault) - t.p;
  return fault == 0;
}

double FDifference(double x, MCALLERWORD context) {
  const Target& t = *reinterpret_cast<const Target*>(context);
  return cdflib::NCFCDF(x, t.a, t.b, t.noncentrality) - t.p;
}

struct BinomialTarget {
  INT4 n = 0;
  double p = 0.0, d0 = 0.0;
};

// The search moves y continuously, but the deviance is taken at y cut to an integer, so the
// function is a staircase: y = 7.9 gives the value for 7.
double DevianceDifference(double y, MCALLERWORD context) {
  const BinomialTarget& t = *reinterpret_cast<const BinomialTarget*>(context);
  return mBinomialDeviance(t.n, static_cast<INT4>(y), t.p) - t.d0;
}

// Only the address is packed, so the struct must outlive the search; the callers keep it in a
// local variable across the mFindRoot call.
MCALLERWORD Word(const void* data) { return reinterpret_cast<MCALLERWORD>(data); }

}  // namespace

double mNormalCdf(double dX, double dMean, double dSigma) {
  QVX_REQUIRE(dSigma > 0.0);
  if (mIsMissingValue(dX)) return kMissingValue;
  return NORMCDF(dX, dMean, dSigma);
}

double mNormalPValue(double dZ, INT4 i4Alternative) {
  QVX_REQUIRE(i4Alternative >= -1);
  QVX_REQUIRE(i4Alternative <= +1);
  if (mIsMissingValue(dZ)) return kMissingValue;
  if (i4Alternative < 0) return mNormalCdf(dZ, 0.0, 1.0);
  // Doubles the upper tail beyond |z|, so both signs agree: z = -1.96 and z = 1.96 both give about
  // 0.05.
  if (i4Alternative == 0) return 2.0 * (1.0 - mNormalCdf(std::fabs(dZ), 0.0, 1.0));
  return 1.0 - mNormalCdf(dZ, 0.0, 1.0);
}

double mNormalCritValue(double dProb, INT4 i4OneSided) {
  QVX_REQUIRE(dProb > 0.0);
  QVX_REQUIRE(dProb < 1.0);
  // dProb is the tail area: 0.05 asks for the 0.95 quantile one-sided, and for the 0.975 quantile
  // two-sided, where half lies in each tail.
  const double p = i4OneSided != 0 ? 1.0 - dProb : 1.0 - dProb / 2.0;
  return PINV(p);
}

double mNoncentralTDistCdf(double dT, double dDF, double dNoncentrality) {
  QVX_REQUIRE(dDF > 0.0);
  if (mIsMissingValue(dT)) return kMissingValue;
  INT4 fault = 0;
  return cdflib::NCTCDF(dT, dDF, dNoncentrality, fault);
}

double mTDistCritValue(double dProb, INT4 i4DF, INT4 i4OneSided) {
  QVX_REQUIRE(dProb > 0.0);
  QVX_REQUIRE(dProb < 1.0);
  QVX_REQUIRE(i4DF > 0);
  double t = 0.0;
  TCRIT(dProb, i4DF, i4OneSided != 0 ? 1 : 2, t);
  return t;
}

double mTDistPValue(double dT, double dDF, INT4 i4Alternative) {
  QVX_REQUIRE(dDF > 0.0);
  QVX_REQUIRE(i4Alternative >= -1);
  QVX_REQUIRE(i4Alternative <= +1);
  if (mIsMissingValue(dT)) return kMissingValue;
  double p = kMissingValue;
  CDFSEL(dT, dDF, i4Alternative, p);
  return p;
}

double mNoncentralTDistInverse(double dProb, double dDF, double dNoncentrality) {
  QVX_REQUIRE(dDF > 0.0);
  // Tested before the range checks, since the missing value is a large number and would raise the
  // assertion for dProb < 1.
  if (mIsMissingValue(dProb)) return kMissingValue;
  QVX_REQUIRE(dProb > 0.0);
  QVX_REQUIRE(dProb < 1.0);
  if (dNoncentrality == 0.0) return mCentralTQuantile(dProb, dDF);
  const Target t{dDF, 0.0, dNoncentrality, dProb};
  constexpr double kEnd = 1e30;
  // A quantile beyond the search's ends (few degrees of freedom, a far tail) has no
  // sign change to find; a distribution function whose series was cut short at an
  // end (a noncentrality too large to sum) gives no bracket to trust.
  double low = 0.0, high = 0.0;
  // low > 0 means that the probability at -1E30 already exceeds dProb, and high < 0 that it is
  // still short of it at 1E30; either way the root lies outside the interval.
  if (!TEndDifference(-kEnd, t, low) || !TEndDifference(kEnd, t, high) || low > 0.0 || high < 0.0)
    return kMissingValue;
  return mFindRoot(-kEnd, kEnd, TDifference, Word(&t), 0, 0.0);
}

double mNoncentralFDistCdf(double dX, double dDFNum, double dDFDenom, double dNoncentrality) {
  QVX_REQUIRE(dDFNum > 0.0);
  QVX_REQUIRE(dDFDenom > 0.0);
  QVX_REQUIRE(dNoncentrality >= 0.0);
  if (mIsMissingValue(dX)) return kMissingValue;
  if (dX <= 0.0) return 0.0;
  return FCDFNC(dX, dDFNum, dDFDenom, dNoncentrality);
}

double mFDistCritValue(double dProb, INT4 i4DFNum, INT4 i4DFDenom) {
  QVX_REQUIRE(dProb > 0.0);
  QVX_REQUIRE(dProb < 1.0);
  QVX_REQUIRE(i4DFNum > 0);
  QVX_REQUIRE(i4DFDenom > 0);
  // dProb is the upper tail area while FDifference works on the lower one, so 0.05 searches for
  // the point with 0.95 below it.
  const Target t{static_cast<double>(i4DFNum), static_cast<double>(i4DFDenom), 0.0, 1.0 - dProb};
  return mFindRoot(0.0, 1e30, FDifference, Word(&t), 0, 0.0);
}

double mNoncentralFDistInverse(double dProb, double dDFNum, double dDFDenom, double dNoncentrality) {
  QVX_REQUIRE(dDFNum > 0.0);
  QVX_REQUIRE(dDFDenom > 0.0);
  QVX_REQUIRE(dNoncentrality >= 0.0);
  if (mIsMissingValue(dProb)) return kMissingValue;
  // p = 0 is the lower end itself: no search (whose bracket needs a sign change).
  if (dProb == 0.0) return 0.0;
  QVX_REQUIRE(dProb > 0.0);
  QVX_REQUIRE(dProb < 1.0);
  // Met on the smaller tail, each summed directly, so that both far tails are reached.
  double x = 0.0, miss = 0.0;
  if (mNoncentralFQuantile(dProb, dDFNum, dDFDenom, dNoncentrality, x, miss) == TailQuantileStatus::kFailed)
    return kMissingValue;
  return x;
}

double mFDistPValue(double dX, INT4 i4DFNum, INT4 i4DFDenom, INT4 i4Alternative) {
  QVX_REQUIRE(i4DFNum > 0);
  QVX_REQUIRE(i4DFDenom > 0);
  QVX_REQUIRE(dX >= 0.0);
  if (i4Alternative < -1 || i4Alternative > 1) {
    mAssert("MFALSE", kSource, __LINE__, MFALSE, 0);
    return kMissingValue;
  }
  if (dX == 0.0) return i4Alternative == -1 ? 0.0 : 1.0;
  if (mIsMissingValue(dX)) return kMissingValue;
  const double F = mNoncentralFDistCdf(dX, i4DFNum, i4DFDenom, 0.0);
  if (i4Alternative == -1) return F;
  // Doubles the smaller tail: F = 0.97 gives 2 * 0.03 = 0.06.
  if (i4Alternative == 0) return 2.0 * std::min(F, 1.0 - F);
  return 1.0 - F;
}

double mNoncentralChiSqInverse(double dProb, double dDF, double dNoncentrality) {
  QVX_REQUIRE(dDF > 0.0);
  QVX_REQUIRE(dNoncentrality >= 0.0);
  if (mIsMissingValue(dProb)) return kMissingValue;
  // Must precede the strict check below, which would otherwise raise the assertion for a valid p =
  // 0.
  if (dProb == 0.0) return 0.0;
  QVX_REQUIRE(dProb > 0.0);
  QVX_REQUIRE(dProb < 1.0);
  // Met on the smaller tail, each summed directly, so that both far tails are reached.
  double x = 0.0, miss = 0.0;
  if (mNoncentralChiSquareQuantile(dProb, dDF, dNoncentrality, x, miss) == TailQuantileStatus::kFailed)
    return kMissingValue;
  return x;
}

// The result is written only after the computation has read its inputs, so it may share storage
// with one of them.
void mFNoncentralTDistInverse(const double& p, const double& df, const double& noncentrality, double& result) {
  result = mNoncentralTDistInverse(p, df, noncentrality);
}

void mFNoncentralFDistInverse(const double& p, const double& dfNum, const double& dfDenom,
                              const double& noncentrality, double& result) {
  result = mNoncentralFDistInverse(p, dfNum, dfDenom, noncentrality);
}

void mFNoncentralChiSqInverse(const double& p, const double& df, const double& noncentrality, double& result) {
  result = mNoncentralChiSqInverse(p, df, noncentrality);
}

double mBinomialCdf(INT4 i4X, INT4 i4N, double dP, INT4 i4Upper) {
  QVX_REQUIRE(i4N > 0);
  QVX_REQUIRE(dP > 0.0);
  QVX_REQUIRE(dP < 1.0);
  INT4 x = i4X;
  double p = dP;
  // The upper tail is counted in failures: P(X >= x) equals P(n - X <= n - x) with success
  // probability 1 - p. For n = 10, x = 7, p = 0.3 this becomes at most 3 with probability 0.7.
  if (i4Upper != 0) {
    p = 1.0 - p;
    x = i4N - x;
  }
  if (x < 0) return 0.0;
  if (x >= i4N) return 1.0;
  // Rests on P(X <= x) = 1 - I_p(x + 1, n - x). The two returns above keep both shapes positive.
  return mIncBeta(p, x + 1.0, static_cast<double>(i4N - x), 1);
}

double mBinomialDeviance(INT4 i4N, INT4 i4K, double dP) {
  const double n = i4N, k = i4K, f = k / n;
  double d = 0.0;
  // At k = 0 or k = n one term is zero times the logarithm of zero, which would give NaN, so it is
  // left out. For n = 10, k = 0, p = 0.3 only 10 ln(1 / 0.7), about 3.57, remains.
  if (i4K != 0) d += k * std::log(f / dP);
  if (i4K != i4N) d += (n - k) * std::log((1.0 - f) / (1.0 - dP));
  return d;
}

double mBinomialPValue(INT4 i4X, INT4 i4N, double dP, INT4 i4Alternative) {
  QVX_REQUIRE(i4N > 0);
  QVX_REQUIRE(dP > 0.0);
  QVX_REQUIRE(dP < 1.0);
  if (i4Alternative == -1) return mBinomialCdf(i4X, i4N, dP, 0);
  if (i4Alternative == 1) return mBinomialCdf(i4X, i4N, dP, 1);
  if (i4Alternative != 0) {
    mAssert("MFALSE", kSource, __LINE__, MFALSE, 0);
    return kMissingValue;
  }
  // With p = 0.5 the distribution is symmetric, so the smaller tail is doubled and no deviance
  // search is needed.
  if (mIsNearlyEqual(dP, 0.5)) {
    if (i4X == i4N / 2) return 1.0;
    return 2.0 * mBinomialCdf(std::min(i4X, i4N - i4X), i4N, dP, 0);
  }
  const double pHat = static_cast<double>(i4X) / i4N;
  // The observed share matches p, so the deviance is at its minimum of zero and every outcome is
  // at least as extreme.
  if (mIsNearlyEqual(pHat, dP)) return 1.0;
  const double d0 = mBinomialDeviance(i4N, i4X, dP);
  double p = dP;
  INT4 lo = i4X;
  // Swaps successes and failures so that the observed count lies below the mean; the deviance is
  // the same in both views. For x = 8, n = 10, p = 0.3 this gives p = 0.7 and lo = 2.
  if (pHat > p) {
    p = 1.0 - p;
    lo = i4N - i4X;
  }
  const INT4 m = static_cast<INT4>(i4N * p);
  // n + 1 stands for no outcome on the far side being as extreme, and mBinomialCdf gives 0 for it.
  // With lo = 2, n = 10, p = 0.7, the deviance at 10 is about 3.57 against d0 of about 5.34, so
  // only the lower tail counts.
  INT4 hi = i4N + 1;
  if (!(mBinomialDeviance(i4N, i4N, p) < d0)) {
    const BinomialTarget t{i4N, p, d0};
    // The deviance rises from the mean to n. Since lo is below the mean, lo <= m and the deviance
    // at m is at most d0, while the test above puts the one at n at d0 or more, so the interval
    // brackets the crossing.
    hi = static_cast<INT4>(mFindRoot(m, i4N, DevianceDifference, Word(&t), 1, d0));
  }
  // Both tails would include this same count, and adding them would exceed 1.
  if (hi == lo) return 1.0;
  return mBinomialCdf(lo, i4N, p, 0) + mBinomialCdf(hi, i4N, p, 1);
}

double mSetRandomBase(double dBase) {
  double previous = 0.0;
  // The old base must be read before SETBASE replaces it.
  GETBASE(previous);
  SETBASE(dBase);
  return previous;
}

void mFillUniformRandoms(INT4 i4N, double* values) {
  // Takes one draw per element in index order, so the contents depend on the stream's current
  // position; a count of zero or less draws nothing.
  for (INT4 i = 0; i < i4N; ++i) values[i] = URAND(0);
}
