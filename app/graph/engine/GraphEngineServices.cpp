// The graph layout engine's services, as far as the engine exists.
#include "graph/engine/GraphEngineServices.h"

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "worksheet/VariableRef.h"

namespace {
GraphEngineServiceHooks g_hooks;
}  // namespace

GraphEngineServiceHooks& mGraphEngineServiceHooks() { return g_hooks; }

void mCancelGraphUnderConstruction() {
  if (g_hooks.cancelGraph) {
    g_hooks.cancelGraph();
    return;
  }
  // No graph can be under construction yet.
}

namespace {
constexpr INT4 kFirstScratchColumn = 500;
constexpr INT4 kLastScratchColumn = 1000;
}  // namespace

void CAGETCOL(INT4& c, WorkArea&) {
  if (g_hooks.getScratchColumn) {
    g_hooks.getScratchColumn(c);
    return;
  }
  c = -1;
  for (INT4 k = kFirstScratchColumn; k <= kLastScratchColumn; ++k) {
    if (!mIsRCInUse(VT_COL, k)) {
      c = k;
      return;
    }
  }
}

void CAFREECOL(const INT4& c) {
  if (g_hooks.freeScratchColumn) {
    g_hooks.freeScratchColumn(c);
    return;
  }
  const INT4 here = 0;
  const INT4 kind = VT_COL;
  VARERA(kind, c, here, mWorkArea());
}
