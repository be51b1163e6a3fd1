// The response optimizer in the windowless Session host's scripts. A line
//   #!doe optimize [COLUMN:FIELD=VALUE,...]... [FIELD=VALUE]...
// does what accepting the Multiple Response Optimizer dialog does, without its
// windows. Each COLUMN (C8, or the column's name) selects a response, in that
// order, and sets its goal record by the record's field names (i4Goal, szLower,
// szTarget, szUpper, szWeight, szImportance), starting from the record the
// settings keep for it or from the Setup dialog's defaults. The other fields are
// the settings' own (bStoreDesirability, bOptimizationPlot, bContourPlot,
// bSurfacePlot, i4ContourX, i4ContourY, i4SurfaceX, i4SurfaceY) and start=V1,V2,...
// with the starting values in factor order (start= alone clears them). Without
// COLUMN arguments the responses stand as the worksheet's settings hold them.
//
// Every check the four dialogs make on OK applies, their messages shown as the
// dialogs show them, and a refused one ends the line as Cancel. On OK the command
// text is queued to run as if typed and the worksheet keeps the settings.
#pragma once
#include <string_view>

namespace scriptdesign {

// Runs the rest of an "#!doe optimize" line; true when command text was queued.
bool Optimize(std::string_view fields);

}  // namespace scriptdesign
