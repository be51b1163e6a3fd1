// Writing the open graph to a graph file: the tree of "?Picture" as the drawing
// library's graph file, with the options "overwrite, follow cross-references".
// The graph editor's selection handles and drag outline ("?Picture/handle",
// "?Picture/ghost") and the picture's lights are moved into the include library
// for the write, so the file never holds the handles or the outline, and moved
// back afterwards.
#pragma once

// file: the graph file's name (a path the drawing library opens itself).
void mWriteGraphFile(const char* file);
