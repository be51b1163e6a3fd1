// The 3-D surface element: its SURFACE subcommand reader and its drawer, which
// draws one complete 3-D surface graph in a graph window of its own from the
// current graph's x, y and z data (a regular grid, x varying fastest, while the
// regular-grid flag of the contour options is set; scattered points otherwise)
// and the 3-D view options.
//
// Not built yet: the reader takes the subcommand (its arguments already checked
// by the keyword's pattern) and keeps nothing; the drawer draws nothing and
// records message 49 ("Command not implemented in this version.") with severity
// 4, so a command that draws through it reports that it drew no graph.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// SURFACE: the surface's wireframe and fill attributes (one of the 3-D element's
// option readers, beside those of View3DHandlers.h).
void G3RDSURF(INT4& errflag, INT4& endflag, WorkArea& WORK);
// Draws the current graph; nothing once an error is recorded or ABORT was given.
void SURFDRAW(WorkArea& WORK);
