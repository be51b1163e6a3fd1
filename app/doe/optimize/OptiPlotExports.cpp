// The optimization plot's exports (see OptiPlotExports.h).
#include "doe/optimize/OptiPlotExports.h"

#include "doe/optimize/OptiPlot.h"

// The current record lives beside the exports, so that every program that links the
// record links (and so exports) these functions too.
OptiPlotCurrent& mOptiPlotCurrent() {
  static OptiPlotCurrent current;
  return current;
}

namespace {
OptiPlot* Current() { return mOptiPlotCurrent().record; }
}  // namespace

void mUpdateOptiX(INT4 factor, float position) {
  if (OptiPlot* record = Current()) record->MoveFactor(factor, position, 1);
}

void mSetOptiXVal(INT4 factor, float position) {
  if (OptiPlot* record = Current()) record->SetFactorPosition(factor, position);
}

void mSetCurOptiPtr(void* record) { mOptiPlotCurrent().record = static_cast<OptiPlot*>(record); }

void* mGetCurOptiPtr() { return Current(); }

void mOptiPlotReset() {
  if (OptiPlot* record = Current()) record->Reset();
}

void mOptiPlotDestroy() {
  OptiPlot::Destroy(Current());
  mOptiPlotCurrent().record = nullptr;
}

void mGetOptiPlotInfo(INT4* visibleFactors, INT4* factors, INT4* visibleResponses, INT4* responses) {
  const OptiPlot* record = Current();
  if (!record) return;
  if (visibleFactors) *visibleFactors = kOptiVisibleFactors;
  if (factors) *factors = record->m_i4FactorCt;
  if (visibleResponses) *visibleResponses = kOptiVisibleResponses;
  if (responses) *responses = record->m_i4RespCt;
}
