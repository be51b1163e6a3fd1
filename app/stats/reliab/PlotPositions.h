// Plotting positions of the failures of data in one time column: the failure
// times and the standardized quantiles of their estimated probabilities of
// failure, by the modified Kaplan-Meier (1), Kaplan-Meier (2), Herd-Johnson (3) or
// Blom-type (4) rule, with all tied failures (1), their average (2) or their
// maximum (3). Also the probability-to-quantile conversion and the log scale of
// the plots.
#pragma once
#include <vector>

#include "compute/ScratchBlocks.h"
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// NFAIL: the number of points: failed units under ALLP, else failure groups.
void NFAIL(const INT4& m, const INT4* kinds, const double* counts, const INT4& tieRule, INT4& r);
// PLOTTIMES: the failure times, once per group (AVEP, MAXP) or per unit (ALLP);
// 1e-12 for a time not above it on the log-time distributions.
void PLOTTIMES(const INT4& dist, const INT4& tieRule, const INT4& m, const double* times, const INT4* kinds,
               const double* counts, double* x);
// PLOTPROB: the probabilities of failure of the points (before QUANTZ), with lo
// and hi the first and last; z receives their standardized quantiles.
void PLOTPROB(const INT4& dist, const INT4& method, const INT4& tieRule, const INT4& m, const double& N,
              const INT4* kinds, const double* counts, ScratchVector<double>& prob, double* z, double& lo,
              double& hi);
// PLOTPOS: PLOTTIMES then PLOTPROB.
void PLOTPOS(const INT4& dist, const INT4& method, const INT4& tieRule, const INT4& m, const double& N,
             const double* times, const INT4* kinds, const double* counts, ScratchVector<double>& x,
             ScratchVector<double>& z, double& lo, double& hi);
// QUANTZ: -ln(1 - p) for the exponential, else the family's quantile.
void QUANTZ(const INT4& dist, const double& p, double& z);
void QUANTVEC(const INT4& n, const INT4& dist, const double* p, double* z);
// LOGSCALE: direction 1 to the plot's log scale (ln for LGNE, LLOG, WEIB; log10
// for LGNT), otherwise back.
void LOGSCALE(const INT4& dist, const INT4& direction, const double& x, double& y);

// NPPOS: the points of the nonparametric estimates of start/end data. Source 1
// (Turnbull): the m - 1 upper ends p_k with 1 - S_k; source 2 (actuarial): the
// endpoints e_2..e_{E-1} with 1 - S(i) (S(1) first in `surv`). A probability at
// or below 0 or at or above 1 has no quantile and is left out. lo and hi are the
// first and last probability (0.01 and 0.99 without a point).
void NPPOS(const INT4& dist, const INT4& source, const INT4& count, const double* ends, const double* surv,
           ScratchVector<double>& x, ScratchVector<double>& z, double& lo, double& hi);
// PPTICKS: the probability values of the probability axis widened for the points:
// below 0.01 (not on an exponential plot) the powers 10^-(k+2) .. 10^-3 in front,
// k = trunc(|log10(lo) - 1|) - 2, and 0.999 behind when hi > 0.99; lo and hi take
// in the smallest and largest value. `below` and `above` tell what was added.
void PPTICKS(const INT4& dist, double& lo, double& hi, std::vector<double>& values, INT4& below, INT4& above);
// RANGE2: the smallest and largest value of column a (CMINMX), widened to those of
// column b when flag is 1.
void RANGE2(const INT4& a, const INT4& flag, const INT4& b, double& min, double& max, WorkArea& WORK);
