// Graph begin and finish: the life of one high-resolution graph. GBEGIN starts the
// drawing library once, creates the graph window through the graph window library
// (unless a layout page is open), draws the figure, data and legend regions and
// prepares the panel's scales; the drawers then fill the segment tree; GFINISH
// draws the legend box, brings the parts of the tree to the front in their order,
// shows the window or keeps it for the layout page, pauses, and closes what is
// open. After an error the graph is cancelled with its window; a user interrupt
// (GCANCELCHK) abandons it between panels.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The graph core's flags and counters (one graph is built at a time).
struct GraphBuildState {
  INT4 drawingStarted = 0;  // the drawing library was started; never cleared
  INT4 windowOpen = 0;      // a graph window is open for the graph being built
  INT4 windowCreated = 0;   // a graph window was created at least once
  // 0 no graph file save asked for, 1 save this graph, 2 save each panel of a
  // graph of several panels to a file of its own.
  INT4 saveMode = 0;
  INT4 graphFileSaved = 0;     // the graph was written to its graph file
  INT4 layoutSavePending = 0;  // the whole layout page is to be saved at its end
  INT4 legendPanel = 0;        // the page count at which the panel's legend was set up
  double legendCorner[2] = {0.0, 0.0};  // the legend's upper left corner (figure units)
  INT4 matrixPhase = 0;        // the matrix plot: 0 no cell drawn, 1 cells drawn, 2 its final call
  INT4 matrixDataItems[2] = {0, 0};  // the matrix plot's DATA items: the last one's index and their count
  INT4 skipPanelScales = 0;    // the dendrogram of the cluster commands
  // A command that draws several graphs from one request (the response-surface
  // plots of every factor pair) counts them itself: the number of the one being
  // drawn, which numbers its graph file in place of the panel's number. 0 for
  // every other command, whose graphs are its panels.
  INT4 commandGraph = 0;
  // The pause after a graph: negative waits for a key or a click, 0 asks the graph
  // window library, positive waits that many seconds.
  INT4 pauseSetting = 0;
};
GraphBuildState& mGraphBuild();

// Starts the drawing library through the graph window library; 1 when started,
// else error 0 with severity 4 recorded and 0.
INT4 GINITHOOPS();
// Creates the graph window and the "?Picture" skeleton; the missing fonts' two
// lines or error 24 when no window can be made.
void GOPENGRAPHWIN();
// The same for an interactive optimization plot.
void GOPENOPTWIN(INT4 a, INT4 b, INT4 c, INT4 d);
void GWINOPENQ(INT4& flag);
void GSTARTEDQ(INT4& flag);
void GSEGCNTCLR();
// Closes every segment still open and clears the window-open flag.
void GCLOSEALL();
// "?Picture" visible; "?Picture/Seg" with n in five columns brought to the front
// and made visible when it exists.
void GSEGFRONT(INT4 n);
// Abandons the graph being built: leaves layout mode and its pending save; with a
// window open, cancels it in the graph window library and closes every segment.
void GLAYCANCEL();

// The region steps of the graph begin and finish (nothing for the second and later
// panels of an overlaid graph).
void GFIGBOX(WorkArea& WORK);
void GDATABOX(WorkArea& WORK);
void GLEGREGION(WorkArea& WORK);
void GLEGBOX(WorkArea& WORK);

void GBEGIN(WorkArea& WORK);
void GFINISH(WorkArea& WORK);

// The interactive optimization plot: begin (the window and the default styles)
// and end (done, shown, paused, closed); each returns the error count.
INT4 GOPTIBEGIN(INT4 a, INT4 b, INT4 c, INT4 d);
INT4 GOPTIEND();
