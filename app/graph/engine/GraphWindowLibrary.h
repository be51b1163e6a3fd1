// What the layout engine asks of the graph window library qvxgraf while it builds
// a graph. The default object finds each export in qvxgraf.dll, which the program
// loads at start-up and the Session host when a command first needs it
// (graph/elements/GraphLibraryInit.h, graphlib/GraphLibraryServices.h); where
// the library is not loaded it answers a square page and opens nothing (see
// qvxservice.h for replacing it; tests install their own).
#pragma once
#include <string_view>

#include "qvxtypes.h"

class GraphWindowLibrary {
 public:
  virtual ~GraphWindowLibrary() = default;
  // The graph page's width and height (_HM_GET_ASPECT_RATIO@8).
  virtual void aspectRatio(INT4& width, INT4& height);
  // Opens the nearest enclosing segment that has a window
  // (_HM_OPEN_WINDOWED_PARENT@0); 0 when none was opened.
  virtual INT4 openWindowedParent();
  // Opens the next numbered child of the parent segment whose name starts with the
  // prefix (_HM_NEXT_NUMBERED_SEGMENT@24).
  virtual void nextNumberedSegment(std::string_view parent, std::string_view prefix);
  // Applies the library's solid-fill rule to the open segment
  // (_HM_SOLID_FILL_KLUDGE@0).
  virtual void solidFillKludge();
  // Starts the drawing library (_HM_INITIALIZE_HOOPS@4): 1 when it was started.
  virtual INT4 initialize();
  // Creates the hidden graph window of the given width and height, the larger of
  // them 1 (_HM_CREATE_GRAPH_WINDOW@12); nonzero when it was created and
  // "?Picture" names its root.
  virtual INT4 createGraphWindow(double width, double height);
  // The same for an interactive optimization plot with the optimizer's four values
  // (_HM_CREATE_OPTIPLOT@28); 0 while the library has no optimization plot window.
  virtual INT4 createOptiPlot(double width, double height, INT4 a, INT4 b, INT4 c, INT4 d);
  virtual void doneCreatingGraph();     // _HM_DONE_CREATING_GRAPH@0
  virtual void doneCreatingOptiPlot();  // _HM_DONE_CREATING_OPTIPLOT@0
  virtual void showGraphWindow();       // _HM_SHOW_GRAPH_WINDOW@0
  virtual void cancelGraph();           // _HM_CANCEL_GRAPH@0
  // Completes the window whose picture was read from a graph file: its aspect and
  // versions (_HM_INFO_FROM_METAFILE@0).
  virtual void infoFromMetafile();
  // Prints the newest graph window without a dialog (_HM_PRINT_GRAPH_WINDOW@0);
  // without the library nothing is printed and message 49 is recorded, so a print
  // never seems to succeed.
  virtual void printGraphWindow();
  // Nonzero when output must pause for the open graph windows
  // (_L_SHOULD_PAUSE_FOR_GRAPH@0).
  virtual INT4 shouldPauseForGraph();
  // The graph windows shown so far may be discarded when needed
  // (_NOTE_GRAPHICS_PAUSE@4 with 1).
  virtual void noteGraphicsPause();

  // The optimization plot's texts and curves, drawn into the plot window that is
  // being built or redrawn (mOptiSetDLabel, mOptiSetRespLabel, mOptiSetFactLabel,
  // mOptiGenSubplot, mClearOptiPlot); nothing is drawn without the library.
  // The composite desirability under the letter D.
  virtual void optiSetDLabel(const char* text);
  // The label block of response r of m: name, goal, prediction and desirability.
  virtual void optiSetRespLabel(INT4 m, INT4 r, const char* name, const char* goal, const char* prediction,
                                const char* desirability);
  // The label block of factor j: name, low end, high end and shown value.
  virtual void optiSetFactLabel(INT4 j, const char* name, const char* low, const char* high, const char* shown);
  // The cell of response r and factor j: its frame and the curve through the n
  // points, vertically from minimum to maximum; the factor's line at the shown
  // value (reported back through mSetOptiXVal when first is 1) and the response's
  // line at the predicted value.
  virtual void optiGenSubplot(INT4 first, INT4 m, INT4 k, INT4 r, INT4 j, INT4 n, double minimum, double maximum,
                              double shown, double predicted, const double* x, const double* y);
  // Removes the plot's texts and curves, keeping the window and its segments.
  virtual void clearOptiPlot();
};
GraphWindowLibrary& mGraphWindowLibrary();
void mSetGraphWindowLibrary(GraphWindowLibrary* library);  // nullptr restores the default

// The graph page's aspect as two integers, from the graph window library.
void GASPECTQ(INT4& width, INT4& height);
