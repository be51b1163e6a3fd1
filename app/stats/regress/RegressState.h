// The state of one REGRESS command, its options: what its argument reader found on
// the command line and in the subcommands, and what the fit leaves for the printed
// summary, the row diagnostics, the predictions and the stored results. Made by
// REGRPARSE, handed to REGREXEC and read by every REGRESS routine.
//
// Column, stored-constant and matrix numbers name worksheet variables; 0 means not
// requested. Lists and work arrays are held here as vectors rather than in the
// work area, so that preparing the storage columns (which may compact the work
// area) never moves them; column values are fetched again where they are read.
#pragma once
#include <vector>

#include "interp/CommandProtocol.h"
#include "qvxtypes.h"
#include "stats/regress/RegressFit.h"

// One PREDICT line.
struct RegressPrediction {
  std::vector<double> values;  // the value given for each predictor; missing where a column was given
  std::vector<INT4> columns;   // the column given for each predictor, 0 where a value was given
  INT4 rows = 1;               // prediction rows: the common column length, 1 without columns
  double confidence = 95.0;
  INT4 climLow = 0, climHigh = 0;  // CLIM
  INT4 plimLow = 0, plimHigh = 0;  // PLIM
  INT4 pfitColumn = 0;             // PFIT
  INT4 psdfColumn = 0;             // PSDF
};

struct RegressState : CommandOptions {
  // An ABORT, or a subcommand word beyond the list, abandoned the command.
  bool skipExecution = false;
  // The command line.
  INT4 response = 0;
  INT4 rowCount = 0;        // N
  INT4 predictorCount = 0;  // k, lowered by each predictor the screening removes
  INT4 hasConstant = 1;
  INT4 coefCount = 0;       // p = k + hasConstant
  std::vector<INT4> predictors;
  INT4 weightColumn = 0;
  INT4 rowsUsed = 0;        // n
  INT4 brief = 2;

  // Storage targets.
  INT4 fitsColumn = 0, sresColumn = 0, resiColumn = 0, tresColumn = 0, hiColumn = 0, cookColumn = 0,
       dfitColumn = 0, coefColumn = 0, secoColumn = 0;
  INT4 mseConstant = 0, stdeConstant = 0;
  INT4 xpxiMatrix = 0, rmatMatrix = 0;

  // Switches and settings (the four tolerances are the shared linear-model block).
  INT4 xlof = 0, pure = 0, vif = 0, dw = 0;
  INT4 residualType = 1;
  INT4 plotHist = 0, plotNormal = 0, plotFits = 0, plotOrder = 0, plotVars = 0;
  std::vector<INT4> plotVarList;
  // 1 when the column of the matching storage field is a scratch column taken for
  // the residual plots; deleted when the command ends.
  INT4 fitsScratch = 0, resiScratch = 0, sresScratch = 0, tresScratch = 0;
  // A plot needed a scratch column and none was free.
  bool plotColumnsMissing = false;

  std::vector<RegressPrediction> predictions;  // at most 10

  // The fit.
  RegressFactor factor;
  ScreenOutcome screen;
  RegressSolution solution;
  bool predictorRemoved = false;
};

// The columns a REGRESS command can name for storage.
std::vector<INT4> mRegressStorageColumns(const RegressState& s);
