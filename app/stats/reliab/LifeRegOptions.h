// The option record of LREG (LifeRegOptions): the model line, the subcommands and
// the groups after RPLO and ESTI, filled by LREGPARSE and read by LREGEXEC.
//
// The fields LREG shares with the distribution analysis (responses, censoring,
// frequencies, the fit's settings, the confidence level) live in `life`, a
// LifeTestOptions, so that the data checks and the preparation of each problem
// are the distribution analysis' own. Lists left empty mean their subcommand was
// not given.
#pragma once
#include <string>
#include <vector>

#include "interp/CommandProtocol.h"
#include "qvxtypes.h"
#include "stats/reliab/LifeTestOptions.h"
#include "stats/reliablogistic/ReferenceValues.h"

// One new predictor value of ESTI given as a number, a stored constant or a text.
struct LifeRegNewValue {
  bool isText = false;
  double value = 0.0;
  std::string text;
};

struct LifeRegOptions : CommandOptions {
  LifeTestOptions life;  // responses, SEND, FREQ, CENS, CVAL, the fit, BRIE, CONF, CI, PRTG

  // The model line.
  INT4 rows = 0;                        // the common length n of the responses
  std::vector<INT4> predictors;         // the model's columns in model order
  std::vector<std::string> modelLines;  // the physical lines, read again at execution
  std::vector<INT4> factors;            // FACT, in the order given
  std::vector<ReferencePair> refLevels; // REFE
  double lmTolerance1 = 1e-18, lmTolerance3 = 2e-21;  // TOLE

  INT4 relation = 0;  // 0 none, 1 log10, 2 ln, 3 Arrhenius, 4 inverse temperature

  // ESTI and its group.
  INT4 estimate = 0;
  INT4 newAsColumns = 0;
  std::vector<INT4> newColumns;                  // as columns: one per predictor
  std::vector<LifeRegNewValue> newConstants;     // as constants: one per predictor
  std::vector<double> estPercents;               // fractions, in the order given
  std::vector<double> estTimes;
  std::vector<INT4> storePercentiles, storePercentileSE, storePercentileCI, storeSurvProb, storeSurvCI;

  // RPLO and its group, the residual plots.
  INT4 relPlot = 0;
  std::vector<double> relPercents;
  INT4 plotFailures = 0, designValueGiven = 0, oneCI = 0, allCI = 0;
  double designValue = 0.0;
  INT4 stdResidPlot = 0, csResidPlot = 0;

  // Storage of the fit and the residuals.
  std::vector<INT4> storeCoef, storeCoefSE, storeCoefCI, storeVarCov, storeLogLik;
  std::vector<INT4> storeResid, storeStdResid, storeAdjResid, storeCoxSnell, storeDevResid;
};
