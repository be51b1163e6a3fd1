// What the renderer draws on: device pixels, colours already resolved, dashes
// already cut. One canvas draws into a pixel buffer through the software
// rasteriser, another into a Windows device context (gdi_canvas.cpp).
#pragma once

#include <string>

#include "raster.h"

namespace qd {

// A run of text placed by the renderer: the baseline starts at `origin` and
// runs at `angle` radians (counter-clockwise on the screen).
struct TextRun {
  std::string text;
  std::string face;
  float em = 0;  // pixels
  PointF origin{0, 0};
  float angle = 0;
  Rgb color{0, 0, 0};
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetClip(const IRect& clip) = 0;
  virtual void FillPolygon(const PointF* points, size_t count, Rgb color) = 0;
  virtual void Line(PointF a, PointF b, float width, Rgb color) = 0;
  // Text in the device's own face: false when the canvas has none, and the
  // renderer strokes the built-in font instead.
  virtual bool Text(const TextRun&) { return false; }
  // Width of the text in the device's face, in pixels; false without one.
  virtual bool TextWidth(const TextRun&, float*) { return false; }
  virtual double Dpi() const { return 96; }
  // The pixels themselves, where the canvas draws into a raster (shaded and
  // depth-tested faces are filled pixel by pixel there); null otherwise.
  virtual Raster* Pixels() { return nullptr; }
  // The pixels of a raster image (BGRA words, `width` a row) placed with its
  // top left at `at`: those whose alpha is not 0, within the clip.
  virtual void Image(IRect at, const uint32_t* words, int width) {
    (void)at, (void)words, (void)width;
  }
};

// The software canvas over a raster.
class RasterCanvas : public Canvas {
 public:
  explicit RasterCanvas(Raster& raster) : raster_(raster) {}
  void SetClip(const IRect& clip) override { raster_.SetClip(clip); }
  void FillPolygon(const PointF* p, size_t n, Rgb c) override { raster_.FillPolygon(p, n, c); }
  void Line(PointF a, PointF b, float width, Rgb c) override { raster_.Line(a, b, width, c); }
  Raster* Pixels() override { return &raster_; }

 private:
  Raster& raster_;
};

// The built-in stroke font: glyph strokes in a cell 5.5 units wide whose capitals
// are 6 units tall (0.7 em), baseline at 0, y up. Lower-case letters are drawn
// as capitals. A glyph is a text of points, each a digit pair "xy" ('y' and 'z'
// for -1 and -2 below the baseline), strokes separated by blanks.
constexpr float kStrokeCap = 0.7f;   // capital height in ems
constexpr float kStrokeAdvance = 5.5f;  // units per character
const char* StrokeGlyph(char c);

}  // namespace qd
