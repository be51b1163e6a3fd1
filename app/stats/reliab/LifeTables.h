// The parametric tables of a life-data fit: the parameter estimates in the metric
// users know, the log-likelihood line, the characteristics of the distribution,
// the percentile and survival-probability tables with their storage, and the
// conversion of the extreme-value fit to Weibull and exponential parameters.
#pragma once
#include <span>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxconsts.h"
#include "qvxtypes.h"
#include "stats/reliab/MaxLikelihood.h"

// Displayed estimate e and standard error s of row 1 or 2 (PARMDISP), and the
// limits of a displayed parameter (PARMCI); `held` when the last parameter is held.
void PARMDISP(INT4 dist, INT4 row, INT4 n, INT4 held, const double* theta, const double* se, double& e, double& s);
void PARMCI(INT4 dist, double zc, INT4 row, INT4 held, const double* theta, const double* se, double& lower,
            double& upper);
void PARMTABLE(INT4 n, INT4 held, double confLevel, double zc, INT4 dist, const double* theta, const double* se);
void LOGLIKLINE(double logLik);

// CHARDIST: mean, standard deviation, median and IQR from (mu, sigma); printed
// when `print` (with Q1 and Q3).
struct LifeCharacteristics {
  double mean, sd, median, q1, q3, iqr;
};
// tolerance: the heading says the distribution is the tolerance distribution.
LifeCharacteristics CHARDIST(INT4 print, INT4 dist, const double* theta, INT4 n, bool tolerance = false);

// EVTOWBL / WBLCONV: for the Weibull (shape then scale, or the scale alone with
// the shape held) and the exponential (the scale) the converted estimates,
// standard errors and packed variance-covariance matrix; the fitted ones
// otherwise.
void WBLCONV(INT4 dist, INT4 m, INT4 held, const MLEstimate& e, std::vector<double>& theta,
             std::vector<double>& se, std::vector<double>& varCov);

// An estimate with its standard error and normal confidence limits (all missing
// when a parameter is missing).
struct LifeEstimate {
  double value = kMissingValue, se = kMissingValue, lower = kMissingValue, upper = kMissingValue;
};
// PCTEST: the percentile at fraction p of the fitted distribution (n parameters)
// with its delta-method standard error and limits at the normal quantile zc.
LifeEstimate PCTEST(INT4 dist, const MLEstimate& e, INT4 n, double zc, double p);
// SURVEST: the survival probability at time t (missing t: all missing), the
// standard error of its standardized value and its limits.
LifeEstimate SURVEST(INT4 dist, const MLEstimate& e, INT4 n, double zc, double t);

// PCTROW, SURVROW: the same at the location x'beta of a regression row x (the
// n - scaleFlag coefficients' values), the scale theta(n) when scaleFlag is 1.
LifeEstimate PCTROW(INT4 dist, const MLEstimate& e, INT4 n, INT4 scaleFlag, double zc, double p, const double* x);
LifeEstimate SURVROW(INT4 dist, const MLEstimate& e, INT4 n, INT4 scaleFlag, double zc, double t, const double* x);

// PCTDECS: the decimals of the percents of a table.
INT4 PCTDECS(const std::vector<double>& p, double c);
// PCTUNIQ: sorted, values within 1e-14 of the one before dropped.
std::vector<double> PCTUNIQ(std::vector<double> p);

// Where a problem's percentile and survival results go.
struct LifeTableStorage {
  INT4 perc = 0, sepe = 0, clpeLow = 0, clpeHigh = 0;
  INT4 surv = 0, clsuLow = 0, clsuHigh = 0;
};

// The percentile table (printed at brief 2 and above) and its storage.
void PERCTABLE(INT4 brief, INT4 dist, const MLEstimate& e, INT4 n, double confLevel, double zc,
               const std::vector<double>& percents, const LifeTableStorage& store, WorkArea& WORK);
// The survival-probability table at the given times and its storage.
void SURVTABLE(INT4 brief, INT4 dist, const MLEstimate& e, INT4 n, double confLevel, double zc,
               const std::vector<double>& times, const LifeTableStorage& store, WorkArea& WORK);
// STOREVCOV: the packed variance-covariance matrix of `size` parameters into
// matrix m as a square matrix (nothing for m = 0).
void STOREVCOV(INT4 m, INT4 size, const std::vector<double>& packed, WorkArea& WORK);
// Prepares column c for the values and stores them (nothing for c = 0).
void mLifeStoreColumn(INT4 c, std::span<const double> values, WorkArea& WORK);
