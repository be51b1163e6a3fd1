// The command routines of the graph layout engine that the dispatcher runs.
//
// The layout engine draws PLOT's and HISTOGRAM's graphs, HCUT stores histogram
// cut points and GSCALE sets scales (below); the routines of the graph commands
// drawn by elements or by other subsystems live there, as named below.
#pragma once
#include "compute/WorkArea.h"
#include "graph/engine/layout/GraphFileCommands.h"
#include "graph/engine/layout/LayoutPage.h"
#include "qvxtypes.h"

// Built: RSCONTOUR and RSSURFACE, whose routines draw through this engine from the
// design of experiments (doe/compute/SurfacePlotCommand.cpp).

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
