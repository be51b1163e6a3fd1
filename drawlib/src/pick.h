// Picking: which items a segment draws at a point or inside a rectangle of a
// device. Free of window code: the caller gives the device (drivers.h).
//
// The walk places every segment as the renderer does (place.h), from the
// display's driver segment down, and tries the items of the start segment and
// of everything below it. Candidates are the items whose kind is selectable
// for the action: "v" (button down) takes "on", "v!", "*" and "*!"; "^" (up)
// takes "^", "^!", "*" and "*!"; an item that is not visible only with a "!"
// form. Nothing outside the (nested) windows that show an item hits it.
#pragma once

#include <vector>

#include "canvas.h"
#include "core.h"

namespace qd {

// The outer window of a display on its device, in device pixels, and the
// device's dots per inch.
struct DeviceView {
  double left = 0, top = 0, right = 0, bottom = 0;
  double dpi = 96;
};

struct PickRequest {
  const Segment* display = nullptr;  // the driver segment (the outer window)
  const Segment* start = nullptr;    // searched with everything below it
  DeviceView view;
  char action = 'v';  // 'v', '^' or '*'
  double proximity = 0;  // pixels
  // Measures texts as the device draws them; null (or no face): the built-in font.
  Canvas* measure = nullptr;
};

// Items within `proximity` of the point (x, y) of the start segment's local
// window, nearest first, then front-most (drawn later). A point inside a face
// is at distance 0. Nothing when the point lies outside that window. Each hit
// holds the point picked on the item: a marker's or a text's own point, the
// point of an edge or a line nearest the pick, the point of a face under it.
std::vector<PickHit> PickAtPoint(const PickRequest& rq, double x, double y);
// Items whose defining points all lie inside the rectangle of the start
// segment's local window (clipped to the windows that show them), front-most
// first, each with its first point. Nothing when the rectangle is empty.
std::vector<PickHit> PickInArea(const PickRequest& rq, double left, double right, double bottom,
                                double top);

}  // namespace qd
