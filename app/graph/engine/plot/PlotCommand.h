// The PLOT command: scatter plots of every Y versus X pair its models name, with
// the symbol element, jitter, log scales and the common graph subcommands.
// GPLOTCMD (the command table's routine) parses the models and, for each graph,
// reads its subcommands (GPLOTSUB, in effect while graph 1 is prepared) and draws
// it (GPLOTDRAW). GJITTER jitters the coordinates of every panel of the command.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

struct PlotState {
  INT4 abort = 0;  // ABORT was given or an internal check failed
  INT4 graph = 0;  // the current graph number k
};
PlotState& mPlotState();

// Prepares graph k and reads the subcommand lines (only the first graph finds any).
void GPLOTSUB(INT4 k, WorkArea& WORK);
// Draws the current graph; noteFlag 0 prints the "N missing" note.
void GPLOTDRAW(INT4 noteFlag, WorkArea& WORK, WorkArea& IWORK, INT4 graphWindow);
// Jitters the axes of every panel by the amounts of the option state.
void GJITTER(WorkArea& WORK, WorkArea& IWORK);
