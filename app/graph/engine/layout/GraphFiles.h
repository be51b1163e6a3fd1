// The graph core's graph-file primitives: writing the graph window's tree to a
// graph file, reading a graph file into the open graph window and showing it, and
// reading an optimization plot's settings from a graph file. The file is named by
// the graph-file commands (GraphFileCommands.h): the name the file layer opened.
#pragma once
#include <string>

#include "qvxtypes.h"

// Closes the archive file's unit (the drawing library writes the file itself) and
// writes "?Picture" to the file; a failed write is the error "The disk may be
// full." (severity 4), the old file left as it was.
void GSAVEGRAPH(const std::string& file, INT4& unit);
// Reads the file into "?Picture" of the window just opened and shows it (as an
// optimization plot when optimizationPlot is 1). A file that cannot be read is
// the error line "The file may be corrupted or may not be a Quorvex graphics
// file." and the window is cancelled.
void GENDGRAPH(const std::string& file, INT4 optimizationPlot);

// What a graph file says of the optimization plot it may hold.
struct OptimizationPlotInfo {
  INT4 readable = 0;  // 0 when the file could not be read as a graph file
  INT4 optimizationPlot = 0;
  INT4 visibleFactors = 0, visibleResponses = 0, factors = 0, responses = 0;
};
// Reads the file into the scratch segment "/Temp", takes its optimization-plot
// options and deletes "/Temp" and any lights segment the file brought. With
// headerOnly only the file's top attributes are read (and checked), which is all
// the options need: the caller that shows the file reads and checks it whole.
OptimizationPlotInfo mReadOptimizationPlotInfo(const std::string& file, bool headerOnly = false);
// The same as one result: 1 with the four values for an optimization plot, 0 for
// any other graph, 1 after a read error.
INT4 GOPTIINFO(const std::string& file, INT4& visibleFactors, INT4& visibleResponses, INT4& factors,
               INT4& responses);
