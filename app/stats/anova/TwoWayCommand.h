// The two-way analysis of variance of balanced data (TWOW): a response against a
// row factor and a column factor, every cell holding the same number of
// observations; the model with interaction, or the additive model (ADDI, or one
// observation per cell).
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"
#include "stats/anova/AnovaSubcommands.h"

struct TwoWayOptions : CommandOptions {
  INT4 responseColumn = 0, rowFactor = 0, columnFactor = 0;
  bool additive = false;
  bool rowMeans = false, columnMeans = false;
  ResidualGraphs graphs;  // its residual and fits columns are arguments 4 and 5 when given
  bool abandoned = false;
};


// The sums of a balanced layout: kA x kB cells (the column factor varies fastest).
struct TwoWaySums {
  INT4 kA = 0, kB = 0;
  std::vector<INT4> cellCounts;
  std::vector<double> cellSums, cellSquares;  // of y - c0
  std::vector<double> rowTotals, rowSquares, columnTotals, columnSquares;
  INT4 n = 0;          // observations per cell
  double meanDeviation = 0.0;  // G / N
  double errorSS = 0.0, rowSS = 0.0, columnSS = 0.0, totalSS = 0.0, interactionSS = 0.0;
};

// Adds 1, y - c0 and its square to the cell of each row in the current subset with
// y and both level positions (0-based, -1 = none) present.
void TWOWSUMS(const double* y, const INT4* rowLevels, const INT4* columnLevels, const INT4& rows, const double& c0,
              TwoWaySums& sums);
// The sums of squares; message 33 for an empty cell, 34 for cells of unequal size.
void TWOWSS(TwoWaySums& sums);
// The analysis-of-variance table; returns MSE and the error degrees of freedom.
void TWOWTAB(const TwoWaySums& sums, bool additive, INT4 responseColumn, INT4 rowFactor, INT4 columnFactor,
             double& mse, INT4& errorDf);
// The level means of one factor (m observations per level) with their chart.
void TWOWMEANS(const std::vector<double>& totals, INT4 m, INT4 groups, const std::vector<INT4>& groupNumbers,
               double c0, double grandMean, INT4 factorColumn, double mse, INT4 errorDf, WorkArea& WORK);
// Fits and residuals of each row (the fit first, so a shared array keeps the
// residual); rows not used keep missing values, a row with a missing response its
// fit.
void TWOWFITS(const double* y, const INT4* rowLevels, const INT4* columnLevels, const INT4& rows,
              const TwoWaySums& sums, double c0, bool additive, double* residuals, double* fits);
