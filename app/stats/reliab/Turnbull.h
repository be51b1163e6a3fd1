// Turnbull estimates: the nonparametric maximum-likelihood estimate of the failure
// distribution of arbitrarily censored data. The mass lies on innermost intervals
// built from the left and right ends of the observations; their probabilities come
// from the self-consistency iteration, their covariances from the inverse of the
// observed information.
#pragma once
#include <vector>

#include "qvxtypes.h"
#include "stats/reliab/NonParametric.h"

// The m innermost intervals [q_k, p_k] (-infinity written as minus the missing
// value, +infinity as the missing value), their probabilities s_k with standard
// errors (se(s_m) missing), and for k = 1..m - 1 the survival S_k = 1 - (s_1 + ...
// + s_k) with its standard error and normal limits.
struct TurnbullEstimates {
  std::vector<double> q, p, s, seS;
  std::vector<double> surv, seSurv, lower, upper;
  bool converged = true, varianceExists = true;
  INT4 updates = 0;
};

// The caller kinds: the estimates of LTAB (0, notes of the estimates), and the
// plot points of standardized residuals (1), of Cox-Snell residuals (2) and of a
// distribution analysis (3), whose notes name the plot (and, with several
// problems, the problem's name).
struct TurnbullCaller {
  INT4 kind = 0;
  INT4 problems = 1;
  const char* name = "";
};

// TURNBULL on the groups (kinds 1 to 4; L is the start and R the end of a group,
// the one value of an exact failure). leftUnits and rightUnits are the counts of
// left- and right-censored units. False after "Error in Turnbull algorithm."
// (reported; the command ends).
bool TURNBULL(const TurnbullCaller& caller, const LifeGroups& g, double leftUnits, double rightUnits, double z,
              TurnbullEstimates& t);
// TBSHARE: the share of a censored fraction r that the first (left-censored) or
// last (right-censored) interval starts with: none below 0.975, then 0.5, 0.9 from
// 0.999 and 0.95 from 0.9999.
double TBSHARE(double r);
// TBPRINT: the table of the intervals and the survival table (brief 2 and above).
void TBPRINT(INT4 brief, double level, const TurnbullEstimates& t);
