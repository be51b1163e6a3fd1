// Picking (see pick.h). Everything is measured in device pixels, where the
// renderer draws, so the proximity means the same on every part of a picture.
#include "pick.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "attrs.h"
#include "painter.h"
#include "place.h"

namespace qd {
namespace {

constexpr int kMaxDepth = 256;  // includes that loop stop here
constexpr double kFar = std::numeric_limits<double>::infinity();

// A rectangle of the device, edges included.
struct Box {
  double l, t, r, b;
  bool Has(double x, double y) const { return x >= l && x <= r && y >= t && y <= b; }
  Box Meet(const Box& o) const {
    return {std::max(l, o.l), std::max(t, o.t), std::min(r, o.r), std::min(b, o.b)};
  }
};

bool Takes(uint8_t sel, uint8_t vis, char action) {
  bool down = sel == kVOn || sel == kVOnBang || sel == kVBoth || sel == kVBothBang;
  bool up = sel == kVUp || sel == kVUpBang || sel == kVBoth || sel == kVBothBang;
  if (!(action == 'v' ? down : action == '^' ? up : down || up)) return false;
  bool bang = sel == kVOnBang || sel == kVUpBang || sel == kVBothBang;
  return bang || (vis != kVOff && vis != kVOffBang);
}

double Dist(PointF a, double x, double y) { return std::hypot(a.x - x, a.y - y); }

// Distance from (x, y) to the segment a-b, and where along it the foot lies.
double SegmentDistance(PointF a, PointF b, double x, double y, double* along) {
  double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  *along = t;
  return std::hypot(a.x + t * dx - x, a.y + t * dy - y);
}

// Even-odd rule, as faces fill.
bool Inside(const PointF* p, size_t n, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    if ((p[i].y > y) != (p[j].y > y) &&
        x < (p[j].x - p[i].x) * (y - p[i].y) / (static_cast<double>(p[j].y) - p[i].y) + p[i].x)
      in = !in;
  }
  return in;
}

// How near an outline (closed or open) passes: the distance, the point nearest
// the pick among the two ends of the nearest edge, and those ends.
struct Near {
  double d = kFar;
  int vertex = 0, from = -1, to = -1;
};
Near Outline(const PointF* p, size_t n, bool closed, double x, double y) {
  Near best;
  if (n == 1) {
    best.d = Dist(p[0], x, y);
    return best;
  }
  size_t edges = closed ? n : n - 1;
  for (size_t i = 0; i < edges; ++i) {
    size_t j = (i + 1) % n;
    double t;
    double d = SegmentDistance(p[i], p[j], x, y, &t);
    if (d < best.d) {
      best.d = d;
      best.from = static_cast<int>(i), best.to = static_cast<int>(j);
      best.vertex = t <= 0.5 ? best.from : best.to;
    }
  }
  return best;
}

class Picker {
 public:
  Picker(const PickRequest& rq, bool area) : rq_(rq), area_(area) {}

  // The pick in the start segment's local window: a point (x, y) or a rectangle.
  std::vector<PickHit> Run(double x1, double x2, double y1, double y2) {
    want_[0] = x1, want_[1] = x2, want_[2] = y1, want_[3] = y2;
    const DeviceView& v = rq_.view;
    Place outer;
    outer.left = v.left, outer.top = v.top, outer.right = v.right, outer.bottom = v.bottom;
    outer.clip = PixelsOf(v.left, v.top, v.right, v.bottom);
    outerH_ = v.bottom - v.top;
    if (!(outerH_ > 0) || !(v.right > v.left)) return {};
    Visit(rq_.display, NetOf(rq_.display), outer, {v.left, v.top, v.right, v.bottom}, false, true, 0);
    // Front-most: in a scene with hidden surfaces the nearer to the camera,
    // else the one drawn later.
    auto front = [](const PickHit& a, const PickHit& b) {
      if (a.hidden && b.hidden && a.depth != b.depth) return a.depth < b.depth;
      return a.order > b.order;
    };
    if (area_)
      std::sort(hits_.begin(), hits_.end(), front);
    else
      std::stable_sort(hits_.begin(), hits_.end(), [&front](const PickHit& a, const PickHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : front(a, b);
      });
    return std::move(hits_);
  }

 private:
  // Sets the pick in pixels from the start segment's place; false when there
  // is nothing to pick.
  bool Aim(const Place& pl, const Box& box) {
    start_ = pl;
    double w = pl.right - pl.left, h = pl.bottom - pl.top;
    auto px = [&](double x) { return pl.left + (x + 1) / 2 * w; };
    auto py = [&](double y) { return pl.top + (1 - y) / 2 * h; };
    if (!area_) {
      if (std::fabs(want_[0]) > 1 || std::fabs(want_[2]) > 1) return false;
      x_ = px(want_[0]), y_ = py(want_[2]);
      return box.Has(x_, y_);
    }
    double l = std::max(-1.0, want_[0]), r = std::min(1.0, want_[1]);
    double b = std::max(-1.0, want_[2]), t = std::min(1.0, want_[3]);
    if (!(l < r) || !(b < t)) return false;
    area_box_ = Box{px(l), py(t), px(r), py(b)}.Meet(box);
    return area_box_.l < area_box_.r && area_box_.t < area_box_.b;
  }

  void Visit(const Segment* s, const NetState& net, const Place& ownerPlace, const Box& ownerBox,
             bool inside, bool root, int depth) {
    if (depth > kMaxDepth) return;
    Box box = ownerBox;
    Place own;
    const Place* pl = &SegmentPlace(s, net, ownerPlace, root, &own);
    if (const AttrSet* attrs = OwnAttrs(s); root || (attrs && attrs->Has(kWindow)))
      box = ownerBox.Meet({own.left, own.top, own.right, own.bottom});
    if (s == rq_.start && !inside) {
      if (!Aim(*pl, box)) return;
      inside = true;
    }
    if (box.l > box.r || box.t > box.b) return;
    // A point outside the windows that show a segment picks nothing below it.
    if (inside && !area_ && !box.Has(x_, y_)) return;
    bool wasHidden = hidden_;
    hidden_ = hidden_ || HiddenSurfacesOn(net);
    place_ = pl;
    if (inside && pl->mapped && !s->point) Items(s, net, *pl, box);
    for (const Segment* c = FirstChild(s); c; c = c->next) {
      if (c->point) {
        place_ = pl;
        if (inside && pl->mapped && c->hasMarker) PointMarker(c, net, *pl, box);
        continue;
      }
      Visit(c, NetStep(net, c), *pl, box, inside, false, depth + 1);
    }
    if (const Refs* refs = RefsIf(s))
      for (const Segment* inc : refs->includes) Visit(inc, NetStep(net, inc), *pl, box, inside, false, depth + 1);
    hidden_ = wasHidden;
  }

  // A point segment's marker without resolving its whole state: it sets no
  // more than marker attributes, of which only the size matters here.
  void PointMarker(const Segment* c, const NetState& owner, const Place& pl, const Box& box) {
    ++order_;
    if (!Takes(owner.sel[kVMarkers], owner.vis[kVMarkers], rq_.action)) return;
    float size = owner.markerSize;
    if (const AttrSet* a = OwnAttrs(c); a && a->Has(kMarkerSize) && !((owner.lock.attrs >> kMarkerSize) & 1u))
      size = a->markerSize;
    modelling_ = &owner.modelling;
    Marker(c->key - 1, c->key, c->pt.at, size, pl, box);
  }

  void Marker(qd_key key, qd_key owner, const float* at, float size, const Place& pl, const Box& box) {
    PointF c = pl.Map(at);
    if (area_) {
      if (InArea(c, box)) Add(key, owner, 0, {0, -1, -1}, at, c);
      return;
    }
    double radius = size * 0.03 * outerH_ / 2;
    double d = std::max(0.0, Dist(c, x_, y_) - radius);
    if (d <= rq_.proximity) Add(key, owner, d, {0, -1, -1}, at, c);
  }

  // In an area pick: inside the area and the windows that show the item.
  bool InArea(PointF p, const Box& box) const { return area_box_.Has(p.x, p.y) && box.Has(p.x, p.y); }

  void Items(const Segment* s, const NetState& n, const Place& pl, const Box& box) {
    modelling_ = &n.modelling;
    for (const Geometry* g = s->body->firstGeom; g; g = g->next) {
      ++order_;
      size_t count = g->points.size() / 3;
      switch (g->type) {
        case GeomType::Marker:
          if (count >= 1 && Takes(n.sel[kVMarkers], n.vis[kVMarkers], rq_.action))
            Marker(g->key, s->key, g->points.data(), n.markerSize, pl, box);
          break;
        case GeomType::Line:
        case GeomType::Polyline:
          if (count >= 2 && Takes(n.sel[kVLines], n.vis[kVLines], rq_.action)) Shape(*g, s, pl, box, false, false, true);
          break;
        case GeomType::Polygon:
        case GeomType::Mesh:
        case GeomType::Ellipse: {
          bool faces = Takes(n.sel[kVFaces], n.vis[kVFaces], rq_.action);
          bool edges = Takes(n.sel[kVEdges], n.vis[kVEdges], rq_.action);
          if (faces || edges) Shape(*g, s, pl, box, faces, edges, false);
          break;
        }
        case GeomType::Text:
          if (count >= 1 && Takes(n.sel[kVText], n.vis[kVText], rq_.action)) Text(*g, s, n, pl, box);
          break;
        case GeomType::Light: break;
      }
    }
  }

  void Text(const Geometry& g, const Segment* s, const NetState& n, const Place& pl, const Box& box) {
    PointF anchor = pl.Map(g.points.data());
    if (area_) {
      if (InArea(anchor, box)) Add(g.key, s->key, 0, {0, -1, -1}, g.points.data(), anchor);
      return;
    }
    float em = EmPixels(n, pl, outerH_, 1.0f);
    float angle = TextAngle(n, pl);
    float width = StrokeTextWidth(g.text.size(), em), cap = em * 0.7f;
    PointF o = TextOrigin(width, em, angle, anchor, n.alignment[0], n.alignment[1]);
    float cx = std::cos(angle), sx = -std::sin(angle), ux = -std::sin(angle), uy = -std::cos(angle);
    PointF frame[4] = {o, {o.x + cx * width, o.y + sx * width},
                     {o.x + cx * width + ux * cap, o.y + sx * width + uy * cap}, {o.x + ux * cap, o.y + uy * cap}};
    double d = Inside(frame, 4, x_, y_) ? 0 : Outline(frame, 4, true, x_, y_).d;
    if (d <= rq_.proximity) Add(g.key, s->key, d, {0, -1, -1}, g.points.data(), anchor);
  }

  // Lines, polygons, ellipses and meshes: the faces count from inside, the
  // edges (or lines) within the proximity.
  void Shape(const Geometry& g, const Segment* s, const Place& pl, const Box& box, bool faces, bool edges, bool open) {
    size_t count = g.points.size() / 3;
    faceDepth_ = std::numeric_limits<double>::quiet_NaN();
    if (g.type == GeomType::Mesh && (g.rows < 2 || g.columns < 2 || count < static_cast<size_t>(g.rows) * g.columns)) return;
    if ((g.type == GeomType::Polygon && count < 3) || (g.type == GeomType::Ellipse && count < 3)) return;
    pts_.resize(count);
    for (size_t i = 0; i < count; ++i) pts_[i] = pl.Map(&g.points[3 * i]);
    if (area_) {
      for (const PointF& p : pts_)
        if (!InArea(p, box)) return;
      Add(g.key, s->key, 0, {0, -1, -1}, g.points.data(), pts_[0]);
      return;
    }
    Near best;
    if (g.type == GeomType::Mesh) {
      size_t cols = static_cast<size_t>(g.columns);
      for (size_t r = 0; r + 1 < static_cast<size_t>(g.rows); ++r)
        for (size_t c = 0; c + 1 < cols; ++c) {
          const size_t idx[4] = {r * cols + c, r * cols + c + 1, (r + 1) * cols + c + 1, (r + 1) * cols + c};
          PointF q[4];
          for (int k = 0; k < 4; ++k) q[k] = pts_[idx[k]];
          Near n = Outline(q, 4, true, x_, y_);
          if (faces && Inside(q, 4, x_, y_)) {
            n.d = 0;
            if (best.d > 0) faceDepth_ = FaceDepth(g, idx, 4);
          } else if (!edges && !faces) {
            n.d = kFar;
          }
          if (n.d < best.d) {
            best = n;
            best.vertex = static_cast<int>(idx[n.vertex]);
            best.from = static_cast<int>(idx[n.from]), best.to = static_cast<int>(idx[n.to]);
          }
        }
    } else if (g.type == GeomType::Ellipse) {
      PointF c = pts_[0];
      double ax = pts_[1].x - c.x, ay = pts_[1].y - c.y, bx = pts_[2].x - c.x, by = pts_[2].y - c.y;
      double det = ax * by - ay * bx;
      constexpr int kSteps = 64;
      PointF ring[kSteps];
      for (int i = 0; i < kSteps; ++i) {
        double t = 2 * 3.14159265358979323846 * i / kSteps;
        ring[i] = {static_cast<float>(c.x + ax * std::cos(t) + bx * std::sin(t)),
                   static_cast<float>(c.y + ay * std::cos(t) + by * std::sin(t))};
      }
      best.d = Outline(ring, kSteps, true, x_, y_).d;
      if (faces && det != 0) {
        double dx = x_ - c.x, dy = y_ - c.y;
        double u = (dx * by - dy * bx) / det, v = (ax * dy - ay * dx) / det;
        if (u * u + v * v <= 1) best.d = 0;
      }
      best.vertex = 0;
      for (int i = 1; i < 3; ++i)
        if (Dist(pts_[i], x_, y_) < Dist(pts_[best.vertex], x_, y_)) best.vertex = i;
    } else {
      best = Outline(pts_.data(), count, !open, x_, y_);
      if (faces && Inside(pts_.data(), count, x_, y_)) {
        best.d = 0;
        faceDepth_ = FaceDepth(g, nullptr, count);
      }
    }
    if (best.d <= rq_.proximity)
      Add(g.key, s->key, best.d, {best.vertex, best.from, best.to}, &g.points[3 * best.vertex], pts_[best.vertex]);
  }

  // The depth of a face (the points `idx`, or the first `count`) at the pick
  // point: blended from the corners of the fan triangle that holds it.
  double FaceDepth(const Geometry& g, const size_t* idx, size_t count) const {
    auto point = [&](size_t i) { return &g.points[3 * (idx ? idx[i] : i)]; };
    PointF a = place_->Map(point(0));
    for (size_t i = 1; i + 1 < count; ++i) {
      PointF b = place_->Map(point(i)), c = place_->Map(point(i + 1));
      double area = (static_cast<double>(b.x) - a.x) * (c.y - a.y) - (static_cast<double>(c.x) - a.x) * (b.y - a.y);
      if (area == 0) continue;
      double w0 = ((b.x - x_) * (c.y - y_) - (c.x - x_) * (b.y - y_)) / area;
      double w1 = ((c.x - x_) * (a.y - y_) - (a.x - x_) * (c.y - y_)) / area;
      double w2 = 1 - w0 - w1;
      if (w0 < -1e-9 || w1 < -1e-9 || w2 < -1e-9) continue;
      return w0 * place_->Depth(point(0)) + w1 * place_->Depth(point(i)) + w2 * place_->Depth(point(i + 1));
    }
    return place_->Depth(point(0));
  }

  // `at`: the item's point in object coordinates.
  void Add(qd_key key, qd_key owner, double d, std::array<int, 3> offsets, const float* at, PointF pixel) {
    PickHit h;
    h.key = key, h.owner = owner, h.distance = d, h.order = order_;
    double world[3] = {at[0], at[1], at[2]};
    TransformPoint(*modelling_, world, world);
    for (int i = 0; i < 3; ++i) h.offsets[i] = offsets[i], h.world[i] = static_cast<float>(world[i]);
    double w = start_.right - start_.left, ht = start_.bottom - start_.top;
    h.window[0] = static_cast<float>((pixel.x - start_.left) / w * 2 - 1);
    h.window[1] = static_cast<float>(1 - (pixel.y - start_.top) / ht * 2);
    h.hidden = hidden_;
    h.depth = std::isnan(faceDepth_) ? place_->Depth(at) : faceDepth_;
    faceDepth_ = std::numeric_limits<double>::quiet_NaN();
    hits_.push_back(h);
  }

  const PickRequest& rq_;
  bool area_;
  double want_[4] = {};
  double x_ = 0, y_ = 0;
  Box area_box_{0, 0, 0, 0};
  Place start_;
  const Matrix* modelling_ = nullptr;  // of the items being tried
  const Place* place_ = nullptr;       // where they are drawn
  bool hidden_ = false;                // below a segment with hidden surfaces
  double faceDepth_ = std::numeric_limits<double>::quiet_NaN();  // of a face hit from inside
  double outerH_ = 0;
  uint64_t order_ = 0;
  std::vector<PointF> pts_;
  std::vector<PickHit> hits_;
};

}  // namespace

std::vector<PickHit> PickAtPoint(const PickRequest& rq, double x, double y) {
  return Picker(rq, false).Run(x, x, y, y);
}

std::vector<PickHit> PickInArea(const PickRequest& rq, double left, double right, double bottom, double top) {
  return Picker(rq, true).Run(left, right, bottom, top);
}

}  // namespace qd
