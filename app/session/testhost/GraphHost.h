// The windowless Session host as a graph host. With an X display it keeps a hidden
// MDI frame (or uses the windowed host's frame) with a cursor stack of its own,
// registers the graph window classes from qvxgraf.dll and starts the library, as
// the program does; graph commands then build their windows in it. Without a
// display nothing is started: the library stays unloaded, and the host answers
// for it with NoDisplayGraphs.
#pragma once
#include <windows.h>

#include "graph/engine/GraphWindowLibrary.h"
#include "qvxtypes.h"

namespace graphhost {

// Whether the host has an X display to draw on.
bool HasDisplay();

// The graph window library's part when the host has no display: the drawing
// starts and each graph window opens at once, on a picture of its own (the graph
// before is deleted, as closing its window would), so that a graph command runs its
// checks and builds its picture as where graphs are drawn, and it says in a note
// that nothing is shown and why. A script, or a macro, then goes on after a graph
// command as after any other that succeeds, instead of ending on a failure that
// names no reason.
class NoDisplayGraphs final : public GraphWindowLibrary {
 public:
  INT4 initialize() override { return 1; }
  INT4 createGraphWindow(double width, double height) override;
  INT4 createOptiPlot(double width, double height, INT4 a, INT4 b, INT4 c, INT4 d) override;
  // The segments the library opens for the picture, opened in the drawing library
  // alike, so that the picture's segments open and close in pairs: the open
  // segment itself (no window is looked for), and the next numbered child,
  // numbered as the library numbers it.
  INT4 openWindowedParent() override;
  void nextNumberedSegment(std::string_view parent, std::string_view prefix) override;
};

struct GraphHost {
  HWND frame = nullptr, client = nullptr;
  bool ownFrame = false;
  MHANDLE cursors = nullptr;
  bool started = false;
};

// frame and client: the windowed host's, or nullptr for a hidden frame of its own.
GraphHost Start(HWND frame, HWND client);
// Ends graphics (every graph window closed) and takes down what Start made.
void Stop(GraphHost& host);

}  // namespace graphhost
