// The GSCALE command: the nice scale of a data range, stored in the stored
// constants its subcommands name (tick count, scale ends, first and last tick,
// step); it prints nothing.
#pragma once
#include "compute/WorkArea.h"
#include "graph/engine/scale/AxisScale.h"
#include "qvxtypes.h"

// The command's block, reset before every GSCALE command.
struct ScaleParameters {
  ScaleInputs inputs;
  INT4 logarithmic = 0;              // 1 after LOGS
  INT4 results[6] = {0, 0, 0, 0, 0, 0};  // constants for NTIC, SMIN, SMAX, TMIN, TMAX, TINC; 0 none
};
ScaleParameters& mScaleParameters();

// Defaults of the block.
void GSCALERESET();
// The scale of the block's inputs: logarithmic decades when LOGS was given and the
// data span half a decade or more (step missing), else the linear scale (with zero
// margins under LOGS). False after a logarithm error.
bool GSCALEAUTO(ScaleResult& out);
// GSCALERESET, then GSCALEAUTO of these three values.
bool GNICESCALE(double dmin, double dmax, INT4 logarithmic, ScaleResult& out);
// Stores value in stored constant k when k > 0.
void GSTOREK(INT4 k, double value);
// Reads real subcommand argument 1 into target unless it is 1 or more ("Specify a
// value strictly less than 1."). False after an error.
bool GREADFRAC(double& target, WorkArea& WORK);
// After the arguments and subcommands: checks the block and stores the results.
void GSCALEEXEC(WorkArea& WORK);
