// The options of one PCA command: what PCAPARSE read from the command line and the
// subcommands, and what PCAEXEC finds on the way (the rows, the data, the scratch
// score columns of the score plot). Column lists are held here rather than in the
// work area, so that storing results (which may compact it) never moves them.
#pragma once
#include <vector>

#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

struct PcaOptions : CommandOptions {
  INT4 p = 0;                  // variables
  INT4 kind = 1;               // 1 correlation, 2 covariance (COVA)
  INT4 k = 0;                  // components printed and storable (NCOM), p by default
  std::vector<INT4> columns;   // the p columns of the command line
  std::vector<INT4> coef;      // COEF columns
  std::vector<INT4> scores;    // SCOR columns (or the scratch score columns)
  INT4 storageOrder = 0;       // 1 COEF given last, 2 SCOR given last
  bool scree = false;          // GSCR
  bool scorePlot = false;      // GSCO
  bool scratch = false;        // the score list is scratch columns of the score plot
  INT4 n = 0;                  // rows of every column
  INT4 missingRows = 0;        // rows with a missing value among the p columns
  std::vector<INT4> dataIndex; // work-area index of each column's first value
};
