// Writing the open graph to a graph file: the tree of "?Picture" as the drawing
// library's graph file, with the options "overwrite, follow cross-references".
// The graph editor's selection handles and drag outline ("?Picture/handle",
// "?Picture/ghost") and the picture's lights are moved into the include library
// for the write, so the file never holds the handles or the outline, and moved
// back afterwards.
#pragma once
#include "qvxtypes.h"

// file: the graph file's name (a path the drawing library opens itself). 1 when
// it was written whole; else 0, the old file left as it was.
INT4 mWriteGraphFile(const char* file);
