// The round step of a scale, for the statistical side's utility routines.
// Arguments are passed by reference; a broken invariant is an internal check of
// module UTILITY (the command is abandoned).
#pragma once
#include "qvxtypes.h"

// Chooses the step of a scale from xmin to xmax with at most about nwant intervals:
// mant from the ascending table nice(1..nnice) (ending with 10) times pow10, a power
// of ten; nticks the number of tick marks (one more with zeroflag not 0 when the
// scale crosses or ends at zero). xmax <= xmin is an internal check and leaves the
// outputs as they were.
void NICESTEP(const double& xmax, const double& xmin, const double* nice, const INT4& nnice, const INT4& nwant,
              const INT4& zeroflag, INT4& nticks, double& mant, double& pow10, double& step);
