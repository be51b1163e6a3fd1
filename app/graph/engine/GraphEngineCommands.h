// The command routines of the graph layout engine that the dispatcher runs.
//
// The layout engine draws PLOT's and HISTOGRAM's graphs, HCUT stores histogram
// cut points and GSCALE sets scales (all built, below); the other graph commands
// are not built yet. Until then, each such
// command's parse routine (or its only routine) records message 49 ("Command not
// implemented in this version.") with severity 4 and its execution routine does
// nothing; their rows in commands/CommandTable.cpp are marked not built. Tests watch
// the routines through the seam hook of interp/CommandsNotBuilt.h.
#pragma once
#include "compute/WorkArea.h"
#include "graph/engine/layout/GraphFileCommands.h"
#include "graph/engine/layout/LayoutPage.h"
#include "qvxtypes.h"

void RSCONTOURCMD(WorkArea& WORK);  // RSCO (table 7)
void RSSURFACECMD(WorkArea& WORK);  // RSSU (table 7)

// Built: GVIEW, GPRINT, GPAUSE, GEXPORT and HARDCOPY (layout/GraphFileCommands.h).
// Built: LAYOUT and ENDLAYOUT (LAYOUTCMD and ENDLAYOUTCMD of layout/LayoutPage.h).
// Built: the GSCALE command (GSCALEPARSE and GSCALEEXEC of scale/ScaleCommand.h).
// Built: CONTOUR (GCONTOURCMD of graph/elements/ContourElement.h).
// Built: PLTX (PLOTXCMD of graph/elements/Scatter3DElement.h) and SURF
// (SURFACECMD of graph/elements/SurfaceElement.h).
// Built: the PLOT command (plot/PlotCommand.cpp).
// Built: TSPLOT (plot/TimeSeriesCommand.cpp, plot/TimeSeriesDraw.cpp).
void GTSPLOTCMD(WorkArea& WORK);  // TSPL (table 4)
// Built: MATRIXPLOT (plot/MatrixPlotCommand.cpp).
void MATRIXPLOTCMD(WorkArea& WORK);  // MATR (table 7)
void GPLOTCMD(WorkArea& WORK);  // PLOT (table 4)
// Built: HISTOGRAM (plot/HistogramCommand.cpp) and HCUT (HistogramIntervals.cpp).
// HISTDRAW draws histogram k of the request, the command's or a statistical
// command's composition (CARUNHIST); note 0 prints the count of missing values.
void GHISTOGRAMCMD(WorkArea& WORK);  // HIST (table 4)
void HCUTCMD(WorkArea& WORK);  // HCUT (table 7)
void HISTDRAW(INT4 k, INT4 note, WorkArea& WORK);
