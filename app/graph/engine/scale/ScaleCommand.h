// The GSCALE command: the nice scale of a data range, stored in the stored
// constants its subcommands name (tick count, scale ends, first and last tick,
// step); it prints nothing.
#pragma once
#include <memory>

#include "compute/WorkArea.h"
#include "graph/engine/scale/AxisScale.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

// What the command asks for, read by its parse.
struct ScaleParameters {
  ScaleInputs inputs;
  INT4 logarithmic = 0;              // 1 after LOGS
  INT4 results[6] = {0, 0, 0, 0, 0, 0};  // constants for NTIC, SMIN, SMAX, TMIN, TMAX, TINC; 0 none
};

// The scale of the parameters' inputs: logarithmic decades when LOGS was given and the
// data span half a decade or more (step missing), else the linear scale (with zero
// margins under LOGS). False after a logarithm error.
bool GSCALEAUTO(ScaleParameters& p, ScaleResult& out);
// GSCALEAUTO of fresh parameters with these three values.
bool GNICESCALE(double dmin, double dmax, INT4 logarithmic, ScaleResult& out);
// Stores value in stored constant k when k > 0.
void GSTOREK(INT4 k, double value);
// Reads real subcommand argument 1 into target unless it is 1 or more ("Specify a
// value strictly less than 1."). False after an error.
bool GREADFRAC(double& target, WorkArea& WORK);
// The command's arguments and subcommands; no options when it is not carried out
// (an error, ABORT).
std::unique_ptr<CommandOptions> GSCALEPARSE(WorkArea& WORK);
// Checks the parameters and stores the results.
void GSCALEEXEC(WorkArea& WORK, CommandOptions& options);
