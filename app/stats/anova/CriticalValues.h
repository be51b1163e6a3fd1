// Critical values and upper-tail probabilities of the multiple comparisons: the
// studentized range of k means (Tukey) and the maximum of m correlated t statistics
// sharing one error estimate, one-sided (comparisons with the best, one-sided
// comparisons with a control) and two-sided (Dunnett).
//
// Statistics are in t units (a difference of means over its standard error); the
// studentized range is q = sqrt(2) x. A probability is that of the statistic with
// s/sigma fixed (an average over the common normal variable by the H48 rule),
// averaged over s/sigma on nu degrees of freedom by the G48 rule; nu above 240
// counts as infinite (s/sigma = 1). The Dunnett-type statistics' correlations are
// lambda(i) lambda(j); callers comparing with a control of size nc pass
// lambda(j) = sqrt(nj / (nj + nc)). The normal distribution function is the table
// of UPNORMV, so probabilities are good to about 1e-4 and critical values to the
// search's tolerances (1e-4 in probability, 5e-4 in x).
//
// Callers guarantee 0 < alpha < 1, k >= 2, m >= 1, nu >= 1 and |lambda| < 1. Every
// argument is passed by reference.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Error degrees of freedom above this count as infinite.
constexpr INT4 kMcDfLimit = 240;

// What an integrand reads: a and b for the studentized range (only their first
// elements count), the distinct-factor arrays for the maxima (d entries of the
// value, its multiplicity and c = sqrt(1 / (1 - value^2)), ascending).
struct McIntegrandData {
  double a = 0.0;
  double b = 0.0;
  INT4 d = 0;
  const INT4* multiplicity = nullptr;
  const double* value = nullptr;
  const double* c = nullptr;
};

// The probability that the statistic is at most y = x s, given s.
using McIntegrand = double (*)(const INT4& count, const double& x, const double& s, const McIntegrandData& data);

double MCINTQ(const INT4& count, const double& x, const double& s, const McIntegrandData& data);
double MCINT1(const INT4& count, const double& x, const double& s, const McIntegrandData& data);
double MCINT2(const INT4& count, const double& x, const double& s, const McIntegrandData& data);

// P(statistic <= x) on nu degrees of freedom.
double MCPROB(McIntegrand integrand, const INT4& count, const McIntegrandData& data, const double& x,
              const INT4& nu);

// The x with MCPROB(x) = target by the Illinois form of regula falsi from the
// starting values x1 < x2 (both updated). False, with no result, when the starting
// values do not bracket the target (unless count is 2, where the search goes on).
bool MCQUANT(McIntegrand integrand, const INT4& count, const McIntegrandData& data, const INT4& nu,
             const double& target, double& x1, double& x2, double& result);

// Starting values for target probability pi: the unadjusted and the Sidak-adjusted
// critical values, for k means (k(k - 1)/2 pairs) or k - 1 comparisons.
void MCSTARTQ(const INT4& k, const double& pi, const INT4& nu, double& x1, double& x2);
void MCSTART2(const INT4& k, const double& pi, const INT4& nu, double& x1, double& x2);
void MCSTART1(const INT4& k, const double& pi, const INT4& nu, double& x1, double& x2);

// Reduces lambda(1..m) to its d distinct values in ascending order with their
// multiplicities and c values, in three arrays taken from the work area (after a
// permutation of m integers used for the sort); their integer and word indices are
// returned. A lack of room is recorded by the work area (d is then 0).
void MCDISTV(const INT4& m, const double* lambda, INT4& d, INT4& multiplicityIndex, INT4& valueIndex,
             INT4& cIndex, WorkArea& WORK);

// The upper alpha point q of the studentized range of k means, rounded to two
// decimals (k = 2: sqrt(2) times the two-tailed t value, not rounded). The missing
// value when the search found no bracket.
double TUKEYQ(const double& alpha, const INT4& k, const INT4& nu);
// P(Q > sqrt(2) x), not rounded.
double TUKEYP(const double& x, const INT4& k, const INT4& nu);

// The two-sided critical value d with P(max |Tj| <= d) = 1 - alpha, and the
// one-sided one with P(max Tj <= d) = 1 - alpha; not rounded. The missing value when
// the search found no bracket or the work area had no room (its error is recorded).
// The work-area arrays are given back before the routine returns.
double DUNNQ2(const double& alpha, const INT4& m, const INT4& nu, const double* lambda, WorkArea& WORK);
double DUNNQ1(const double& alpha, const INT4& m, const INT4& nu, const double* lambda, WorkArea& WORK);
// P(max |Tj| > x) and P(max Tj > x).
double DUNNP2(const double& x, const INT4& m, const INT4& nu, const double* lambda, WorkArea& WORK);
double DUNNP1(const double& x, const INT4& m, const INT4& nu, const double* lambda, WorkArea& WORK);
