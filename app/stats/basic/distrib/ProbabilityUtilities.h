// The probability utilities: probabilities, P-values, critical values and
// quantiles of the normal, t, F, chi-square and binomial distributions behind plain
// functions with checked preconditions, one treatment of the missing value and one
// coding of the alternative (-1 lower tail, 0 two-sided, +1 upper tail). A violated
// precondition shows the non-fatal assertion box (source "ProbUtil") and the
// computation goes on. Arguments by value unless said otherwise.
#pragma once
#include "qvxtypes.h"

double mNormalCdf(double dX, double dMean, double dSigma);
double mNormalPValue(double dZ, INT4 i4Alternative);
double mNormalCritValue(double dProb, INT4 i4OneSided);

double mNoncentralTDistCdf(double dT, double dDF, double dNoncentrality);
double mTDistCritValue(double dProb, INT4 i4DF, INT4 i4OneSided);
// The P-value of t under the central t with df degrees of freedom (CDFSEL).
double mTDistPValue(double dT, double dDF, INT4 i4Alternative);
// The x with P(T <= x) = p. Central t: through the quantile of the beta ratio, each
// tail met to its own relative accuracy (an infinite x when it lies beyond the
// doubles). Noncentral t: the root search on [-1E+30, 1E+30], and the missing value
// when x lies beyond those ends. The missing value also when a search fails.
double mNoncentralTDistInverse(double dProb, double dDF, double dNoncentrality);

double mNoncentralFDistCdf(double dX, double dDFNum, double dDFDenom, double dNoncentrality);
double mFDistCritValue(double dProb, INT4 i4DFNum, INT4 i4DFDenom);
double mNoncentralFDistInverse(double dProb, double dDFNum, double dDFDenom, double dNoncentrality);
double mFDistPValue(double dX, INT4 i4DFNum, INT4 i4DFDenom, INT4 i4Alternative);

double mNoncentralChiSqInverse(double dProb, double dDF, double dNoncentrality);

// By-reference entries for the statistical side: the result goes to the last
// argument.
void mFNoncentralTDistInverse(const double& p, const double& df, const double& noncentrality, double& result);
void mFNoncentralFDistInverse(const double& p, const double& dfNum, const double& dfDenom,
                              const double& noncentrality, double& result);
void mFNoncentralChiSqInverse(const double& p, const double& df, const double& noncentrality, double& result);

// P(X <= x), or P(X >= x) when `upper` is non-zero, of the binomial (n, p).
double mBinomialCdf(INT4 i4X, INT4 i4N, double dP, INT4 i4Upper);
// The binomial P-value for the alternative; the two-sided one orders outcomes by
// their deviance from n p.
double mBinomialPValue(INT4 i4X, INT4 i4N, double dP, INT4 i4Alternative);
// D(k) = k ln((k/n)/p) + (n - k) ln((1 - k/n)/(1 - p)).
double mBinomialDeviance(INT4 i4N, INT4 i4K, double dP);

// Sets the base of the random-number generator and returns the one in force before.
double mSetRandomBase(double dBase);
// n uniform random numbers in (0, 1) into values[0 .. n - 1].
void mFillUniformRandoms(INT4 i4N, double* values);
