// The eight diagnostic plots of the binary logistic summary: delta chi-square,
// delta deviance, delta beta (standardized) and delta beta against the fitted
// probability (GPDC, GPDD, GPDS, GPDB) and against the leverage (GHDC, GHDD,
// GHDS, GHDB), one point per covariate pattern.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "stats/regress/LogisticState.h"

// Per pattern, in pattern order: the fitted probability, the leverage and the
// four delta statistics (missing where undefined).
struct LogisticPlotValues {
  std::vector<double> p, h, dX2, dD, dBS, dB;
};

// 1 when any of the eight plots is requested.
bool mAnyLogisticPlot(const LogisticState& s);

// Draws the requested plots in the order above: a composition with a scratch
// column for each axis that a requested plot uses (the probability, the
// leverage, then the deltas), the representative rows of the patterns (the
// first cell's row of every pair in cellRows) as the rows of the plotted points,
// one plot each, and the composition closed, also after an error, which ends the
// remaining plots. The caller checks that the statistics are defined (covariates
// in the model and a covariance matrix).
void mLogisticDiagnosticPlots(const LogisticState& s, const std::vector<INT4>& cellRows, const LogisticPlotValues& v,
                              WorkArea& WORK);
