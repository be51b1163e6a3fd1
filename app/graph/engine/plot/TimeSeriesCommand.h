// The time-series plot command TSPLOT: each series of its model is one graph
// whose horizontal axis counts observations 1, 2, 3, ... and whose time scale
// (TimeScales.h) says what those positions mean. GTSPLOT prepares graph k and,
// for graph 1, reads the subcommand lines: the time-scale subcommands, the
// element subcommands SYMBOL, PROJECT, CONNECT, AREA and LOWESS, NOBRUSH and
// LOGSCALE 2, and the common graph subcommands. GTSXVAL aligns the series on one
// time axis when it is shared, GTSITEMS writes the time-scale items into the
// request and GTSRESET clears the time-series state. GTSDRAW draws the current
// graph: its data elements (connected symbols when none was asked for), the rows
// of its time scale, each through GTSTFRAME, and the value axis's frame
// (GTSYFRAME). GTSPLOTCMD (the command table's routine, GraphEngineCommands.h)
// drives them graph by graph.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// What the command keeps besides the time-scale records; all zero outside it.
struct TimeSeriesState {
  INT4 offsetCount = 0;  // one per graph: the time position of its first observation
  INT4 offsets = 0;      // their run in the work area (values at offsets + 1 onward)
  INT4 commonLength = 0; // the largest last position over all graphs
  INT4 earliestGraph = 0;  // the graph that starts first; 0 when not aligned
  INT4 unitDrawn = 0;      // a unit scale was drawn for the current graph
};
TimeSeriesState& mTimeSeries();

void GTSPLOT(INT4 k, WorkArea& WORK);
void GTSXVAL(WorkArea& WORK);
void GTSITEMS(WorkArea& WORK);
void GTSRESET();
// Draws the current graph (graph k of GTSPLOT); smoother is handed on to the
// smoother's drawer.
void GTSDRAW(WorkArea& WORK, WorkArea& IWORK, INT4 smoother);
// Ticks, axis, grid and reference lines of the value axis.
void GTSYFRAME(WorkArea& WORK);
// Ticks, axis and grid of one row of the time scale: level is the row's display
// code (1, 11, 12, 13; negative for a row TDISPLAY hides, which is computed but
// shows neither marks nor labels).
void GTSTFRAME(INT4 level, WorkArea& WORK);
