// The graph layout engine's services, as far as the engine exists.
#include "graph/engine/GraphEngineServices.h"

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"

namespace {
constinit ServiceSlot<GraphLayoutEngine> g_engine;
}  // namespace

GraphLayoutEngine& mGraphLayoutEngine() { return g_engine.get(); }
void mSetGraphLayoutEngine(GraphLayoutEngine* engine) { g_engine.install(engine); }

// No graph can be under construction yet: by default the cancel does nothing.
void mCancelGraphUnderConstruction() { mGraphLayoutEngine().cancelGraph(); }

namespace {
constexpr INT4 kFirstScratchColumn = 500;
constexpr INT4 kLastScratchColumn = 1000;
}  // namespace

void CAGETCOL(INT4& c, WorkArea&) { mGraphLayoutEngine().getScratchColumn(c); }

void GraphLayoutEngine::getScratchColumn(INT4& c) {
  c = -1;
  for (INT4 k = kFirstScratchColumn; k <= kLastScratchColumn; ++k) {
    if (!mIsRCInUse(VT_COL, k)) {
      c = k;
      return;
    }
  }
}

void CAFREECOL(const INT4& c) { mGraphLayoutEngine().freeScratchColumn(c); }

void GraphLayoutEngine::freeScratchColumn(INT4 c) {
  const INT4 here = 0;
  const INT4 kind = VT_COL;
  VARERA(kind, c, here, mWorkArea());
}
