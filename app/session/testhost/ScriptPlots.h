// The design plot dialogs in the windowless Session host's scripts. A line
//   #!doe plots factorial|rs|overlaid FIELD=VALUE ...
// does what the Factorial Plots, Response Surface Plots or Overlaid Contour Plot
// dialogs do up to their OK, without the windows: the worksheet's plot records
// are loaded as the menu entry loads them, each field stands for what the user
// enters in the control that writes it, the sub-dialogs a field belongs to are
// accepted with their checks, and then the main dialog's OK. Fields go by the
// records' names, prefixed "main.", "int.", "cube." (factorial) or "contour.",
// "surface." (rs); the overlaid plot's fields have no prefix:
//   factorial: bFittedMeans (the means radio, unprefixed), bDrawPlot (the box),
//     szResponses and bFactorChosen<i> (the setup dialog; a chosen flag per
//     factor entry), dYMin, dYMax, bFullMatrix, szTitle (the options dialog; a
//     scale as typed, "" for an empty edit);
//   rs: bDrawPlot; u2Response, bAllPairs, u2XFactor, u2YFactor, bCoded (setup);
//     u4ContourMode, szContourLevels, bLineTypes, bBlackLines (contour levels);
//     u2WireColor, u2SurfaceColor (wireframe); u4HoldAt, dHold<i> (settings, any
//     factor i); dXMin, dXMax, dYMin, dYMax (a given axis is defined), szTitle
//     (options);
//   overlaid: u4ResponseCol<i>=C (response C chosen), u2XFactor, u2YFactor,
//     dLowContour<i>, dHighContour<i> (the contours dialog, row i), u4HoldAt,
//     dHold<i>, the scales and szTitle.
// A refusal shows its message as the dialog would and ends the line as Cancel.
#pragma once
#include <string_view>

namespace scriptplots {

// true when the accepted dialogs queued command text.
bool Run(std::string_view line);

}  // namespace scriptplots
