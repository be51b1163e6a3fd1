// Random data of RAND: n values of the chosen distribution into each target
// column.
//
// Every value is derived from the interpreter's one uniform stream (URAND), so the
// same base gives the same columns; the order in which each method draws its
// uniforms is fixed, and the columns are filled one after another, rows 1 to n,
// continuing the stream. RANDGEN prepares the targets and generates the
// distributions with a closed-form inverse itself; the four families have their
// own generators: RANDNORM (NORM, LOGN: Marsaglia's polar method), RANDBETA (BETA,
// F, STUD, T: Cheng's BB and BC), RANDGAMMA (GAMM, CHIS: the exponential, Ahrens
// and Dieter's GS, a flat-and-exponential rejection and GO) and RANDDISC (the six
// discrete distributions, from the subcommand's own arguments).
//
// A value beyond the storable limit 1.001E+18 after location and scale, or an
// overflowing exponential or power, is stored as the missing value with message 26
// (severity 2, a note after the command). The message loop gets a turn after every
// value (after every pair for RANDNORM). All arguments by reference; the work area
// is passed twice, as doubles and as integers.
#pragma once
#include "compute/WorkArea.h"
#include "stats/basic/distrib/DistributionState.h"

// Prepares the targets of the RAND command described by CdfState and fills them.
// Too little room, or a column that cannot be prepared: the failure flag of
// CdfState is set and nothing is filled.
void RANDGEN(CdfState& st, double& shape1, double& shape2, double& location, double& scale, WorkArea& WORK,
             WorkArea& IWORK);
void RANDNORM(const CdfState& st, double& shape1, double& shape2, double& location, double& scale, WorkArea& WORK,
              WorkArea& IWORK);
void RANDBETA(const CdfState& st, double& shape1, double& shape2, double& location, double& scale, WorkArea& WORK,
              WorkArea& IWORK);
void RANDGAMMA(const CdfState& st, double& shape1, double& location, double& scale, WorkArea& WORK, WorkArea& IWORK);
void RANDDISC(const CdfState& st, WorkArea& WORK, WorkArea& IWORK);
