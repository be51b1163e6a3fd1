// The software rasteriser (see raster.h for the pixel rules).
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace qd {

IRect Intersect(const IRect& a, const IRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

Raster::Raster(uint32_t* pixels, int width, int height, bool bgra)
    : pixels_(pixels), width_(width), height_(height), bgra_(bgra), clip_{0, 0, width, height} {}

void Raster::SetClip(const IRect& clip) { clip_ = Intersect(clip, IRect{0, 0, width_, height_}); }

uint32_t Raster::Word(Rgb c) const {
  // Bytes in memory: R G B A for a buffer, B G R A for a DIB; alpha opaque.
  uint32_t lo = bgra_ ? c.b : c.r, hi = bgra_ ? c.r : c.b;
  return lo | (uint32_t{c.g} << 8) | (hi << 16) | 0xFF000000u;
}

void PixelGate::Along(PointF a, PointF b) {
  double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y, len2 = dx * dx + dy * dy;
  ax = a.x, ay = a.y;
  alongX = len2 > 0 ? dx / len2 : 0, alongY = len2 > 0 ? dy / len2 : 0;
}

// A piece shows where it lies at most this much (relative) behind what is
// drawn: an edge, a line or a marker lying on a face shows, whichever way the
// two depths round.
constexpr double kDepthSlack = 1e-5;

void Raster::Gated(int x, int y, uint32_t word) {
  const PixelGate& g = *gate_;
  double t = std::clamp((x + 0.5 - g.ax) * g.alongX + (y + 0.5 - g.ay) * g.alongY, 0.0, 1.0);
  if (g.depth) {
    float depth = static_cast<float>(g.depthA + t * (static_cast<double>(g.depthB) - g.depthA));
    float& held = g.depth[static_cast<size_t>(y) * width_ + x];
    if (!(depth <= held + kDepthSlack * std::fabs(held))) return;
    held = std::min(held, depth);
  }
  pixels_[static_cast<size_t>(y) * width_ + x] = g.colour ? Word((*g.colour)(static_cast<float>(t))) : word;
}

void Raster::Span(int y, int x0, int x1, uint32_t word) {
  if (y < clip_.top || y >= clip_.bottom) return;
  x0 = std::max(x0, clip_.left);
  x1 = std::min(x1, clip_.right);
  if (x0 >= x1) return;
  if (gate_) {
    for (int x = x0; x < x1; ++x) Gated(x, y, word);
    return;
  }
  std::fill(pixels_ + static_cast<size_t>(y) * width_ + x0, pixels_ + static_cast<size_t>(y) * width_ + x1, word);
}

// Coordinates that miss a pixel centre by less than this count as on it, so
// that single-precision rounding of a coordinate meant to fall on a centre
// cannot move a whole row or column.
constexpr double kSnap = 1.0 / 1024;

// The first pixel index whose centre is at or beyond v.
int FirstCentre(double v) {
  v = std::clamp(v, -1e9, 1e9);  // far outside any buffer; keeps the cast defined
  return static_cast<int>(std::ceil(v - 0.5 - kSnap));
}

// The first pixel index whose centre lies beyond v.
static int CentreAfter(double v) {
  v = std::clamp(v, -1e9, 1e9);
  return static_cast<int>(std::floor(v - 0.5 + kSnap)) + 1;
}

void Raster::FillPolygon(const PointF* p, size_t n, Rgb color) {
  if (n < 3 || clip_.Empty()) return;
  edges_.clear();
  float ymin = p[0].y, ymax = p[0].y;
  for (size_t i = 0; i < n; ++i) {
    const PointF& a = p[i];
    const PointF& b = p[(i + 1) % n];
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) return;
    ymin = std::min(ymin, a.y);
    ymax = std::max(ymax, a.y);
    if (a.y == b.y) continue;
    if (a.y < b.y) edges_.push_back({a.x, a.y, b.x, b.y, 1});
    else edges_.push_back({b.x, b.y, a.x, a.y, -1});
  }
  int y0 = std::max(FirstCentre(ymin), clip_.top);
  int y1 = std::min(FirstCentre(ymax), clip_.bottom);
  uint32_t word = Word(color);
  // Edges enter the active list as the scanlines reach them and leave when
  // passed, so a polygon of many points costs little per row.
  std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  size_t next = 0;
  active_.clear();
  for (int y = y0; y < y1; ++y) {
    float yc = static_cast<float>(y) + 0.5f;
    while (next < edges_.size() && edges_[next].y0 <= yc) active_.push_back(edges_[next++]);
    active_.erase(std::remove_if(active_.begin(), active_.end(), [yc](const Edge& e) { return e.y1 <= yc; }),
                  active_.end());
    crossings_.clear();
    for (const Edge& e : active_) {
      if (yc < e.y0) continue;
      float x = e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
      crossings_.push_back({x, e.dir});
    }
    std::sort(crossings_.begin(), crossings_.end());
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings_.size(); ++i) {
      winding += crossings_[i].second;
      if (winding != 0) Span(y, FirstCentre(crossings_[i].first), FirstCentre(crossings_[i + 1].first), word);
    }
  }
}

void Raster::ThinLine(PointF a, PointF b, uint32_t word) {
  float dx = b.x - a.x, dy = b.y - a.y;
  bool xMajor = std::fabs(dx) >= std::fabs(dy);
  float from = xMajor ? a.x : a.y, to = xMajor ? b.x : b.y;
  if (from == to) return;
  // Step through the pixel centres of the major axis from the start up to the
  // end (the start's pixel drawn, the end's left to the next piece), limited to
  // the clip so that a line far outside costs nothing.
  int first, last;  // last exclusive
  if (from < to) {
    first = FirstCentre(from), last = FirstCentre(to);
  } else {
    first = CentreAfter(to), last = CentreAfter(from);
  }
  int cl = xMajor ? clip_.left : clip_.top, cr = xMajor ? clip_.right : clip_.bottom;
  first = std::max(first, cl);
  last = std::min(last, cr);
  double slope = xMajor ? static_cast<double>(dy) / dx : static_cast<double>(dx) / dy;
  double base = xMajor ? a.y : a.x;
  for (int i = first; i < last; ++i) {
    double minor = base + (i + 0.5 - from) * slope;
    int j = static_cast<int>(std::floor(minor));
    int x = xMajor ? i : j, y = xMajor ? j : i;
    if (x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom) continue;
    if (gate_) Gated(x, y, word);
    else pixels_[static_cast<size_t>(y) * width_ + x] = word;
  }
}

void Raster::Line(PointF a, PointF b, float width, Rgb color) {
  if (clip_.Empty() || !std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
      !std::isfinite(b.y))
    return;
  if (width <= 1.5f) return ThinLine(a, b, Word(color));
  float dx = b.x - a.x, dy = b.y - a.y;
  float len = std::sqrt(dx * dx + dy * dy);
  if (len == 0) return;
  float nx = -dy / len * width / 2, ny = dx / len * width / 2;
  PointF quad[4] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
  FillPolygon(quad, 4, color);
}

}  // namespace qd
