// The software rasteriser: solid polygons and lines into a 32-bit pixel buffer,
// clipped to a rectangle. Free of window code; the test mode and the window
// driver's back buffer both draw through it.
//
// Pixel (i, j) is the unit square [i, i+1) x [j, j+1), y down. A polygon covers
// the pixels whose centres lie inside it (non-zero winding); a thin line lights,
// along its major axis, the pixels whose centre lies from its start (included)
// to its end (left out), so pieces of a dashed line and the sides of an outline
// join without gaps or double pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace qd {

struct PointF {
  float x, y;
};
struct IRect {
  int left, top, right, bottom;  // right and bottom exclusive
  bool Empty() const { return right <= left || bottom <= top; }
};
IRect Intersect(const IRect& a, const IRect& b);
// The first pixel index whose centre is at or beyond v (the rasteriser's rule).
int FirstCentre(double v);

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// What a raster tests and varies at each pixel while one piece of a scene with
// hidden surfaces is drawn (a side of a line, a marker, a text): the piece's
// depth at the pixel against a depth buffer, and a colour that varies along it.
// The piece runs from `a` to `a + along / |along|^2`: a pixel centre p lies
// t = clamp((p - a) . along, 0, 1) of the way, at the depth
// depthA + t (depthB - depthA); a marker or a text has along = 0 and one depth.
struct PixelGate {
  float* depth = nullptr;  // width x height, the nearest drawn so far; null: no test
  double ax = 0, ay = 0, alongX = 0, alongY = 0;
  float depthA = 0, depthB = 0;
  // The colour at t, in place of the colour drawn; null: that colour.
  const std::function<Rgb(float t)>* colour = nullptr;

  // Where the piece a-b runs (pixels).
  void Along(PointF a, PointF b);
};

class Raster {
 public:
  // `pixels` holds width x height words, rows top down; `bgra` puts blue in the
  // lowest byte (a Windows DIB section), otherwise red (an RGBA buffer).
  Raster(uint32_t* pixels, int width, int height, bool bgra);
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetClip(const IRect& clip);
  const IRect& Clip() const { return clip_; }
  void FillPolygon(const PointF* points, size_t count, Rgb color);
  // A line of `width` pixels; up to 1.5 pixels it is one pixel wide.
  void Line(PointF a, PointF b, float width, Rgb color);
  // One pixel inside the clip (the caller checks).
  void Put(int x, int y, Rgb color) { pixels_[static_cast<size_t>(y) * width_ + x] = Word(color); }
  // Draws what follows through the gate (null: straight): a pixel shows where
  // the piece lies at the depth held there or nearer, and then holds its depth.
  void SetGate(const PixelGate* gate) { gate_ = gate; }

 private:
  void Gated(int x, int y, uint32_t word);
  void ThinLine(PointF a, PointF b, uint32_t word);
  void Span(int y, int x0, int x1, uint32_t word);
  uint32_t Word(Rgb c) const;

  uint32_t* pixels_;
  int width_, height_;
  bool bgra_;
  IRect clip_;
  const PixelGate* gate_ = nullptr;
  struct Edge {
    float x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges_, active_;  // scratch, kept to avoid allocating per polygon
  std::vector<std::pair<float, int>> crossings_;
};

}  // namespace qd
