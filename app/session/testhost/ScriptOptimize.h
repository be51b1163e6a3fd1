// The response optimizer in the windowless Session host's scripts. A line
//   #!doe optimize [COLUMN:FIELD=VALUE,...]... [FIELD=VALUE]...
// does what accepting the Multiple Response Optimizer dialog does, without its
// windows, through the optimizer entry's own routine (the design loaded and
// checked, a two-level design in its response-surface view, the text queued and
// the settings kept on OK).
//
// COLUMNs (C8, or the column's name) make the Selected list, in that order, and
// press Setup: each record, the one the settings keep or the Setup dialog's new
// one, takes the line's fields by the record's names (i4Goal, szLower, szTarget,
// szUpper, szWeight, szImportance). A COLUMN without a fitted response-surface
// model is no candidate: its record goes at OK, as any record of a column that
// is no longer a candidate does. Without COLUMNs the Selected list is what the
// settings keep. start=V1,V2,... (the starting values in factor order; start=
// alone clears them), bOptimizationPlot and bStoreDesirability are the Options
// dialog's, which while a graph layout is open shows its note and keeps the
// optimization plot off; bContourPlot, i4ContourX, i4ContourY, bSurfacePlot,
// i4SurfaceX and i4SurfaceY are the Graphs dialog's.
//
// Every check the four dialogs make on OK applies, their messages shown as the
// dialogs show them, and a refused one ends the line as Cancel.
#pragma once
#include <string_view>

namespace scriptdesign {

// Runs the rest of an "#!doe optimize" line; true when command text was queued.
bool Optimize(std::string_view fields);

}  // namespace scriptdesign
