// The graph layout engine's services to the interpreter and the access layer.
#include "graph/engine/GraphEngineServices.h"

#include <algorithm>

#include "compute/ScratchColumns.h"
#include "graph/engine/GraphEngineCommands.h"
#include "graph/engine/HistogramIntervals.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/plot/PlotCommand.h"
#include "interp/GraphCancel.h"
#include "qvxservice.h"
#include "worksheet/WorkAreaWords.h"

namespace {

// Connects the replaceable layout engine with callers that know only small interfaces. A cancel
// from the interpreter passes through the adapter below to the installed engine, whose default
// runs GLAYCANCEL. The two install functions must run before the adapters are reachable; they pass
// pointers to file-level objects, which stay valid while the program runs.
constinit ServiceSlot<GraphLayoutEngine> g_engine;

// The access layer's scratch columns, lent through CAGETCOL and CAFREECOL.
class EngineScratchColumns final : public ScratchColumns {
 public:
  INT4 take(WorkArea& WORK) override {
    // Returned as it is if CAGETCOL sets no column.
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

void mCancelGraphUnderConstruction() { mGraphLayoutEngine().cancelGraph(); }

void GraphLayoutEngine::cancelGraph() { GLAYCANCEL(); }

void mInstallEngineScratchColumns() { mSetScratchColumns(&g_scratchColumns); }

void mInstallEngineGraphCancel() { mSetGraphUnderConstruction(&g_graphCancel); }

void GraphLayoutEngine::histogramIntervals(INT4 column, INT4& k, std::vector<double>& positions) {
  HistogramIntervals intervals;
  std::vector<double> ticks;
  const INT4 columns[1] = {column};
  HISTINTV(columns, intervals, ticks, mWorkArea());
  k = intervals.k;
  // Only the first k cuts are copied, so cuts must hold at least k; a negative k gives an empty
  // list.
  positions.assign(intervals.cuts.begin(), intervals.cuts.begin() + std::max<INT4>(k, 0));
}

void GraphLayoutEngine::drawHistogram(INT4 panel) { HISTDRAW(panel, 1, mWorkArea()); }

void GraphLayoutEngine::drawPlot(INT4) {
  PlotState& state = mPlotState();
  // The plot state is shared, so both fields are set before each draw; the panel argument is
  // ignored and graph 1 is drawn.
  state.abort = 0;
  state.graph = 1;
  WorkArea& WORK = mWorkArea();
  GPLOTDRAW(1, WORK, WORK, 0);
}
