// The evaluation routines of CDF, PDF and INVC: the loop over the inputs, the
// continuous and discrete distribution functions, the inverses of the continuous
// distributions, and the description line and heading of a printed table. All
// arguments are passed by reference; results are written into a double that the
// caller presets to the missing value, and a routine that must stop the command
// sets the `failed` field of CdfState.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/basic/distrib/DistributionState.h"
#include "qvxconsts.h"

// The evaluation loop: every row of every input not skipped, printed or stored.
void CDFRUN(CdfState& st, WorkArea& WORK, const INT4* skip, CdfParams& params);

// The cumulative probability or density of continuous distribution 1 to 16 at
// the standardized value z.
void CONTDIST(CdfState& st, const double& z, double& Y, const CdfParams& params, INT4& perInput);

// The standard-form quantile of continuous distribution 1 to 16 at p.
void INVCDIST(CdfState& st, const double& p, double& Y, const CdfParams& params, INT4& perInput);

// x with P(a, x) = p (regularized lower incomplete gamma ratio), lgamma = ln Gamma(a).
void INVINCGAM(const double& a, const double& lgamma, const double& p, double& result);

// A discrete distribution at x (a probability for INVC): Y, and for INVC the
// bracket (upperProb, lowerValue, lowerProb). In whole-table mode it prints the
// table itself.
void DISCDIST(CdfState& st, const double& x, double& Y, double& upperProb, double& lowerValue, double& lowerProb,
              INT4& perInput, WorkArea& WORK);

// The no-lower mark of a discrete inverse's bracket.
constexpr double kNoLowerValue = kSystemConstants.UNSET;

// The description line (and an empty line) and the heading of a printed table.
void CDFDESC(const CdfState& st, const CdfParams& params, WorkArea& WORK);
void CDFHEAD(const CdfState& st);
