// The optimization plot's share of a project file. A project save writes each
// optimization plot window's optimizer into the plot's storage under "Graphs"; a
// project open reads it back into a new optimizer and shows the plot again in a
// new window. The file layer reaches these through the graph steps the program
// installs at start-up (commands/ProjectGraphLinks.h).
#pragma once
#include "qvxtypes.h"

class MROptimizer;
struct IStorage;

// The optimizer of the plot in the graph window (the record the graph window
// library keeps with the window); null for other graphs and a record without one.
MROptimizer* mOptiPlotOptimizer(MHWND window);
// Writes the window's plot into the storage (its stream "MROptPlot"): 0 when
// written; 1 when the window has no optimizer; otherwise the write's status.
INT4 mSaveProjectGraphs(IStorage* storage, MHWND window);
// Reads a plot from the storage into a new optimizer and shows it in a new graph
// window, which becomes the current graph: 0 when done; otherwise the read's nonzero status, and
// nothing is built.
INT4 mLoadProjectGraphs(IStorage* storage);
