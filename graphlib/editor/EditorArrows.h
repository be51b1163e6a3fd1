// Arrowheads of the editor's lines: filled polygons inside a polyline's segment,
// at its last point ("forward arrow") and its first ("backward arrow"), whose keys
// the segment keeps as user options.
#pragma once
#include <vector>

#include "qvxtypes.h"
#include "EditorGeometry.h"

// The head with its tip at `tip`, on the segment that comes from `from`, in window
// units of a segment whose stretch factors are (sx, sy): round on screen, 0.075
// long at 20 degrees either side, with a notch 0.35 x 0.075 deep for style 0, 0.7
// x 0.075 for style 1 and none for style 2 (three points then, else four). Every
// point gets z.
std::vector<GEPOINT> mGEArrowHead(const GEPOINT& tip, const GEPOINT& from, INT2 style, float sx, float sy, float z);
// Removes the polygons of the open segment and builds the heads that the line's
// arrow direction asks for (0 none, 1 forward, 2 backward, 3 both), in its arrow
// style, on the polyline of that segment; keeps their keys in "forward arrow" and
// "backward arrow" (0 for a head not built).
void mGEBuildArrows(INT4 polyline, const LINEATTR& line);
