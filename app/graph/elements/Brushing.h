// Brushing the points of a finished graph: the graph window library hands the
// active editor book over (mGEChangeBook), calls mBeginBrushing when the user
// chooses brush mode, passes each press in the graph to mBrush and calls
// mEndBrushing when the mode ends. A press on a point brushes it, a drag over
// empty space brushes every point inside the rubber band (which stays as the
// ghost and can be dragged on), a click on nothing clears; Shift adds to the
// brushed set. Brushed rows are coloured in every graph of the worksheet through
// their row style segments, listed in the Brushing Palette, and marked in the
// Data window. All are exported for the library, which finds them by name.
#pragma once
#include <vector>

#include "graph/elements/HostExports.h"
#include "qvxtypes.h"

struct tagPOINT;

// The active editor book (GEBOOK of qvxgebook.h), null when none. Returns 1.
QVX_HOST_EXPORT INT4 mGEChangeBook(void* book);
QVX_HOST_EXPORT void mBeginBrushing(void);
// A press of the left button at the client point of the active graph.
QVX_HOST_EXPORT void mBrush(const struct tagPOINT* at);
// Leaves brush mode; with flag 1 the brushed points become the editor's selection.
QVX_HOST_EXPORT void mEndBrushing(INT4 flag);
// Lists the brushed points in the palette (row numbers and ID values) and colours
// their rows; the list is disabled while the active graph is not in brush mode.
QVX_HOST_EXPORT void mGBDisplayIDs(void);
// 1 takes the selection handles of the palette's chosen rows out of the graph, 0
// draws them again (around printing and copying the graph).
QVX_HOST_EXPORT void mTempRemoveBrushingHandles(INT4 flag);
// The brush-mode cursor: 205 over the ghost, else 204.
QVX_HOST_EXPORT void mGESetBrushingCursor(void);

// The palette lines the user chose (indexes in the list, ascending) get the
// selection handles of their points; the lines chosen before and not any more lose
// them. The palette's selection handler.
void mBrushShowHandlesOfLines(const std::vector<INT4>& lines);
// Ties the module into the program. Returns 1.
INT4 mKeepBrushingModule();
