// Shaded faces (see shaded.h): barycentric interpolation over the triangle's
// bounding box, pixel centres at i + 0.5.
#include "shaded.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qd {

// Refills the buffer for the raster's present size. Infinity lets the first finite depth at each
// pixel pass.
void ShadedFill::Begin(bool depthTest) {
  depthTest_ = depthTest;
  if (depthTest)
    depth_.assign(static_cast<size_t>(raster_.Width()) * raster_.Height(), std::numeric_limits<float>::infinity());
}

void ShadedFill::Triangle(const ShadedVertex v[3], const Colour& colour, float offset) {
  // Twice the signed area. The weights are divided by it, so its sign cancels and both windings
  // are filled.
  double area = (static_cast<double>(v[1].x) - v[0].x) * (static_cast<double>(v[2].y) - v[0].y) -
                (static_cast<double>(v[2].x) - v[0].x) * (static_cast<double>(v[1].y) - v[0].y);
  // A degenerate triangle has no weights, and this also stops NaN or infinite coordinates.
  if (area == 0 || !std::isfinite(area)) return;
  const IRect& clip = raster_.Clip();
  double minX = std::min({v[0].x, v[1].x, v[2].x}), maxX = std::max({v[0].x, v[1].x, v[2].x});
  double minY = std::min({v[0].y, v[1].y, v[2].y}), maxY = std::max({v[0].y, v[1].y, v[2].y});
  int x0 = std::max(clip.left, FirstCentre(minX)), x1 = std::min(clip.right, FirstCentre(maxX));
  int y0 = std::max(clip.top, FirstCentre(minY)), y1 = std::min(clip.bottom, FirstCentre(maxY));
  const int width = raster_.Width();
  float value[3];
  for (int y = y0; y < y1; ++y) {
    double py = y + 0.5;
    for (int x = x0; x < x1; ++x) {
      double px = x + 0.5;
      // Each weight is 1 at its own corner and 0 on the opposite edge. For corners (0,0), (4,0),
      // (0,4) the area is 16, and the centre (0.5,0.5) gets 0.75, 0.125 and 0.125.
      double w0 = ((v[1].x - px) * (v[2].y - py) - (v[2].x - px) * (v[1].y - py)) / area;
      double w1 = ((v[2].x - px) * (v[0].y - py) - (v[0].x - px) * (v[2].y - py)) / area;
      double w2 = 1 - w0 - w1;
      // The small tolerance keeps rounding from leaving gaps along an edge shared by two
      // triangles.
      if (w0 < -1e-9 || w1 < -1e-9 || w2 < -1e-9) continue;
      float depth = static_cast<float>(w0 * v[0].depth + w1 * v[1].depth + w2 * v[2].depth) + offset;
      if (depthTest_) {
        float& held = depth_[static_cast<size_t>(y) * width + x];
        // Equal depths keep what was drawn first, and a NaN depth fails the test too.
        if (!(depth < held)) continue;
        held = depth;
      }
      for (int k = 0; k < 3; ++k)
        value[k] = static_cast<float>(w0 * v[0].value[k] + w1 * v[1].value[k] + w2 * v[2].value[k]);
      raster_.Put(x, y, colour(value));
    }
  }
}

}  // namespace qd
