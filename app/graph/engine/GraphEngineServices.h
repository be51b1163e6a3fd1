// What the interpreter asks of the graph layout engine besides its commands: the
// cancel of a graph being built and the engine's scratch columns. Tests observe
// them by installing a GraphLayoutEngine of their own.
#pragma once
#include <vector>

#include "graph/engine/request/GraphComposition.h"
#include "qvxtypes.h"

// Abandons a graph being built (GLAYCANCEL): leaves layout mode and, when a graph
// window is open, cancels it in the graph window library and closes every open
// segment. Called after a user cancel and by ZERR.
void mCancelGraphUnderConstruction();

// Tests for a user interrupt while a graph is built: lets the interpreter poll the
// message loop and latch the user's cancel request; when one is latched, abandons
// the graph (GLAYCANCEL), records error 0 with severity 3 and returns 1; else 0.
INT4 GCANCELCHK();

// The engine's scratch columns (CAGETCOL and CAFREECOL), which the sort of a
// column's rows by its value order also borrows, are the programmatic builder's.

// The engine behind mCancelGraphUnderConstruction and the composition's histograms and
// plots; the
// defaults are the behaviour described above (see qvxservice.h for replacing them).
class GraphLayoutEngine {
 public:
  virtual ~GraphLayoutEngine() = default;
  virtual void cancelGraph();  // GLAYCANCEL
  // The histogram interval rule (GHISTINT, GraphRequest.h): the automatic
  // intervals of the column (HISTINTV), k of them, their lower cut points.
  virtual void histogramIntervals(INT4 column, INT4& k, std::vector<double>& positions);
  // The histogram drawer for panel k of the composition (CARUNHIST,
  // GraphRequest.h): HISTDRAW without the note of missing values.
  virtual void drawHistogram(INT4 panel);
  // The scatter-plot drawer for panel k of the composition (CARUNPLOT,
  // GraphComposition.h): GPLOTDRAW for the panel as the command's first graph.
  virtual void drawPlot(INT4 panel);
};
GraphLayoutEngine& mGraphLayoutEngine();
void mSetGraphLayoutEngine(GraphLayoutEngine* engine);  // nullptr restores the default

// Installs the interpreter's GraphUnderConstruction that cancels through
// mCancelGraphUnderConstruction; called at start-up.
void mInstallEngineGraphCancel();

// Installs the access layer's ScratchColumns that borrows through CAGETCOL and
// CAFREECOL; called at start-up.
void mInstallEngineScratchColumns();
