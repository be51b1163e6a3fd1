// The graph the interpreter cancels (see GraphCancel.h).
#include "interp/GraphCancel.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<GraphUnderConstruction> g_graph;
}  // namespace

GraphUnderConstruction& mGraphUnderConstruction() { return g_graph.get(); }
void mSetGraphUnderConstruction(GraphUnderConstruction* graph) { g_graph.install(graph); }
