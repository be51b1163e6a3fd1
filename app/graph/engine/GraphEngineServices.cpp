// The graph layout engine's services, as far as the engine exists.
#include "graph/engine/GraphEngineServices.h"

#include "compute/ErrorRecorder.h"
#include "compute/ScratchColumns.h"
#include "compute/WindowSideState.h"
#include "interp/GraphCancel.h"
#include "qvxservice.h"

namespace {

constinit ServiceSlot<GraphLayoutEngine> g_engine;

// The access layer's scratch columns, lent through CAGETCOL and CAFREECOL.
class EngineScratchColumns final : public ScratchColumns {
 public:
  INT4 take(WorkArea& WORK) override {
    INT4 c = -1;
    CAGETCOL(c, WORK);
    return c;
  }
  void giveBack(INT4 c) override { CAFREECOL(c); }
};

EngineScratchColumns g_scratchColumns;

// The interpreter's cancel of the graph being built.
class EngineGraphCancel final : public GraphUnderConstruction {
 public:
  void cancel() override { mCancelGraphUnderConstruction(); }
};

EngineGraphCancel g_graphCancel;

}  // namespace

GraphLayoutEngine& mGraphLayoutEngine() { return g_engine.get(); }
void mSetGraphLayoutEngine(GraphLayoutEngine* engine) { g_engine.install(engine); }

// No graph can be under construction yet: by default the cancel does nothing.
void mCancelGraphUnderConstruction() { mGraphLayoutEngine().cancelGraph(); }

INT4 GCANCELCHK() {
  if (!mCancelRequested()) return 0;
  mSetCancelRequested(MFALSE);
  mCancelGraphUnderConstruction();
  REPERR(0, 3);
  return 1;
}

void CAGETCOL(INT4& c, WorkArea&) { mGraphLayoutEngine().getScratchColumn(c); }

void GraphLayoutEngine::getScratchColumn(INT4& c) { c = mFirstUnusedScratchColumn(); }

void CAFREECOL(const INT4& c) { mGraphLayoutEngine().freeScratchColumn(c); }

void GraphLayoutEngine::freeScratchColumn(INT4 c) { mEraseScratchColumn(c); }

void mInstallEngineScratchColumns() { mSetScratchColumns(&g_scratchColumns); }

void mInstallEngineGraphCancel() { mSetGraphUnderConstruction(&g_graphCancel); }
