// The coefficient table of the binary and ordinal logistic fits.
#pragma once
#include <vector>

#include "qvxtypes.h"
#include "stats/regress/ModelSetup.h"

// What the table prints of a fit: the coefficients (the m - 1 constants, then
// the term coefficients in model order) and the diagonal of their covariance
// matrix (the missing value where it does not exist).
struct LogisticTableFit {
  INT4 m = 2;     // response values
  INT4 link = 1;  // 1 logit: odds ratios
  std::vector<double> coef, var;
  INT4 rows = 0, usedRows = 0, freqGiven = 0;
};

// LOGTABLE in the Z form: the cases note, "Logistic Regression Table", the two
// heading lines, one line per constant, per covariate term and per coefficient of a
// factor term (under the term's name line), then an empty line. Factor terms whose
// factors are nested within others are not labelled here: a model with nesting
// prints no table (false).
bool LOGTABLE(const LogisticTableFit& fit, const LinearDesign& design);
