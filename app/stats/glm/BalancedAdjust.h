// The covariance adjustment of ANCO: every term adjusted for the covariates by
// regressing on them within the term plus the error and within the error alone;
// the covariate coefficients with their standard errors and their table; and the
// check of the error matrix before a multivariate analysis of ANOV.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"
#include "stats/glm/BalancedFit.h"

struct AnovCovariance {
  std::vector<std::vector<double>> ss;            // [response][block]: adjusted sums of squares
  std::vector<std::vector<double>> coefficients;  // [response][covariate]
  std::vector<std::vector<double>> standardErrors;
};

// The adjustment; a singular or collinear covariate matrix sets fit.error (lines
// separated by '\n', the first one the error line).
void ANCOADJ(AnovFit& fit, AnovCovariance& adjust);
// The covariate table of response r.
void ANCOCOEF(const AnovFit& fit, const AnovCovariance& adjust, INT4 r);
// The error matrix of the responses: empty when a multivariate analysis can go
// on, else the lines that refuse it ('\n' between lines, the first the error line).
std::string AOVECHK(const AnovFit& fit);
