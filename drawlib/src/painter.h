// The drawing primitives of the renderer, in device pixels: dashed strokes,
// hatches, the marker symbols and text. Every driver draws through these, so
// dashes, hatches and markers look the same on the screen, on paper and in a
// metafile.
#pragma once

#include <functional>
#include <vector>

#include "canvas.h"

namespace qd {

// The width in pixels of a text of `chars` characters in the built-in font.
float StrokeTextWidth(size_t chars, float em);
// Where the baseline of a text `width` pixels wide starts so that its box (the
// width by the capital height, turned by `angle`) is aligned to the anchor on the
// screen: h '<' puts the box's left side there, '*' its centre, '>' its right
// side; v '^' its top, '*' its centre, 'v' its bottom. Unturned, '<' starts and
// '>' ends the text there, and 'v' stands it on the anchor.
PointF TextOrigin(float width, float em, float angle, PointF anchor, char h, char v);

class Painter {
 public:
  // `unit`: pixels per line weight 1 (at least one pixel, and 1/96 inch).
  Painter(Canvas& canvas, float unit) : canvas_(canvas), unit_(unit) {}
  Canvas& canvas() { return canvas_; }
  float unit() const { return unit_; }

  // A polyline (closed: back to the first point) with weight and line pattern
  // code (1 solid, 2 "- -", 3 "...", 4 "-.-", 5 "-..", 6 "-...", 7 "-- --").
  // `side`, when given, is told the number of each side (from point i to the
  // next) before its dashes are drawn.
  void Stroke(const PointF* p, size_t n, bool closed, float weight, uint8_t pattern, Rgb color,
              const std::function<void(size_t)>* side = nullptr);
  // The hatch of a face pattern code (2 "/" ... 9 "[]") inside a polygon.
  void Hatch(const PointF* p, size_t n, uint8_t facePattern, Rgb color);
  // A marker symbol code (1 "o" ... 30 "\./") of the given diameter.
  void Marker(PointF centre, float diameter, uint8_t symbol, Rgb color);
  // Text along `angle` (radians, counter-clockwise) with its box aligned to the
  // anchor: h '<' starts, '*' centres, '>' ends there; v '^' hangs below it,
  // '*' centres, 'v' stands on it.
  void Text(TextRun run, PointF anchor, char h, char v, bool strokeFont);

 private:
  void StrokeText(const TextRun& run);
  Canvas& canvas_;
  float unit_;
  std::vector<PointF> scratch_;
};

}  // namespace qd
