// The PLOT command: scatter plots of every Y versus X pair its models name, with
// the symbol element, jitter, log scales and the common graph subcommands.
// GPLOTCMD (the command table's routine) parses the models and, for each graph,
// reads its subcommands (GPLOTSUB, in effect while graph 1 is prepared) and draws
// it (GPLOTDRAW). GJITTER jitters the coordinates of every panel of the command.
#pragma once
#include <functional>

#include "compute/WorkArea.h"
#include "graph/engine/readers/CommonSubcommands.h"
#include "graph/engine/request/RequestLookup.h"
#include "qvxtypes.h"

struct PlotState {
  INT4 abort = 0;  // ABORT was given or an internal check failed
  INT4 graph = 0;  // the current graph number k
};
PlotState& mPlotState();

// Starts graph k of a plot-family command (PLOT, HISTOGRAM, BOXPLOT): no ABORT yet,
// the plot family, and k as the current graph and panel.
void mStartPlotGraph(INT4 k);

// Prepares graph k and reads the subcommand lines (only the first graph finds any).
void GPLOTSUB(INT4 k, WorkArea& WORK);
// Draws the current graph; noteFlag 0 prints the "N missing" note.
void GPLOTDRAW(INT4 noteFlag, WorkArea& WORK, WorkArea& IWORK, INT4 graphWindow);
// Reads the subcommand lines of a plot-like command: each line goes first to the
// common graph subcommands, then to the command's own keyword list (4 characters
// a word, the matcher's patterns), whose keyword k is handed to act. ABORT (here
// or in a subcommand's own lines) sets mPlotState().abort; an error ends the lines
// unless they are typed at the keyboard; a list that ends on a failure before its
// last line is dropped by the dispatcher.
// The common subcommands are GSUBCMDS's unless another reader of the same calling
// pattern is given (LAYOUT's GANNOTSUB).
using PlotKeywordAction = void (*)(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK);
using CommonSubcommandReader = void (*)(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK);
// onHelp, when given, is told of every HELP line (a chart counts HELP among its keywords).
using PlotHelpNotice = void (*)();
void GPLOTSUBLINES(const char* keywords, const INT4* patterns, INT4 count, PlotKeywordAction act,
                   WorkArea& WORK, CommonSubcommandReader common = GSUBCMDS, PlotHelpNotice onHelp = nullptr);
// JITTER [x y]: both amounts in [0, 1] (0.025 each without them), or the
// subcommand changes nothing.
void mPlotJitter(INT4& errflag, INT4& endflag, WorkArea& WORK);
// The data elements of the request (AREA, PROJECT, CONNECT, SYMBOL, LOWESS) in
// request order for the panel's x and y, or default symbols; false when the graph
// was finished here after a failure.
bool mDrawPlotElements(const PanelAxis& x, const PanelAxis& y, WorkArea& WORK);
// Default symbols over the first n points of the panel's x and y (rows: the
// symbol drawer's row values; rowsGiven 1 when they are the worksheet rows of the
// points, 0 for a placeholder).
void mDrawDefaultSymbols(const PanelAxis& x, const PanelAxis& y, const double* rows, INT4 n, WorkArea& WORK,
                         INT4 rowsGiven = 0);
// The panel's x and y become the data the element items are loaded with.
void mUsePanelForElements(const PanelAxis& x, const PanelAxis& y);
// Jitters the axes of every panel by the amounts of the option state.
void GJITTER(WorkArea& WORK, WorkArea& IWORK);

// "* NOTE * N missing = " and the count, after the pending output title.
void mNoteMissing(INT4 missing);
// Draws graph k: its window and frame (unless it is a later member of an
// overlaid graph), then the elements, the annotation and the finish; elements
// returning false has already finished the graph.
void mDrawGraph(INT4 k, const std::function<bool()>& elements, WorkArea& WORK);
// A graph command of one graph per model: the models parsed, then for each graph
// k its reading and, unless ABORT was given, its drawing.
void mRunGraphCommand(const std::function<void(INT4)>& read, const std::function<void(INT4)>& draw,
                      WorkArea& WORK);
