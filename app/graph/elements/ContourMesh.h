// The mesh of a contour or surface plot of regular data: the row of the point
// that stands at a mesh node.
#pragma once
#include <span>

#include "qvxtypes.h"

// The row (from 1) of the point at node (i, j) of the nx by ny grid of the mesh
// values meshX, meshY, in the columns x and y: row i + (j - 1) nx when it
// matches (x varying fastest), else row (i - 1) ny + j (y fastest), else the first
// matching row. No match is an internal error (assertion "GCONTOUR" 162800,
// which a grid the regular check accepted cannot give); the result is then 0.
INT4 GCLOCROW(INT4 i, std::span<const double> meshX, INT4 j, std::span<const double> meshY, INT4 nx, INT4 ny,
              std::span<const double> x, std::span<const double> y);
