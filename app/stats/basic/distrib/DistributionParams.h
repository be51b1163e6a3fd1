// The parameters of the distribution subcommand that counts, read and checked into
// CdfParams (CDFPARAMS). A refusal records its message (or prints " * Subcommand
// parameter out of range" as an error line) and sets `failed` of CdfState.
#pragma once
#include "compute/WorkArea.h"
#include "stats/basic/distrib/DistributionState.h"

void CDFPARAMS(CdfState& st, CdfParams& params, WorkArea& WORK);

// The single-precision constant 5.0E-5 widened to double, as the discrete
// distributions and the probability sum of DISC use it.
constexpr double kSingle5E5 = 4.999999873689376E-05;
