// The windowless Session host as a graph host. With an X display it keeps a hidden
// MDI frame (or uses the windowed host's frame) with a cursor stack of its own,
// registers the graph window classes from qvxgraf.dll and starts the library, as
// the program does; graph commands then build their windows in it. Without a
// display nothing is started: the library stays unloaded and a graph command
// fails as it does when no graph window can be made.
#pragma once
#include <windows.h>

#include "qvxtypes.h"

namespace graphhost {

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
