// Starting values of the fit of LTES and LTAB: default values from the data, or the
// user's columns of starting values, and the value SETS holds.
#pragma once
#include <span>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/reliab/LifePrepare.h"
#include "stats/reliab/MaxLikelihood.h"

// The observations of a prepared response as the fit reads them.
MLObservations mLifeObservations(const LifeResponse& r);
// The length and values of a starting-value column.
INT4 mStartColumnLength(INT4 column);
const double* mStartColumnValues(INT4 column, WorkArea& WORK);

// LSSTART mode 0 without a model: the weighted mean of the values y and, when
// the scale is a parameter, sqrt(RSS / (N - 1)), 1 when that cannot serve.
std::vector<double> LSSTART0(const MLRequest& q, std::span<const double> y, std::span<const double> w, double N);

// STARTCNT and STARTPOS on the first problem; false after an error (reported).
bool STARTCHECK(const LifeTestOptions& s, INT4 n, WorkArea& WORK);
// The points of a probability plot: times and standardized quantiles, with the
// smallest and largest probability.
struct LifePlotPoints {
  ScratchVector<double> x, z;
  double lo = 0.01, hi = 0.99;
};

// The points of problem r's probability plot: those given (start/end data: of
// the Turnbull or actuarial estimates), or the plotting positions of data in one
// time column by the command's method and tie rule.
LifePlotPoints mLifePlotPoints(const LifeTestOptions& s, INT4 dist, const LifeResponse& r,
                               const LifePlotPoints* given);
// The least-squares line through the points, the times on the plot's scale
// (LOGSCALE) against their standardized quantiles: intercept and slope; empty
// with fewer than two points or a singular fit.
std::vector<double> mLifePlotLine(INT4 dist, const LifePlotPoints& points);

// LDSTART: theta for problem p (1-based). Without starting-value columns the
// least-squares candidate through the observations, or the candidate through the
// probability plot's points when its log-likelihood is the larger, the only one
// that exists, or exists and ITER is 0. The points are those given (start/end
// data: of the Turnbull or actuarial estimates), or without them the plotting
// positions of data in one time column.
void LDSTART(const LifeTestOptions& s, const MLRequest& q, const LifeResponse& r, INT4 p,
             const LifePlotPoints* points, std::vector<double>& theta, WorkArea& WORK);
