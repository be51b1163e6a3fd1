// The contour element and the CONTOUR command: a response column z over the plane
// of the columns y and x, one graph per panel of the model Z*Y*X, drawn as level
// lines (CONNECT display) or as bands filled between consecutive levels (AREA
// display). The reader takes the CONTOUR subcommands of a panel into the contour
// options; the drawer merges duplicate points, chooses the levels, builds the
// mesh (regular data located, other data gridded) and draws the frame and the
// contour picture into "Object/Data/Contour".
#pragma once
#include <span>
#include <vector>

#include "compute/WorkArea.h"
#include "graph/elements/ContourMesh.h"
#include "qvxtypes.h"

// The z range the levels of an overlaid graph are chosen from, kept from its
// first panel for the later ones.
struct ContourLevelRange {
  double low = 0.0, high = 0.0;
};
ContourLevelRange& mContourLevelRange();

// Reads the subcommands of panel p (only panel 1 finds any) into the contour
// options and the graph request. Sets the plot state's stop flag on ABORT.
void GCONTRD(INT4 p, WorkArea& WORK);
// Draws the current panel. locate 1: regular data are located point by point;
// 0: the z column holds the mesh values column by column (x varying fastest).
void GCONTDR(INT4 locate, WorkArea& WORK);
// The level array of the current panel for z values from zLow to zHigh: NLEV
// levels and one more value closing the top band (NLEV + 1 values).
std::vector<double> GCLEVELS(double zLow, double zHigh, WorkArea& WORK);
// The level array from given levels: the levels and 1 + the larger of the last
// level and the largest z.
std::vector<double> ContourGivenLevels(std::span<const double> given, double zHigh);
// The level array of the nice scale of [zLow, zHigh] with at least `fewest` and
// at most `most` values: a + k d for k = 1..c (c values, a the first value and d
// the step of the scale), values within 1E-12 d of 0 made 0.
std::vector<double> ContourNiceLevels(double zLow, double zHigh, INT4 fewest, INT4 most);

// The z values of the mesh, node (i, j) at (j - 1) nx + i - 1. With the regular
// flag set: locate 1 takes each node's z from its data point, locate 0 the first
// nx x ny values of the points' z in order (a node beyond them is missing).
// Otherwise the points are gridded onto the mesh, nodes outside their hull
// keeping the fill value (the smallest z when none was given); a gridding
// failure writes "Unable to do interpolation on specified mesh." and its
// second line. False after an error.
bool mMeshZValues(INT4 locate, const ContourPoints& p, const ContourMeshXY& mesh, std::vector<double>& zi);

// The command (table 7, CONT).
void GCONTOURCMD(WorkArea& WORK);
