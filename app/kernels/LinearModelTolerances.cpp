// The linear-model tolerance block and size limits (see LinearModelTolerances.h).
#include "kernels/LinearModelTolerances.h"

// One block, built at the first call, is handed out by reference, so a changed tolerance stays in
// force for every user until the next reset.
LinearModelTolerances& mLinearModelTolerances() {
  static LinearModelTolerances tolerances;
  return tolerances;
}

void LMTOLS(double& T1, double& T2, double& T3, double& T4) {
  // These repeat the member initializers of LinearModelTolerances; change both together.
  T1 = 1e-18;
  T2 = 1e-16;
  T3 = 2e-21;
  T4 = 2e-20;
}

void mResetLinearModelTolerances() {
  LinearModelTolerances& t = mLinearModelTolerances();
  LMTOLS(t.collinear, t.collinearNote, t.constant, t.constantNote);
}

void LMLIMS(INT4& MAXCOL, INT4& MAXFAC, INT4& MAXRESP, INT4& MAXTOK) {
  MAXCOL = 59;
  MAXFAC = 9;
  MAXRESP = 50;
  MAXTOK = 32000;
}
