// The one-way analysis of variance of a response against a factor column (ONEW):
// its options, reader and execution, and the arithmetic on per-level sums.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"
#include "stats/anova/AnovaSubcommands.h"

struct OneWayOptions : CommandOptions {
  INT4 responseColumn = 0;
  INT4 factorColumn = 0;
  INT4 rowCount = 0;
  bool factorText = false, factorDate = false;
  bool tukey = false, fisher = false, dunnett = false, mcb = false;
  double tukeyRate = 0.05, fisherRate = 0.05, dunnettRate = 0.05, mcbRate = 0.05;
  double dunnettControlValue = 0.0;  // the missing value when none
  bool dunnettControlIsText = false;
  std::string dunnettControlText;
  INT4 mcbBest = 1;
  bool dotplots = false, boxplots = false;
  ResidualGraphs graphs;  // its residual and fits columns are arguments 3 and 4 when given
  bool abandoned = false;
};

// The levels present: rows in the current subset whose code, y1 and y2 are all
// present. Codes must lie in [-10000.5, 10000.5) within 0.0009 of an integer (else
// message 32); the rounded codes, ascending and distinct, go into `levels`. No
// level: message 3; one level: the error line "A subscript column has only one
// distinct value" (and message 89 when the last code read was missing).
void SUBSLEV(const double* codes, const double* y1, const double* y2, const INT4& rows, std::vector<INT4>& levels);

// Per-level sums of y - c and of its square, and counts, over the rows in the
// subset with y and code present.
void ONEWSUMS(const double* y, const double* codes, const INT4& rows, const double& shift,
              const std::vector<INT4>& levels, double* sums, double* squares, INT4* counts);

// Error, factor and total sums of squares from the per-level sums.
void ONEWSS(const double* sums, const double* squares, const INT4* counts, const INT4& k, double& errorSS,
            double& factorSS, double& totalSS);

// The sums of squares of levels held in separate columns (AOVO), one column of
// values per level, and each level's count of values in the subset and present.
// The sums are taken about the mean of all those values, as ONEWAY takes them, so
// that levels of large, nearly equal values keep their digits.
void AOVOSS(const std::vector<std::vector<double>>& columns, INT4* counts, double& errorSS, double& factorSS,
            double& totalSS);

// Fits (level mean) and residuals of each row; rows not used keep missing values.
// The fit is written first, so when both arrays are the same the residual remains.
void ONEWFITS(const double* y, const double* codes, double* residuals, double* fits, const INT4& rows,
              const double* meanDeviations, const std::vector<INT4>& levels, const double& shift);
