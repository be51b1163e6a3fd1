// The options of one factor analysis (FACT): what the command's argument reader
// read, or what the general linear model sets for its one-factor fit, and the run
// that does the work. Column lists are held as vectors rather than in the work
// area, so that storing results (which may compact it) never moves them.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

struct FactorOptions : CommandOptions {
  std::vector<INT4> variables;      // the p columns of the FACT line; empty for matrix or loadings input
  INT4 matrixType = 1;              // 1 correlation, 2 covariance
  INT4 p = 0;                       // columns on the FACT line
  INT4 m = 0;                       // factors asked for with NFAC; 0 not given
  INT4 method = 1;                  // 1 principal components, 4 maximum likelihood
  INT4 rotation = 0;                // 0 none, 1 varimax, 2 quartimax, 3 equamax, 4 orthomax
  INT4 missingRows = 0;             // written by the run: rows left out for a missing value
  INT4 brief = 2;                   // 0 to 3
  INT4 inputMatrix = 0;             // matrix given with CORR or COVA; 0 none
  std::vector<INT4> coef;           // COEF columns
  std::vector<INT4> scores;         // SCOR columns
  INT4 rotationMatrix = 0;          // ROTM
  INT4 residualMatrix = 0;          // RESI
  std::vector<INT4> loadings;       // LOAD columns
  std::vector<INT4> inputLoadings;  // INLO columns
  INT4 iterationLimit = 25;         // MAXI
  INT4 eigenColumn = 0;             // EIGE: the eigenvalues' column
  INT4 eigenMatrix = 0;             // EIGE: the eigenvectors' matrix
  INT4 priorColumn = 0;             // PRIO
  bool scree = false;               // GSCR
  bool scorePlot = false;           // GSCO
  bool loadingPlot = false;         // GLOA
  double gamma = -1.0;              // the orthomax weight
  double sortThreshold = -1.0;      // SORT; -1 no sorted table
  double collinear = 1e-18, collinearNote = 1e-16, constant = 2e-21, constantNote = 2e-20;
  double bound = 0.005;             // CONV: the lowest unique variance and the convergence criterion
  double switchBound = 0.2;         // exact second derivatives once every step is below this
  double curvatureBound = 0.01;     // a variable whose curvature is below this is decoupled
  bool abandon = false;             // the subcommands ended abnormally: the run does nothing
};

// The defaults of every field but the missing-row count; the output level is the
// session's.
void FACTDEF(FactorOptions& o);

// Runs the analysis: input, extraction, rotation, tables, storage and plots. Does
// nothing when an error is recorded or the options are abandoned. Failure is read
// from the error state; the scratch columns the plots borrowed are given back.
// The general linear model calls it after FACTDEF with method 4, m = 1, brief 0,
// one loading column and its matrix as the input matrix: only error lines (and the
// pending output title) are written, and the loadings land in the loading column.
void FACTRUN(FactorOptions& o, WorkArea& WORK);
