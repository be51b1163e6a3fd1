// The mesh of a contour or surface plot: the panel's points with duplicate (x, y)
// merged, the decision whether they already form a complete rectangular grid
// (regular data, whose own x and y values are the mesh) and otherwise the mesh x
// and y values from the mesh options or the data range, onto which the gridding
// interpolates; and, for regular data, the row of the point at a mesh node.
#pragma once
#include <span>
#include <vector>

#include "compute/WorkArea.h"
#include "graph/engine/request/RequestLookup.h"
#include "qvxtypes.h"

// The mesh subcommands of the contour and surface plots: MESH values and NMESH
// count (the layout engine's readers) each clear the regular flag once accepted;
// REGULAR sets it unless a mesh count or mesh values were given; IRREGULAR
// clears it and takes its one number, when given, as the fill value.
enum class MeshSubcommand { kValues, kCount, kRegular, kIrregular };
void mReadMeshSubcommand(MeshSubcommand which, INT4& errflag, INT4& endflag, WorkArea& WORK);
// Whether a mesh count or mesh values were given for either direction.
bool mMeshOptionsGiven();

// The complete points of one panel: x, y and z of each, with the worksheet row
// (from 1) it came from.
struct ContourPoints {
  std::vector<double> x, y, z;
  std::vector<INT4> rows;
};

// The mesh of both directions: strictly increasing x and y values (2 to 101 each).
struct ContourMeshXY {
  std::vector<double> x, y;
};

// The panel's rows whose x, y and z are all present (of the shortest column's
// rows).
ContourPoints mCompletePanelPoints(const PanelAxis& x, const PanelAxis& y, const PanelAxis& z, const WorkArea& WORK);

// Merges the points that share their (x, y): each group keeps its first point,
// whose z becomes the mean z of the group; the groups stay in the order of their
// first points. Returns the number of distinct points.
INT4 GCDUPXY(ContourPoints& points);

// Clears the regular flag of the contour options, after the output title and the
// note "* NOTE * Grid is irregular. ", when some combination of a distinct x and a
// distinct y value has no point (the points must be distinct).
void GCCHKGRD(const ContourPoints& points);

// The regular case: after GCCHKGRD, while the flag stays set, the distinct x and
// the distinct y values in increasing order become the mesh. One distinct value
// in a direction records message 169, more than 101 message 162 (severity 4).
void GCREGMSH(const ContourPoints& points, ContourMeshXY& mesh);

// The mesh of the panel: the regular mesh while the regular flag is set, else per
// direction the explicit mesh values or n equally spaced values (n the mesh
// count, 15 by default) over the data range (over all panels with OVERLAY), with
// a minimum or maximum the user fixed for the axis in its place. A range narrower
// than 1E-12 records message 169 (severity 4).
void GCMESH(const ContourPoints& points, ContourMeshXY& mesh, WorkArea& WORK);

// The n values lo + (k - 1)(hi - lo)/(n - 1), k = 1..n.
std::vector<double> ContourEvenMesh(INT4 n, double lo, double hi);

// The row (from 1) of the point at node (i, j) of the nx by ny grid of the mesh
// values meshX, meshY, in the columns x and y: row i + (j - 1) nx when it
// matches (x varying fastest), else row (i - 1) ny + j (y fastest), else the first
// matching row. No match is an internal error (assertion "GCONTOUR" 162800,
// which a grid the regular check accepted cannot give); the result is then 0.
INT4 GCLOCROW(INT4 i, std::span<const double> meshX, INT4 j, std::span<const double> meshY, INT4 nx, INT4 ny,
              std::span<const double> x, std::span<const double> y);
