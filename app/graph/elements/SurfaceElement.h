// The 3-D surface element and the SURF command: the surface z = f(x, y) of one
// set of z, y and x columns per panel, drawn as a mesh of quadrilaterals in the
// 3-D box. Points forming a complete grid are the mesh themselves; other points
// are gridded onto a mesh (15 x 15 by default, or as NMESH and MESH ask).
#pragma once
#include <span>

#include "compute/WorkArea.h"
#include "graph/elements/Graph3DCommand.h"
#include "qvxtypes.h"

// Reads the subcommands of panel p (only panel 1 finds any): SYMBOL, PROJECT,
// SURFACE, NMESH, MESH, REGULAR, IRREGULAR [fill] and the view, light and
// rendering subcommands; a later panel takes the first panel's 3-D settings.
// Sets the plot state's stop flag on ABORT.
void G3SURFRD(INT4 p, Graph3DSettings& settings, WorkArea& WORK);
// Draws the current panel. mode 1: the z column belongs to the rows of the
// points, which are merged, checked for a grid and located or gridded; mode 0:
// the z column holds the mesh values row after row (x varying fastest).
void G3SURFDR(INT4 mode, WorkArea& WORK);
// The SURFACE subcommand: a surface item (code 58) with the fill and edge
// attributes of its lines (TYPE, COLOR, ETYPE, ECOLOR, ESIZE).
void G3RDSURF(INT4& errflag, INT4& endflag, WorkArea& WORK);
// The mesh of nx x ny nodes, z of node (i, j) at (j - 1) nx + i - 1, mapped into
// the box in a numbered "Surface" child of "Object/Data": quadrilateral edges
// only, no markers, lit by the picture's lights, with the current line style,
// the fill style after the current one and the loaded item's group 1 fill and
// edge attributes. The picture is marked for bitmap copies.
void G3MESHDR(INT4 nx, INT4 ny, std::span<const double> x, std::span<const double> y, std::span<const double> z,
              WorkArea& WORK);

// The command (table 7, SURF).
void SURFACECMD(WorkArea& WORK);

// The response-surface plot's drawer (RSSurface): draws one complete 3-D surface
// graph of the current graph's data, the grid the plot command installs (z row
// after row, x varying fastest), with the 3-D settings its reader kept: the view,
// lights and rendering, the mesh options (NMESH clears the regular-grid flag, so
// the grid is then treated as scattered data and gridded onto the mesh) and the
// brushing flag. Returns at once after an error or an abort.
void SURFDRAW(const Graph3DSettings& settings, WorkArea& WORK);
