// Picking (see pick.h). Everything is measured in device pixels, where the
// renderer draws, so the proximity means the same on every part of a picture;
// a wide line or edge is measured from its drawn side.
#include "pick.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "attrs.h"
#include "lighting.h"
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
    if (!pl.InFront(at)) return;  // not drawn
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
          if (count >= 2 && Takes(n.sel[kVLines], n.vis[kVLines], rq_.action)) {
            halfWidth_ = HalfWidth(n.lineWeight);
            Shape(*g, s, pl, box, false, true);
          }
          break;
        case GeomType::Polygon:
        case GeomType::Mesh:
        case GeomType::Ellipse: {
          bool faces = Takes(n.sel[kVFaces], n.vis[kVFaces], rq_.action);
          bool edges = Takes(n.sel[kVEdges], n.vis[kVEdges], rq_.action);
          halfWidth_ = n.vis[kVEdges] != kVOff ? HalfWidth(n.edgeWeight) : 0;
          if (faces || edges) Shape(*g, s, pl, box, faces, false);
          break;
        }
        case GeomType::Text:
          if (count >= 1 && Takes(n.sel[kVText], n.vis[kVText], rq_.action)) Text(*g, s, n, pl, box);
          break;
        case GeomType::Light: break;
      }
    }
  }

  // Half the width of a line of `weight` as the renderer strokes it (a thin
  // line, up to 1.5 pixels, counts by its middle).
  double HalfWidth(float weight) const {
    double width = std::max(1.0, std::max(0.0f, weight) * std::max(1.0, rq_.view.dpi / 96));
    return width > 1.5 ? width / 2 : 0;
  }

  // The box of a text as the renderer lays it out: the width measured as the
  // device draws it (the built-in font's where the device has no faces), the
  // capital height tall.
  void Text(const Geometry& g, const Segment* s, const NetState& n, const Place& pl, const Box& box) {
    if (!pl.InFront(g.points.data())) return;
    PointF anchor = pl.Map(g.points.data());
    if (area_) {
      if (InArea(anchor, box)) Add(g.key, s->key, 0, {0, -1, -1}, g.points.data(), anchor);
      return;
    }
    TextRun run;
    run.text = g.text;
    run.em = EmPixels(n, pl, outerH_, static_cast<float>(std::max(1.0, rq_.view.dpi / 96)));
    run.face = "arial";
    if (const Opt* o = FindOption(n.textFont, "name"); o && o->form == 2 && !o->value.empty()) run.face = o->value;
    run.angle = TextAngle(n, pl);
    float width = 0;
    if (!rq_.measure || !rq_.measure->TextWidth(run, &width)) width = StrokeTextWidth(g.text.size(), run.em);
    float em = run.em, angle = run.angle, cap = em * kStrokeCap;
    PointF o = TextOrigin(width, em, angle, anchor, n.alignment[0], n.alignment[1]);
    float cx = std::cos(angle), sx = -std::sin(angle), ux = -std::sin(angle), uy = -std::cos(angle);
    PointF frame[4] = {o, {o.x + cx * width, o.y + sx * width},
                     {o.x + cx * width + ux * cap, o.y + sx * width + uy * cap}, {o.x + ux * cap, o.y + uy * cap}};
    double d = Inside(frame, 4, x_, y_) ? 0 : Outline(frame, 4, true, x_, y_).d;
    if (d <= rq_.proximity) Add(g.key, s->key, d, {0, -1, -1}, g.points.data(), anchor);
  }

  // The object point drawn `t` of the way from where object point p is drawn
  // to where q is: under a perspective camera 1 / w, not the point, runs
  // evenly across the picture.
  static void Between(const Place& pl, const float* p, const float* q, double t, float out[3]) {
    double wp = pl.W(p), wq = pl.W(q), den = (1 - t) * wq + t * wp;
    double s = den != 0 ? t * wp / den : t;
    for (int k = 0; k < 3; ++k) out[k] = static_cast<float>(p[k] + s * (q[k] - p[k]));
  }

  // The best candidate of a shape so far: its distance, the numbers of its
  // nearest point and nearest edge's ends, and the object point picked on it.
  struct Candidate {
    double d = kFar;
    int vertex = 0, from = -1, to = -1;
    float at[3] = {0, 0, 0};
  };

  // Tries the polygon or polyline of `count` object points of `v` (numbered by
  // `idx` when given; the offsets name the points by those numbers) as it is
  // drawn, cut at the near plane: its sides within the proximity and, with
  // `face`, its inside at distance 0 (a face's sides pick it even where its
  // edges are not selectable: they are its drawn shape's border).
  void TryOutline(const Place& pl, const float* v, const size_t* idx, size_t count, bool closed, bool face,
                  Candidate* best) {
    ClipNear(pl, v, idx, count, closed, &cuts_, &runs_);
    cutAt_.resize(3 * cuts_.size());
    pts_.resize(cuts_.size());
    for (size_t i = 0; i < cuts_.size(); ++i) {
      CutPoint(v, idx, cuts_[i], &cutAt_[3 * i]);
      pts_[i] = pl.Map(&cutAt_[3 * i]);
    }
    auto number = [&](size_t i) {  // the given point nearest cut i
      const NearCut& c = cuts_[i];
      size_t n = c.t < 0.5f ? c.a : c.b;
      return static_cast<int>(idx ? idx[n] : n);
    };
    size_t from = 0;
    for (size_t end : runs_) {
      size_t n = end - from;
      const PointF* p = &pts_[from];
      if (face && closed && Inside(p, n, x_, y_)) {
        if (best->d > 0) {
          best->d = 0;
          Near e = Outline(p, n, true, x_, y_);
          best->vertex = number(from + e.vertex), best->from = number(from + e.from), best->to = number(from + e.to);
          FacePoint(pl, from, n, best->at);
        }
      } else {
        Near e = Outline(p, n, closed, x_, y_);
        double d = std::max(0.0, e.d - halfWidth_);
        if (d < best->d && e.from >= 0) {
          best->d = d;
          best->vertex = number(from + e.vertex), best->from = number(from + e.from), best->to = number(from + e.to);
          double t;
          SegmentDistance(p[e.from], p[e.to], x_, y_, &t);
          Between(pl, &cutAt_[3 * (from + e.from)], &cutAt_[3 * (from + e.to)], t, best->at);
        }
      }
      from = end;
    }
  }

  // The object point of a face drawn under the pick: blended from the corners
  // of the fan triangle of the run (of cutAt_ and pts_) that holds it, each by
  // its weight over w (so that it is right under a perspective camera too).
  void FacePoint(const Place& pl, size_t from, size_t n, float out[3]) const {
    const float* a = &cutAt_[3 * from];
    for (int k = 0; k < 3; ++k) out[k] = a[k];
    PointF pa = pts_[from];
    for (size_t i = 1; i + 1 < n; ++i) {
      PointF pb = pts_[from + i], pc = pts_[from + i + 1];
      double area = (static_cast<double>(pb.x) - pa.x) * (pc.y - pa.y) - (static_cast<double>(pc.x) - pa.x) * (pb.y - pa.y);
      if (area == 0) continue;
      double l0 = ((pb.x - x_) * (pc.y - y_) - (pc.x - x_) * (pb.y - y_)) / area;
      double l1 = ((pc.x - x_) * (pa.y - y_) - (pa.x - x_) * (pc.y - y_)) / area;
      double l2 = 1 - l0 - l1;
      if (l0 < -1e-9 || l1 < -1e-9 || l2 < -1e-9) continue;
      const float* b = &cutAt_[3 * (from + i)];
      const float* c = &cutAt_[3 * (from + i + 1)];
      double q0 = l0 / pl.W(a), q1 = l1 / pl.W(b), q2 = l2 / pl.W(c), sum = q0 + q1 + q2;
      if (!(sum != 0)) return;
      for (int k = 0; k < 3; ++k) out[k] = static_cast<float>((q0 * a[k] + q1 * b[k] + q2 * c[k]) / sum);
      return;
    }
  }

  // Lines, polygons, ellipses and meshes: the faces count from inside, the
  // edges (or lines) within the proximity.
  void Shape(const Geometry& g, const Segment* s, const Place& pl, const Box& box, bool faces, bool open) {
    size_t count = g.points.size() / 3;
    if (g.type == GeomType::Mesh && !MeshComplete(g)) return;
    if ((g.type == GeomType::Polygon && count < 3) || (g.type == GeomType::Ellipse && count < 3)) return;
    if (area_) {
      // Every point drawn inside the area; a point behind the camera is not drawn.
      pts_.resize(count);
      for (size_t i = 0; i < count; ++i) {
        if (!pl.InFront(&g.points[3 * i])) return;
        pts_[i] = pl.Map(&g.points[3 * i]);
        if (!InArea(pts_[i], box)) return;
      }
      Add(g.key, s->key, 0, {0, -1, -1}, g.points.data(), pts_[0]);
      return;
    }
    Candidate best;
    if (g.type == GeomType::Mesh) {
      size_t quads = static_cast<size_t>(g.rows - 1) * static_cast<size_t>(g.columns - 1), idx[4];
      for (size_t q = 0; q < quads; ++q) {
        MeshQuadIndexes(g, q, idx);
        TryOutline(pl, g.points.data(), idx, 4, true, faces, &best);
      }
    } else if (g.type == GeomType::Ellipse) {
      if (!Ellipse(g, pl, faces, &best)) return;
    } else {
      TryOutline(pl, g.points.data(), nullptr, count, !open, faces && !open, &best);
    }
    if (best.d <= rq_.proximity) {
      PointF pixel = pl.Map(best.at);
      Add(g.key, s->key, best.d, {best.vertex, best.from, best.to}, best.at, pixel);
    }
  }

  // An ellipse (centre and the ends of two axes) as drawn: its ring within the
  // proximity, its inside at distance 0 with its faces; the point picked on
  // it in the plane of its axes. False when its centre is not in front.
  bool Ellipse(const Geometry& g, const Place& pl, bool faces, Candidate* best) {
    const float* v = g.points.data();
    if (!pl.InFront(v)) return false;
    PointF c = pl.Map(v), pa = pl.Map(v + 3), pb = pl.Map(v + 6);
    double ax = pa.x - c.x, ay = pa.y - c.y, bx = pb.x - c.x, by = pb.y - c.y;
    double det = ax * by - ay * bx;
    constexpr int kSteps = 64;
    PointF ring[kSteps];
    for (int i = 0; i < kSteps; ++i) {
      double t = 2 * 3.14159265358979323846 * i / kSteps;
      ring[i] = {static_cast<float>(c.x + ax * std::cos(t) + bx * std::sin(t)),
                 static_cast<float>(c.y + ay * std::cos(t) + by * std::sin(t))};
    }
    Near e = Outline(ring, kSteps, true, x_, y_);
    best->d = std::max(0.0, e.d - halfWidth_);
    double u = 0, w = 0;  // the picked point as c + u (a - c) + w (b - c)
    if (det != 0) {
      double dx = x_ - c.x, dy = y_ - c.y;
      u = (dx * by - dy * bx) / det, w = (ax * dy - ay * dx) / det;
    }
    if (faces && det != 0 && u * u + w * w <= 1) {
      best->d = 0;
    } else if (e.from >= 0) {  // the foot on the ring, taken back onto the circle
      double t;
      SegmentDistance(ring[e.from], ring[e.to], x_, y_, &t);
      double angle = 2 * 3.14159265358979323846 * (e.from + t) / kSteps;
      u = std::cos(angle), w = std::sin(angle);
    }
    for (int k = 0; k < 3; ++k)
      best->at[k] = static_cast<float>(v[k] + u * (v[3 + k] - v[k]) + w * (v[6 + k] - v[k]));
    best->vertex = 0;
    const PointF drawn[3] = {c, pa, pb};
    for (int i = 1; i < 3; ++i)
      if (Dist(drawn[i], x_, y_) < Dist(drawn[best->vertex], x_, y_)) best->vertex = i;
    return true;
  }

  // `at`: the point picked on the item in object coordinates, drawn at `pixel`.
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
    h.depth = place_->Depth(at);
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
  double outerH_ = 0;
  double halfWidth_ = 0;  // of the lines or edges of the item being tried, in pixels
  uint64_t order_ = 0;
  std::vector<PointF> pts_;
  std::vector<NearCut> cuts_;
  std::vector<size_t> runs_;
  std::vector<float> cutAt_;  // the object points of cuts_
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
