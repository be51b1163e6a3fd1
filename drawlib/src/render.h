// The 2-D renderer: draws a segment and everything below it, as the outer
// window of a device, through a canvas. Free of window code.
//
// A segment draws its own geometry first, then its subsegments and its
// includes, in order, each with the attributes that resolve at it (an included
// segment resolves below the segment that includes it). A segment that sets a
// window occupies that part (-1..1) of its owner's window and clips what it
// draws to it; its camera maps object coordinates onto the window ("stretched"
// fills it, the other projections keep the field's aspect).
#pragma once

#include "canvas.h"
#include "core.h"

namespace qd {

struct RenderSettings {
  bool strokeFont = false;  // the built-in font even where the canvas has faces
};

// Draws `root` into a device of width x height pixels.
void RenderTree(const Segment* root, Canvas& canvas, int width, int height,
                const RenderSettings& settings = {});
// Draws `root` into the area (left, top)-(right, bottom) of a device whose
// pixels are `device` (the outer window's units, such as "sru", are of the area).
void RenderTreeInto(const Segment* root, Canvas& canvas, double left, double top, double right,
                    double bottom, const IRect& device, const RenderSettings& settings = {});

}  // namespace qd
