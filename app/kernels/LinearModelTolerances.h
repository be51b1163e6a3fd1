// The screening tolerances and size limits that every linear-model command starts
// from (regression, analysis of variance, the logistic, rank, life-data and
// design commands).
//
// The tolerance block is one process-wide block of the statistical side. Each
// linear-model command's argument reader sets it with LMTOLS before it reads its
// subcommands, so that a TOLE subcommand changes it for that command only; the
// screening routines read it. TOLE changes the collinearity and constant-column
// tolerances, never the two warning levels.
#pragma once
#include "qvxtypes.h"

struct LinearModelTolerances {
  // A predictor whose share of variation left after the other columns (one minus
  // its R-squared on them) is at or below this is removed.
  double collinear = 1e-18;
  // At or below this the predictor stays with a "highly correlated" note.
  double collinearNote = 1e-16;
  // A predictor whose variation about its mean, relative to its whole sum of
  // squares, is at or below this is removed as constant.
  double constant = 2e-21;
  // At or below this the predictor stays with a "nearly constant" note.
  double constantNote = 2e-20;
};

// The shared block.
LinearModelTolerances& mLinearModelTolerances();

// T1 := 1e-18, T2 := 1e-16, T3 := 2e-21, T4 := 2e-20 (callers pass the four
// fields of the shared block, in the order above).
void LMTOLS(double& T1, double& T2, double& T3, double& T4);
// Resets the shared block to those values.
void mResetLinearModelTolerances();

// The size limits of the model readers: MAXCOL := 59 model columns (50 responses
// and 9 factors), MAXFAC := 9 factors, MAXRESP := 50 responses, MAXTOK := 32000
// tokens of a model line.
void LMLIMS(INT4& MAXCOL, INT4& MAXFAC, INT4& MAXRESP, INT4& MAXTOK);
