// Graph files of graph windows: writing the tree of a window's graph to a file
// and opening one as a new graph window.
#pragma once
#include <string>

#include "qvxtypes.h"

// Writes the window's graph to the file (the drawing library writes beside it and
// replaces it only when complete); true when it was written whole. The window's
// dirty flags are left as they are.
bool mGraphWriteGraphFile(MHWND window, const char* file);
// Opens the graph file as a new graph window, shown or left hidden, captioned with
// the caption when one is given, else with the file's name; null after the message
// that says why (a damaged file leaves no window behind).
MHWND mGraphOpenFile(const char* file, bool show, const char* caption = nullptr);
// Closes a window whose graph was being built and forgets the build.
void mGraphDiscardBuild(MHWND window);
// The open dialog's check of a chosen project file (a name containing ".QXJ" in
// any case): when the host shows the project's graphs, it opens the chosen one
// and the result is true: the dialog then refuses the project's own name.
bool mGraphOpenFromProject(MHWND dialog, const std::string& name);
// Writes the window's graph as image type 2 to 10 of Save Graph As (through a
// temporary metafile); 1 when written, else 0 after the message.
INT4 mGraphExportImage(MHWND window, const std::string& file, INT4 type);
