// The 2-D renderer's walk of the tree (see render.h).
#include "render.h"

#include <algorithm>
#include <cmath>

#include "attrs.h"
#include "painter.h"

namespace qd {
namespace {

constexpr int kMaxDepth = 256;  // includes that loop stop here

// Where a segment draws: its local window in device pixels, the clip, and the
// map from object coordinates to pixels (px = mx . (x, y, z, 1)).
struct Place {
  double left = 0, top = 0, right = 0, bottom = 0;
  IRect clip{0, 0, 0, 0};
  double mx[4] = {}, my[4] = {};
  bool mapped = false;  // false when the camera is degenerate
};

Rgb ToRgb(const ColorVal& c, const std::vector<float>& map) {
  float v[3];
  ColorRGB(c, map, v);
  auto byte = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
  return {byte(v[0]), byte(v[1]), byte(v[2])};
}

// The pixels whose centres lie inside the rectangle (as polygons fill).
IRect PixelsOf(double l, double t, double r, double b) {
  return {FirstCentre(l), FirstCentre(t), FirstCentre(r), FirstCentre(b)};
}

void MapCamera(const Camera& c, Place* pl) {
  double dir[3], up[3], right[3], top[3];
  for (int i = 0; i < 3; ++i) dir[i] = c.target[i] - c.position[i], up[i] = c.up[i];
  auto norm = [](double v[3]) {
    double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(n > 1e-30)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= n;
    return true;
  };
  auto cross = [](const double a[3], const double b[3], double o[3]) {
    o[0] = a[1] * b[2] - a[2] * b[1];
    o[1] = a[2] * b[0] - a[0] * b[2];
    o[2] = a[0] * b[1] - a[1] * b[0];
  };
  pl->mapped = false;
  if (!norm(dir)) return;
  cross(up, dir, right);  // left-handed: x right, y up, looking along +z
  if (!norm(right)) return;
  cross(dir, right, top);
  double hw = c.field[0] / 2.0, hh = c.field[1] / 2.0;
  double w = pl->right - pl->left, h = pl->bottom - pl->top;
  if (!(hw > 0) || !(hh > 0) || !(w > 0) || !(h > 0)) return;
  if (c.projection != "stretched") {  // keep the field's aspect: widen the short side
    if (w / h > hw / hh) hw = hh * w / h;
    else hh = hw * h / w;
  }
  double sx = w / 2 / hw, sy = h / 2 / hh;
  double cx = (pl->left + pl->right) / 2, cy = (pl->top + pl->bottom) / 2;
  pl->mx[3] = cx, pl->my[3] = cy;
  for (int i = 0; i < 3; ++i) {
    pl->mx[i] = sx * right[i];
    pl->my[i] = -sy * top[i];
    pl->mx[3] -= pl->mx[i] * c.target[i];
    pl->my[3] -= pl->my[i] * c.target[i];
  }
  pl->mapped = true;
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
  PointF Map(const Place& pl, const float* v) const {
    return {static_cast<float>(pl.mx[0] * v[0] + pl.mx[1] * v[1] + pl.mx[2] * v[2] + pl.mx[3]),
            static_cast<float>(pl.my[0] * v[0] + pl.my[1] * v[1] + pl.my[2] * v[2] + pl.my[3])};
  }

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
    for (size_t i = 0; i < count; ++i) pts_[i] = Map(pl, &g.points[3 * i]);
  }

  void Face(const NetState& n, bool edgesToo) {
    if (n.vis[kVFaces] != kVOff) {
      painter_.canvas().FillPolygon(pts_.data(), pts_.size(), ToRgb(n.colors[kFaces], n.colorMap));
      if (n.facePattern >= 2) painter_.Hatch(pts_.data(), pts_.size(), n.facePattern, ToRgb(n.colors[kFaceContrast], n.colorMap));
    }
    if (edgesToo && n.vis[kVEdges] != kVOff)
      painter_.Stroke(pts_.data(), pts_.size(), true, n.edgeWeight, n.edgePattern, ToRgb(n.colors[kEdges], n.colorMap));
  }

  float EmPixels(const NetState& n, const Place& pl) const {
    double size;
    std::string unit;
    TextSizeOf(n, &size, &unit);
    if (unit == "wru") return static_cast<float>(size * (pl.bottom - pl.top));
    if (unit == "oru") return static_cast<float>(size * std::hypot(pl.mx[1], pl.my[1]));
    if (unit == "points" || unit == "pt") return static_cast<float>(size * painter_.unit() * 96 / 72);
    if (unit == "pixels" || unit == "px") return static_cast<float>(size);
    return static_cast<float>(size * outerH_);
  }

  void Text(const NetState& n, const Place& pl, const Geometry& g) {
    if (g.points.size() < 3) return;
    TextRun run;
    run.text = g.text;
    run.em = EmPixels(n, pl);
    run.color = ToRgb(n.colors[kText], n.colorMap);
    run.face = "arial";
    if (const Opt* o = FindOption(n.textFont, "name"); o && o->form == 2 && !o->value.empty()) run.face = o->value;
    const Opt* noRotation = FindOption(n.textFont, "rotation");
    if (!(noRotation && noRotation->form == 1)) {
      double dx = pl.mx[0] * n.textPath[0] + pl.mx[1] * n.textPath[1] + pl.mx[2] * n.textPath[2];
      double dy = pl.my[0] * n.textPath[0] + pl.my[1] * n.textPath[1] + pl.my[2] * n.textPath[2];
      if (dx != 0 || dy != 0) run.angle = static_cast<float>(std::atan2(-dy, dx));
    }
    painter_.Text(run, Map(pl, g.points.data()), n.alignment[0], n.alignment[1], settings_.strokeFont);
  }

  void Ellipse(const NetState& n, const Place& pl, const Geometry& g) {
    if (g.points.size() < 9) return;
    PointF c = Map(pl, &g.points[0]), a = Map(pl, &g.points[3]), b = Map(pl, &g.points[6]);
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
        for (int k = 0; k < 4; ++k) pts_[k] = Map(pl, &g.points[3 * idx[k]]);
        Face(n, true);
      }
    }
  }

  void Marker(const NetState& n, const Place& pl, const float* at) {
    if (n.vis[kVMarkers] == kVOff) return;
    painter_.Marker(Map(pl, at), n.markerSize * 0.03f * static_cast<float>(outerH_), n.marker,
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
    const Place* pl = &ownerPlace;
    Place own;
    const AttrSet* attrs = OwnAttrs(s);
    bool windowed = root || (attrs && attrs->Has(kWindow));
    if (windowed) {
      own = ownerPlace;
      if (!root) {
        const float* w = attrs->window;
        double pw = ownerPlace.right - ownerPlace.left, ph = ownerPlace.bottom - ownerPlace.top;
        own.left = ownerPlace.left + (w[0] + 1) / 2 * pw;
        own.right = ownerPlace.left + (w[1] + 1) / 2 * pw;
        own.top = ownerPlace.top + (1 - w[3]) / 2 * ph;
        own.bottom = ownerPlace.top + (1 - w[2]) / 2 * ph;
        own.clip = Intersect(ownerPlace.clip, PixelsOf(own.left, own.top, own.right, own.bottom));
      }
      if (own.clip.Empty()) return;
      MapCamera(net.camera, &own);
      pl = &own;
      Window(net, own);
    } else if (attrs && attrs->Has(kCamera)) {
      own = ownerPlace;
      MapCamera(net.camera, &own);
      pl = &own;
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
