// The option record of LTES and LTAB (LifeTestOptions): filled by the parse
// routines from the command line and its subcommands, read by the execution
// routine LTESTEXEC. Lists are held as vectors of variable numbers or values; a
// list left empty means its subcommand was not given.
#pragma once
#include <vector>

#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

struct LifeTestOptions : CommandOptions {
  // Problem definition.
  std::vector<INT4> responses;     // the argument line's columns
  INT4 startEndForm = 0;           // 1 for LTAB
  INT4 byColumn = 0;
  std::vector<INT4> freqColumns;
  std::vector<INT4> censColumns;
  INT4 censValueGiven = 0;
  INT4 censValueIsText = 0;
  double censValue = 0.0;
  std::vector<char> censText;      // the censoring value's text
  INT4 censValueAccepted = 1;
  std::vector<double> timeCensoring;     // UPTI: one value
  std::vector<double> failureCensoring;  // UPFA: one value
  // Parametric analysis.
  INT4 distribution = 6;
  INT4 nonparametricOnly = 0;
  INT4 maxIterations = 20;
  double tolerance1 = 1e-4, tolerance2 = 1e-4;
  INT4 showSteps = 0;
  std::vector<INT4> startColumns;
  std::vector<double> fixedParams;
  INT4 fitMethod = 0;
  double censoredFraction = 0.0;
  INT4 brief = 2;
  double confLevel = 95.0;
  double confZ = 1.959963984540054;
  INT4 percentilesGiven = 0;
  std::vector<double> percentiles;  // fractions
  INT4 timesGiven = 0;
  std::vector<double> times;
  // Nonparametric analysis.
  INT4 kaplanMeier = 0, actuarial = 0, turnbull = 0;
  std::vector<double> intervalEnds;
  // Plots.
  INT4 probabilityPlot = 0, plotMethod = 0, tiedPoints = 1, confBands = 0;
  INT4 survivalPlot = 0, hazardPlot = 0, noPlots = 0, printPlotPoints = 0;
  std::vector<INT4> probPlotCoords, survPlotCoords, hazPlotCoords;
  // Storage.
  std::vector<INT4> storeParams, storeParamSE, storeParamCI, storeVarCov, storeLogLik;
  std::vector<INT4> storePercentiles, storePercentileSE, storePercentileCI;
  std::vector<INT4> storeSurvProb, storeSurvCI;
  INT4 storeSurvTimesCol = 0, storePlotPosCol = 0;
  std::vector<INT4> npSurv, npTimes, npSurvSE, npSurvCI, npHazard, npHazardTimes;
};

// The 27 standard percentiles 0.01 to 0.09, 0.1 to 0.9, 0.91 to 0.99 (STDPCTS):
// written as the last 27 of the `total` values from array[start].
void STDPCTS(const INT4& total, const INT4& start, double* array);
