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

 private:
  void ThinLine(PointF a, PointF b, uint32_t word);
  void Span(int y, int x0, int x1, uint32_t word);
  uint32_t Word(Rgb c) const;

  uint32_t* pixels_;
  int width_, height_;
  bool bgra_;
  IRect clip_;
  struct Edge {
    float x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges_, active_;  // scratch, kept to avoid allocating per polygon
  std::vector<std::pair<float, int>> crossings_;
};

}  // namespace qd
