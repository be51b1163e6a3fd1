// MATRIXPLOT: a grid of small scatter plots in one graph window, one cell per pair
// of a row variable and a column variable (MatrixLayout.h). MATRIXPLOTCMD (the
// command table's routine, GraphEngineCommands.h) parses the models, reads the
// subcommands while the first cell is prepared (MPLOTSUB) and draws the cells one
// by one (MPLOTDRAW), each in its own box of the data region (MGEOM, MPANELBOX),
// with the frame of a matrix cell (GFRAMEMTX), then the annotation over the whole.
#pragma once
#include <string>

#include "compute/WorkArea.h"
#include "graph/engine/plot/MatrixLayout.h"
#include "qvxtypes.h"

struct MatrixPlotState {
  matrixplot::Layout layout;
  matrixplot::Geometry geometry;
  INT4 row = 1, column = 1;      // the current cell
  INT4 boxesComputed = 0;
  double rowSpacing = -1.0, columnSpacing = -1.0;  // RCSPACE; negative: automatic
  double region[6] = {};         // the graph's own data region and text factor,
  double textFactor = 1.0;       // kept while the cells use theirs
};
MatrixPlotState& mMatrixPlot();

// Prepares graph k (the subcommand lines with graph 1) and marks a cell whose x
// and y are one column as not drawn.
void MPLOTSUB(INT4 k, WorkArea& WORK);
// Draws the current cell.
void MPLOTDRAW(WorkArea& WORK);
// The boxes of the cells (computed at the first cell) and the current cell's box
// made the data region; a drawn cell's box is drawn.
void MGEOM(WorkArea& WORK);
void MPANELBOX(WorkArea& WORK);
// The frame of the current cell: ticks, tick labels and axis labels as the cell
// tables say; grid and reference lines of a drawn cell.
void GFRAMEMTX(WorkArea& WORK);

// The n x n matrix plot of a composition: its panels drawn as the lower-left
// triangle of the grid (the internal check CAUTL 034800 when the composition
// does not have n x n panels).
void mDrawMatrixPanels(INT4 n, WorkArea& WORK);

// Makes the text the command line (the joined lines of a continued command);
// false, with an error, when it is longer than the input line.
bool mSetCommandLine(const std::string& text);
