// Nonparametric estimates of one life-data problem: the Kaplan-Meier survival
// estimates with Greenwood standard errors, the characteristics of the variable and
// the empirical hazard; the comparison of the survival curves of several problems
// by the log-rank and Wilcoxon (Gehan) tests; and the normal limits of survival
// estimates that every nonparametric table shares.
#pragma once
#include <vector>

#include "compute/ScratchBlocks.h"
#include "qvxtypes.h"

// The failure-time groups of one problem in ascending time order, as the
// preparation leaves them: kind (1 exact, 2 left, 3 right, 4 interval censored),
// count of units, and the start and end values on the time scale (the same value
// for data in one time column). N is the number of units.
struct LifeGroups {
  INT4 m = 0;
  const INT4* kind = nullptr;
  const double* count = nullptr;
  const double* start = nullptr;
  const double* end = nullptr;
  double N = 0.0;
};

// The results of KMEST and KMHAZARD, one entry per failure point.
struct KaplanMeierEstimates {
  ScratchVector<double> time, atRisk, failed, surv, se, lower, upper, hazard;
  double mean, seMean, q1, median, q3;
};

// What the comparison of curves keeps of one problem: the number at risk and time
// of every group, and the time and count of every failure point.
struct RiskTables {
  ScratchVector<double> groupTime, groupAtRisk, failTime, failCount;
};

// KMEST: the estimates and characteristics of one problem of exact failures and
// right-censored units; `tables` (when given) receives the risk sets.
void KMEST(const LifeGroups& g, KaplanMeierEstimates& km, RiskTables* tables);
// KMHAZARD: 1/(n - d + 1) at every failure point; any group other than an exact
// failure or a right censoring stops the command (internal error).
void KMHAZARD(const LifeGroups& g, KaplanMeierEstimates& km);
// SURVCI: lower = max(0, S - z se), upper = min(1, S + z se); missing unless both
// the estimate and its standard error are present.
void SURVCI(INT4 n, const double* estimate, const double* se, double z, double* lower, double* upper);
// The end of a row of a survival table: S, its standard error and limits in
// fields of 6 with 4 decimals (after 7, 6, 4 and 4 blanks), and the line end.
void SURVFIELDS(double S, double se, double lower, double upper);
// CHARCI: the two-line block of the mean (kind 1) or median (any other kind) with
// its standard error and normal interval (lower clipped at 0).
void CHARCI(INT4 kind, double level, double z, double estimate, double se);
// KMPRINT: the characteristics (brief 1), the Kaplan-Meier table (2) and the
// empirical hazard table (3).
void KMPRINT(INT4 brief, double level, double z, const KaplanMeierEstimates& km);

// The statistics of the comparison of K curves for one method (1 log-rank,
// 2 Wilcoxon): U (K values), its packed covariance V, the chi-square of the first
// K - 1 components and its p-value (missing when V's leading block is not
// positive definite).
struct CurveTest {
  std::vector<double> U, V;
  double chiSquare, pValue;
};
// CMPCURVES: the pooled risk sets, both tests, and their printing (brief 1: the
// test table; 3: the statistics and their matrices too).
void CMPCURVES(INT4 brief, const std::vector<RiskTables>& problems, CurveTest tests[2]);
