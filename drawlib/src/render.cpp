// The 2-D renderer's walk of the tree (see render.h).
#include "render.h"

#include <algorithm>
#include <cmath>

#include "attrs.h"
#include "painter.h"
#include "place.h"

namespace qd {
namespace {

constexpr int kMaxDepth = 256;  // includes that loop stop here

Rgb ToRgb(const ColorVal& c, const std::vector<float>& map) {
  float v[3];
  ColorRGB(c, map, v);
  auto byte = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
  return {byte(v[0]), byte(v[1]), byte(v[2])};
}

class Walker {
 public:
  Walker(Canvas& canvas, double left, double top, double right, double bottom, const IRect& device,
         const RenderSettings& settings)
      : painter_(canvas, static_cast<float>(std::max(1.0, canvas.Dpi() / 96))),
        outerH_(bottom - top),
        settings_(settings) {
    outer_.left = left, outer_.top = top, outer_.right = right, outer_.bottom = bottom;
    outer_.clip = Intersect(device, PixelsOf(left, top, right, bottom));
  }

  void Run(const Segment* root) {
    NetState net = NetOf(root);
    Draw(root, net, outer_, true, 0);
  }

 private:
  void Clip(const IRect& r) {
    if (clipSet_ && r.left == clip_.left && r.top == clip_.top && r.right == clip_.right &&
        r.bottom == clip_.bottom)
      return;
    clip_ = r;
    clipSet_ = true;
    painter_.canvas().SetClip(r);
  }

  void Window(const NetState& n, const Place& pl) {
    if (n.vis[kVWindows] == kVOff) return;
    Clip(pl.clip);
    PointF box[4] = {{static_cast<float>(pl.left), static_cast<float>(pl.top)},
                     {static_cast<float>(pl.right), static_cast<float>(pl.top)},
                     {static_cast<float>(pl.right), static_cast<float>(pl.bottom)},
                     {static_cast<float>(pl.left), static_cast<float>(pl.bottom)}};
    if (n.windowPattern >= 2) {  // 1 is "clear"
      painter_.canvas().FillPolygon(box, 4, ToRgb(n.colors[kWindows], n.colorMap));
      if (n.windowPattern >= 3) painter_.Hatch(box, 4, n.windowPattern - 1, ToRgb(n.colors[kWindowContrast], n.colorMap));
    }
    if (n.windowFrame == 1) {  // one pixel inside the window's edge
      const IRect& c = pl.clip;
      float l = static_cast<float>(c.left), t = static_cast<float>(c.top);
      float r = static_cast<float>(c.right), b = static_cast<float>(c.bottom);
      Rgb frame = ToRgb(n.colors[kWindowContrast], n.colorMap);
      const PointF strips[4][4] = {{{l, t}, {r, t}, {r, t + 1}, {l, t + 1}},
                                   {{l, b - 1}, {r, b - 1}, {r, b}, {l, b}},
                                   {{l, t}, {l + 1, t}, {l + 1, b}, {l, b}},
                                   {{r - 1, t}, {r, t}, {r, b}, {r - 1, b}}};
      for (const auto& s : strips) painter_.canvas().FillPolygon(s, 4, frame);
    }
  }

  void Points(const Place& pl, const Geometry& g, size_t count) {
    pts_.resize(count);
    for (size_t i = 0; i < count; ++i) pts_[i] = pl.Map(&g.points[3 * i]);
  }

  void Face(const NetState& n, bool edgesToo) {
    if (n.vis[kVFaces] != kVOff) {
      painter_.canvas().FillPolygon(pts_.data(), pts_.size(), ToRgb(n.colors[kFaces], n.colorMap));
      if (n.facePattern >= 2) painter_.Hatch(pts_.data(), pts_.size(), n.facePattern, ToRgb(n.colors[kFaceContrast], n.colorMap));
    }
    if (edgesToo && n.vis[kVEdges] != kVOff)
      painter_.Stroke(pts_.data(), pts_.size(), true, n.edgeWeight, n.edgePattern, ToRgb(n.colors[kEdges], n.colorMap));
  }

  void Text(const NetState& n, const Place& pl, const Geometry& g) {
    if (g.points.size() < 3) return;
    TextRun run;
    run.text = g.text;
    run.em = EmPixels(n, pl, outerH_, painter_.unit());
    run.color = ToRgb(n.colors[kText], n.colorMap);
    run.face = "arial";
    if (const Opt* o = FindOption(n.textFont, "name"); o && o->form == 2 && !o->value.empty()) run.face = o->value;
    run.angle = TextAngle(n, pl);
    painter_.Text(run, pl.Map(g.points.data()), n.alignment[0], n.alignment[1], settings_.strokeFont);
  }

  void Ellipse(const NetState& n, const Place& pl, const Geometry& g) {
    if (g.points.size() < 9) return;
    PointF c = pl.Map(&g.points[0]), a = pl.Map(&g.points[3]), b = pl.Map(&g.points[6]);
    double ax = a.x - c.x, ay = a.y - c.y, bx = b.x - c.x, by = b.y - c.y;
    double r = std::max(std::hypot(ax, ay), std::hypot(bx, by));
    int steps = std::clamp(static_cast<int>(r), 16, 720);
    pts_.resize(steps);
    for (int i = 0; i < steps; ++i) {
      double t = 2 * 3.14159265358979323846 * i / steps, ct = std::cos(t), st = std::sin(t);
      pts_[i] = {static_cast<float>(c.x + ax * ct + bx * st), static_cast<float>(c.y + ay * ct + by * st)};
    }
    Face(n, true);
  }

  void Mesh(const NetState& n, const Place& pl, const Geometry& g) {
    size_t rows = static_cast<size_t>(std::max(g.rows, 0)), cols = static_cast<size_t>(std::max(g.columns, 0));
    if (rows < 2 || cols < 2 || g.points.size() < 3 * rows * cols) return;
    for (size_t r = 0; r + 1 < rows; ++r) {
      for (size_t c = 0; c + 1 < cols; ++c) {
        const size_t idx[4] = {r * cols + c, r * cols + c + 1, (r + 1) * cols + c + 1, (r + 1) * cols + c};
        pts_.resize(4);
        for (int k = 0; k < 4; ++k) pts_[k] = pl.Map(&g.points[3 * idx[k]]);
        Face(n, true);
      }
    }
  }

  void Marker(const NetState& n, const Place& pl, const float* at) {
    if (n.vis[kVMarkers] == kVOff) return;
    painter_.Marker(pl.Map(at), n.markerSize * 0.03f * static_cast<float>(outerH_), n.marker,
                    ToRgb(n.colors[kMarkers], n.colorMap));
  }

  void Geometries(const Segment* s, const NetState& n, const Place& pl) {
    if (s->point) {
      if (s->hasMarker) Marker(n, pl, s->pt.at);
      return;
    }
    for (const Geometry* g = s->body->firstGeom; g; g = g->next) {
      switch (g->type) {
        case GeomType::Marker:
          if (g->points.size() >= 3) Marker(n, pl, g->points.data());
          break;
        case GeomType::Line:
        case GeomType::Polyline:
          if (n.vis[kVLines] == kVOff || g->points.size() < 6) break;
          Points(pl, *g, g->points.size() / 3);
          painter_.Stroke(pts_.data(), pts_.size(), false, n.lineWeight, n.linePattern, ToRgb(n.colors[kLines], n.colorMap));
          break;
        case GeomType::Polygon:
          if (g->points.size() < 9) break;
          Points(pl, *g, g->points.size() / 3);
          Face(n, true);
          break;
        case GeomType::Ellipse: Ellipse(n, pl, *g); break;
        case GeomType::Mesh: Mesh(n, pl, *g); break;
        case GeomType::Text:
          if (n.vis[kVText] != kVOff) Text(n, pl, *g);
          break;
        case GeomType::Light: break;
      }
    }
  }

  void Draw(const Segment* s, const NetState& net, const Place& ownerPlace, bool root, int depth) {
    if (depth > kMaxDepth) return;
    Place own;
    const AttrSet* attrs = OwnAttrs(s);
    const Place* pl = &SegmentPlace(s, net, ownerPlace, root, &own);
    if (root || (attrs && attrs->Has(kWindow))) {
      if (own.clip.Empty()) return;
      Window(net, own);
    }
    if (pl->clip.Empty()) return;
    if (pl->mapped && (s->point ? s->hasMarker : s->body->firstGeom != nullptr)) {
      Clip(pl->clip);
      Geometries(s, net, *pl);
    }
    for (const Segment* c = FirstChild(s); c; c = c->next) Draw(c, NetStep(net, c), *pl, false, depth + 1);
    if (const Refs* refs = RefsIf(s))
      for (const Segment* inc : refs->includes) Draw(inc, NetStep(net, inc), *pl, false, depth + 1);
  }

  Painter painter_;
  double outerH_;
  RenderSettings settings_;
  Place outer_;
  IRect clip_{0, 0, 0, 0};
  bool clipSet_ = false;
  std::vector<PointF> pts_;
};

}  // namespace

void RenderTree(const Segment* root, Canvas& canvas, int width, int height, const RenderSettings& settings) {
  RenderTreeInto(root, canvas, 0, 0, width, height, IRect{0, 0, width, height}, settings);
}

void RenderTreeInto(const Segment* root, Canvas& canvas, double left, double top, double right,
                    double bottom, const IRect& device, const RenderSettings& settings) {
  if (!root || !(right > left) || !(bottom > top) || device.Empty()) return;
  Walker(canvas, left, top, right, bottom, device, settings).Run(root);
}

}  // namespace qd
