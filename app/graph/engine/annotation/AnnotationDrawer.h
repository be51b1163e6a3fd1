// The annotation drawer: after a graph's frame and data elements, the markers,
// lines, polygons and texts of the request (given in the units of the graph's
// axes and mapped onto the data region), the titles stacked down from the top of
// the figure and the footnotes stacked up from its bottom, each item in a
// numbered child of the figure's "Annotation" segment ("Marker", "Line",
// "Polygon", "Text") so that the graph editor can select it. The contour commands
// get a default title, and the response-surface contour command its hold values.
#pragma once
#include "compute/WorkArea.h"
#include "qvxconsts.h"
#include "qvxtypes.h"

// Where the next title and the next footnote go (heights in figure units from the
// bottom of the figure); set once per graph, then moved by every one drawn.
struct AnnotationPlacement {
  double title = kMissingValue;
  double footnote = kMissingValue;
};
AnnotationPlacement& mAnnotationPlacement();

// Draws every annotation item of the request in request order (nothing after an
// error, nor for the later panels of an overlaid graph).
void GANNOTDR(WorkArea& WORK);
// The loaded marker (42), line (43) or polygon (44) item.
void GANNMARKDR(WorkArea& WORK);
void GANNLINEDR(WorkArea& WORK);
void GANNPOLYDR(WorkArea& WORK);
// The loaded text (kind 1), the next title (2), the next footnote (3), or the
// hold-values footnote of the response-surface contour command (4).
void GTITLEDR(INT4 kind, WorkArea& WORK);
// The starting title and footnote positions.
void GTITLEPOS(WorkArea& WORK);
void GFOOTPOS(WorkArea& WORK);
// The height of the block of titles (mode 1) or footnotes (mode 0).
double GTITLEHGT(INT4 mode, WorkArea& WORK);
