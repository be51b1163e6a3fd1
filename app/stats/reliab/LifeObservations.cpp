// The prepared response as the fit reads it, and the starting-value columns.
#include "compute/VariableAccess.h"
#include "stats/reliab/LifeStart.h"
#include "worksheet/VariableRef.h"

MLObservations mLifeObservations(const LifeResponse& r) {
  MLObservations o;
  o.nObs = static_cast<INT4>(r.kind.size());
  o.y1 = r.y1.data();
  o.y2 = r.y2.data();
  o.kinds = r.kind.data();
  o.freqs = r.freq.data();
  return o;
}

INT4 mStartColumnLength(INT4 column) { return mFGetRCRowCt(VT_COL, column, 0); }

const double* mStartColumnValues(INT4 column, WorkArea& WORK) {
  return WORK.Words(mFGetRCAddress(VT_COL, column, 0) + 1);
}
