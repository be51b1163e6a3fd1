// The CHART command: one bar per category of axis 1 (per cluster and stack level
// within it), its height a function of the measured variable of axis 2; bars by
// default, or the symbols, lines, projections, areas and bars its subcommands ask
// for, cumulative, as percentages or ordered by size.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Reads the chart of panel k (model checks and the subcommands on panel 1), and
// numbers its categories.
void GCHARTRD(INT4 k, WorkArea& WORK);
// Draws the current panel.
void GCHARTDR(WorkArea& WORK, WorkArea& IWORK);
// On panel 1: error 89 when a panel's measured variable holds only missing values
// (function not COUNT, N or NMISS). False when refused.
bool GCHMISSCHK(WorkArea& WORK, WorkArea& IWORK);
// The command (table 4, CHAR).
void GCHARTCMD(WorkArea& WORK);
// Panel k of a chart that a statistical command composed: its categories
// numbered (on panel 1 for all panels), then drawn.
void mDrawComposedChart(INT4 k, WorkArea& WORK);
