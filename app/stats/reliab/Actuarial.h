// The actuarial (life-table) estimates of one problem on fixed intervals: the
// endpoints (the user's for LTES, from the start/end data for LTAB), the counts
// entering, failing and withdrawn, the conditional probabilities of failure, the
// survival, hazard and density with their standard errors, the median residual
// lifetimes, and their tables.
#pragma once
#include <vector>

#include "qvxtypes.h"
#include "stats/reliab/NonParametric.h"

// Endpoints e_1 < ... < e_E (the last may be the missing value: an open end); per
// interval i = 1..E-1 (index i - 1) the counts and estimates; per endpoint the
// survival S(i) at e_i with its standard error and limits, and the median residual
// lifetime from e_i with its standard error. F is 1 when the last interval has
// withdrawn units (or units censored at its upper end) and a finite upper end.
struct ActuarialEstimates {
  std::vector<double> e;
  std::vector<double> entering, failed, withdrawn, q, seQ, h, seH, f, seF;
  std::vector<double> S, seS, lower, upper, residual, seResidual;
  INT4 F = 0;
  INT4 E() const { return static_cast<INT4>(e.size()); }
};

// ACTEXEC: the endpoints (LTESEP from `ends`, the endpoints of INTB or INTE, for
// data in one time column; LTABEP from the groups otherwise), the counts and the
// estimates with the normal limits of S at level quantile z. False after "Actuarial
// method cannot be performed on these data." (reported; the command ends).
bool ACTEXEC(INT4 startEndForm, const std::vector<double>& ends, const LifeGroups& g, double z,
             ActuarialEstimates& a);
// ACTPRINT: the tables of one problem at the print level.
void ACTPRINT(INT4 brief, double level, double z, const ActuarialEstimates& a);
// SURVTAB: the survival table of rows first..last (1-based) of the arrays.
void SURVTAB(INT4 first, INT4 last, double level, const double* times, const double* S, const double* se,
             const double* lower, const double* upper);
