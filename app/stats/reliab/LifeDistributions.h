// The life distributions of the reliability analysis: the nine LifeDistribution
// codes, the three standardized families they map onto (smallest extreme value,
// logistic, normal), the standardized routines of each family that the
// maximum-likelihood fit takes as a table, and the dispatchers by distribution code
// that the percentile, survival-probability and plot code calls.
//
// Model: on the time scale y = g(t) (t, ln t or log10 t), y = mu + sigma z with z of
// the standardized family; sigma is 1 for the exponential (8) and the extreme value
// with scale 1 (9).
//
// Tails are taken in log space where they underflow: ln S of the normal upper tail
// is computed directly (not as the logarithm of 1 - Phi), ln(1 - F) of the smallest
// extreme value is -e^z, the logistic log-density is z - 2 ln(1 + e^z) without
// overflow. So a right-censored unit far out in the tail keeps a finite
// log-likelihood and the normal hazard grows like z, as it should.
//
// Every routine returns the missing value where a quantity cannot be formed, and
// raises no floating-point overflow or division by zero.
#pragma once
#include <cmath>

#include "qvxconsts.h"
#include "qvxtypes.h"

// A value smaller than the missing value in size. The life-data fits keep a value
// as large below zero, or not a number, out as well as the missing value.
inline bool mWithinMissingSize(double v) { return std::fabs(v) < kMissingValue; }

// LifeDistribution codes.
enum LifeDistributionCode : INT4 {
  kLdNormal = 1, kLdLognormalE = 2, kLdLognormal10 = 3, kLdLogistic = 4, kLdLoglogistic = 5,
  kLdWeibull = 6, kLdExtremeValue = 7, kLdExponential = 8, kLdExtremeValue1 = 9
};

enum class LifeFamily { kSmallestExtreme, kLogistic, kNormal };

// The family of a distribution code; another code is the internal error
// LUTILITY at `location` (and gives the smallest extreme value).
LifeFamily mLifeFamily(INT4 code, const char* location);
// 1 for the codes analysed on the log-time scale (2, 5, 6, 8), 10 for code 3, 0
// for the untransformed codes.
INT4 mLifeLogBase(INT4 code);

// LOGPROB(x): ln(max(x, 1e-12)) for x >= 0; x < 0 records message 28 (severity 4)
// and gives the missing value. LOGPOS(x): ln x for x > 0, else the missing value.
double LOGPROB(const double& x);
double LOGPOS(const double& x);

// Standardized routines, slots 1 to 8 and L1 of each family.
double SEVPDF(const double& z);
double SEVCDF(const double& z);
double SEVLCDF(const double& z);
double SEVDPDF(const double& z);
double SEVSCORE(const double& z);
double SEVEXP(const double& z);
double SEVLPDF(const double& z);
double LOGISPDF(const double& z);
double LOGISCDF(const double& z);
double LOGISLCDF(const double& z);
double LOGISDPDF(const double& z);
double LOGISSCORE(const double& z);
double LOGISDSCORE(const double& z);
double LOGISHAZ(const double& z);
double LOGISDHAZ(const double& z);
double LOGISLPDF(const double& z);
double NORMPDF(const double& z);
double NORMCDF(const double& z);
double NORMLCDF(const double& z);
double NORMDPDF(const double& z);
double NORMSCORE(const double& z);
double NORMDSCORE(const double& z);
double NORMHAZ(const double& z);
double NORMDHAZ(const double& z);
double NORMLPDF(const double& z);
// ln S(z) of the normal upper tail, accurate far into the tail.
double NORMLSURV(const double& z);
double SEVQUANT(const double& p);
double LOGISQUANT(const double& p);
double NORMQUANT(const double& p);

// One family's routines in the slot order the fit uses, plus the log-space forms
// of the log-likelihood: ln f, ln F and ln(1 - F).
struct StandardizedRoutines {
  double (*pdf)(const double&);     // 1 f
  double (*cdf)(const double&);     // 2 F
  double (*lcdf)(const double&);    // 3 ln F
  double (*dpdf)(const double&);    // 4 f'
  double (*score)(const double&);   // 5 u = -f'/f
  double (*dscore)(const double&);  // 6 u'
  double (*hazard)(const double&);  // 7 h = f/S
  double (*dhazard)(const double&); // 8 h'
  double (*lpdf)(const double&);    // L1 ln f
  double (*lsurv)(const double&);   // ln(1 - F)
};
const StandardizedRoutines& mStandardizedRoutines(LifeFamily family);

// Dispatchers by LifeDistribution code (Part of the fit's callers); the codes
// outside 1..9 are internal errors of module LUTILITY.
void LDZPCT(const INT4& code, const double& p, double& z);
void LDZSURV(const INT4& code, const double& z, double& s);
void LDPCTL(const INT4& code, const double& mu, const double& sigma, const double& p, double& t);
void LDTRANS(const INT4& code, const double& t, double& y);
void LDSTDZ(const double& y, const double& mu, const INT4& scaleFlag, const double& sigma, double& z);
void LDTDENS(const double& tFloor, const INT4& code, const INT4& scaleFlag, const double& mu, const double& t,
             const double& y, const double& sigma, double& dens);
void LDSURV(const INT4& code, const double& y, const double& mu, const INT4& scaleFlag, const double& sigma,
            double& z, double& s);
// q = a' V a for V packed as an upper triangle (element (i, j), i <= j, at
// j(j-1)/2 + i from 1); w receives V a.
void QFORMP(const INT4& n, const double* a, const INT4& dim, const double* v, double* w, double& q);
// Delta-method standard error of a percentile; a(n) is set to Q(p) when k = n
// (codes 1 to 7).
void LDPCTSE(const INT4& code, const INT4& n, const INT4& k, double* a, const INT4& dim, const double* v,
             const double& p, double* w, const double& t, double& se, double& seLin);
void LDPCTCI(const INT4& code, const double& zc, const double& t, const double& se, double& lower, double& upper);
void LDZSE(const INT4& code, const INT4& n, const INT4& k, double* a, const INT4& dim, const double* v,
           const double& zhat, const INT4& scaleFlag, const double& sigma, double* w, double& se);
void LDSURCI(const INT4& code, const double& zc, const double& zhat, const double& se, double& lower, double& upper);
void ACCTRANS(const INT4& relation, double& x);
void ACCUNTRN(const INT4& relation, double& v);
void LOGBACK(const INT4& base, double& v);
void LDSCALEF(const INT4& code, INT4& flag);
void NONPOSMS(const INT4& logFlag, double& x);
void EXTTOL(const double& a, const double& b, double& tol);
