// What the 3-D graph commands (the scatter plot PLTX and the surface plot SURF)
// share: reading a panel's subcommands into the 3-D graph request and option
// state, and drawing a panel's graph in its box and frame.
#pragma once
#include <functional>

#include "compute/WorkArea.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "qvxtypes.h"

// The 3-D settings read with the first panel (view, lights, rendering and mesh
// options, and NOBRUSH), kept for the later panels, whose options start afresh.
struct Graph3DSettings {
  bool kept = false;
  graphopt::View3DOptions view;
  graphopt::ContourOptions mesh;
  INT4 brushing = 1;
};

// Starts panel p of a 3-D graph command and reads its subcommands: a 3-D graph,
// its options reset (a later panel gets the first panel's 3-D settings back), the
// brushing flag set; x, y and z of different lengths record message 14 with
// severity 4. The first panel starts the graph request and reads the subcommand
// lines (keywords and patterns as for GPLOTSUBLINES) and keeps its settings.
void mRead3DPanel(INT4 p, const char* keywords, const INT4* patterns, INT4 count, PlotKeywordAction act,
                  Graph3DSettings& settings, WorkArea& WORK);

// The panel's graph: begun, its box (G3BOX) and frame (G3FRAMEDR), the elements,
// the annotation and the finish. elements returning false has finished the graph.
void mDraw3DGraph(const std::function<bool()>& elements, WorkArea& WORK);

// The panel's x, y and z become the data that the symbol and projection items
// are loaded with.
void mUse3DPanelForElements(const PanelAxis& x, const PanelAxis& y, const PanelAxis& z);
// Draws the loaded symbol item over the panel's points, or (defaults) symbols
// with the default options; brushable while the brushing flag is set. False
// after a failure.
bool mDraw3DSymbols(const PanelAxis& x, const PanelAxis& y, const PanelAxis& z, bool defaults, WorkArea& WORK);
