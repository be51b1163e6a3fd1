// The graph window ("GraphChild") and its container ("GraphContainer"): creation,
// placement and the window procedures.
#pragma once
#include <string>

#include "GraphWindowTable.h"

// Creates the MDI child for table entry `index` with the title (after the current
// worksheet's title); kind 2 is an optimization plot. Null when it fails.
MHWND mGraphCreateChild(const std::string& title, INT4 index, INT4 kind, bool hScroll, bool vScroll);
// The window the engine builds a graph in (kind 1) or an optimization plot (kind
// 2, with the scroll bars asked for): the resource and memory checks, a table
// entry, the hidden MDI child with its container and driver segment, and the
// picture's colours and window. The entry, null when the user cancelled a check
// or the window could not be made.
GRAPHWIN* mGraphCreateBuildWindow(double width, double height, INT4 kind, bool hScroll, bool vScroll);
// Fits the entry's aspect into its window's client area and moves the container
// to (0, 0) with the fitted size.
void mGraphFitContainer(const GRAPHWIN& entry);
// True when the host's frame is the active application window.
bool mGraphFrameIsActive();
// The graph window has become the active MDI child: it becomes the current graph
// and its book the active one; the host installs the graph menus when the window
// before was not a graph window.
void mGraphWindowActivated(MHWND graph, MHWND deactivated);
// The cursor over the drawing window's client area in the editor mode (0 view,
// 1 edit, 3 layout; brush mode is the host's): 202 over a selection handle, 203
// while a figure is being drawn, else 0 for the arrow.
UINT4 mGEClientCursor(INT2 mode, bool onHandle, bool acting);
