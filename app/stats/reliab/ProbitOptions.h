// The options of one PROB command: the logistic options it shares with the
// logistic regressions (the model line, FREQ ... LOGL, ST/SF/FT, HOSM, PRES,
// DRES) and its own: the tolerance distribution, the natural response rate, the
// percents and stress values with their storage, the interval kind and the
// graphs. PROBITPARSE fills it, LOGIEXEC builds the rows and calls PROBITFIT.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/regress/LogisticState.h"

struct ProbitOptions : LogisticState {
  ProbitOptions() {
    probitMode = 1;
    commandKind = 1;
  }
  bool PROBITFIT(LogisticRun& run, WorkArea& WORK) override;

  // The distribution (life-distribution code), its link (1 logistic, 2 normal,
  // 3 smallest extreme value) and the stress transform (0 none, 1 common log, 2
  // natural log).
  INT4 distribution = 1, transform = 0;

  // The natural response rate: SETC's value (fixed unless OPTC), OPTC.
  INT4 naturalFixed = 0;
  double naturalValue = 0.0;
  INT4 naturalEstimated = 0;
  INT4 normalApprox = 0;  // NAPP: normal-approximation intervals

  std::vector<double> percents;  // PTIL's fractions (the 27 defaults follow them)
  std::vector<double> stresses;  // STRE
  double confLevel = 95.0;
  double confZ = 1.959963984540054;

  // Storage.
  INT4 vcMatrix = 0;  // VCCO
  std::vector<INT4> percColumns, sepeColumns, clpeColumns, survColumns, clsuColumns;
  INT4 pperColumn = 0, sstrColumn = 0, natrConstant = 0, senaConstant = 0;

  // Graphs.
  INT4 probPlot = 0, survPlot = 0, cumPlot = 0, plotCI = 0, pearsonPlot = 0, deviancePlot = 0, printPoints = 0;
};
