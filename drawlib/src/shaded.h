// Shaded faces filled pixel by pixel: triangles whose corners carry a depth and
// a few values (a colour, or a normal) that are interpolated across them, with
// an optional depth buffer so that the nearest face shows at every pixel.
// Free of window code.
#pragma once

#include <functional>
#include <vector>

#include "raster.h"

namespace qd {

struct ShadedVertex {
  float x, y;      // pixels
  float depth;     // distance in front of the camera
  float value[3];  // interpolated across the triangle
};

class ShadedFill {
 public:
  // The colour of a pixel from the interpolated values.
  using Colour = std::function<Rgb(const float value[3])>;

  explicit ShadedFill(Raster& raster) : raster_(raster) {}
  // Starts a scene: with `depthTest` a pixel is drawn only where nothing
  // nearer was drawn since.
  void Begin(bool depthTest);
  // A triangle, covering the pixels whose centres lie inside it, clipped to the
  // raster's clip.
  // `offset` is added to the depths before the test (a face displaced back).
  void Triangle(const ShadedVertex v[3], const Colour& colour, float offset = 0);
  // The depth buffer while depth-testing (width x height of the raster, the
  // nearest depth drawn at each pixel), else null.
  float* Depths() { return depthTest_ ? depth_.data() : nullptr; }

 private:
  Raster& raster_;
  bool depthTest_ = false;
  std::vector<float> depth_;  // per pixel of the raster, while depth-testing
};

}  // namespace qd
