// Placing segments on a device (see place.h).
#include "place.h"

#include <algorithm>
#include <cmath>

namespace qd {

// All four edges go through the same rounding, so two windows that share an edge agree on its
// pixel.
IRect PixelsOf(double l, double t, double r, double b) {
  return {FirstCentre(l), FirstCentre(t), FirstCentre(r), FirstCentre(b)};
}

// Builds the rows that take an object point to pixels (mx, my), the divisor w (mw) and the depth
// (md) from the window edges already in `pl`, so those must be set first.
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
  // Cleared first, so each early return below (camera on its target, up along the view, empty
  // field or window) leaves the place marked as not drawable.
  pl->mapped = false;
  if (!norm(dir)) return;
  cross(up, dir, right);  // left-handed: x right, y up, looking along +z
  if (!norm(right)) return;
  cross(dir, right, top);
  double hw = c.field[0] / 2.0, hh = c.field[1] / 2.0;
  double w = pl->right - pl->left, h = pl->bottom - pl->top;
  if (!(hw > 0) || !(hh > 0) || !(w > 0) || !(h > 0)) return;
  if (c.projection != "stretched") {  // keep the field's aspect: widen the short side
    // A 2 by 2 field in a 200 by 100 window has hw = hh = 1; hw becomes 1 * 200 / 100 = 2, and
    // both scales come out at 50 pixels per unit.
    if (w / h > hw / hh) hw = hh * w / h;
    else hh = hw * h / w;
  }
  double sx = w / 2 / hw, sy = h / 2 / hh;
  double cx = (pl->left + pl->right) / 2, cy = (pl->top + pl->bottom) / 2;
  // Starts at the window's centre; the loop then subtracts the scaled target, so the target lands
  // on that centre.
  pl->mx[3] = cx, pl->my[3] = cy;
  for (int i = 0; i < 3; ++i) {
    pl->mx[i] = sx * right[i];
    // Negative because pixel rows grow downwards.
    pl->my[i] = -sy * top[i];
    pl->mx[3] -= pl->mx[i] * c.target[i];
    pl->my[3] -= pl->my[i] * c.target[i];
    pl->mw[i] = 0;
    pl->md[i] = dir[i];
  }
  pl->mw[3] = 1;
  pl->md[3] = -(dir[0] * c.position[0] + dir[1] * c.position[1] + dir[2] * c.position[2]);
  if (c.projection == "perspective") {
    // The field spans the target's plane; a point at distance z in front of
    // the camera is drawn d / z as far from the centre (d: the target's distance).
    double d = 0;
    for (int i = 0; i < 3; ++i) d += (c.target[i] - c.position[i]) * dir[i];
    // These terms make w equal 1 at the target's distance and 0 at the camera.
    pl->mw[3] = 0;
    for (int i = 0; i < 3; ++i) {
      pl->mw[i] = dir[i] / d;
      pl->mw[3] -= dir[i] * c.position[i] / d;
    }
    // numerator = centre . w + scale . (offset from the target)
    for (int i = 0; i < 4; ++i) {
      // The constant centre is swapped for centre times w, so it survives the division. With cx
      // 100, a point 50 pixels off at twice the target's distance gives (200 + 50) / 2 = 125.
      pl->mx[i] += cx * pl->mw[i] - (i == 3 ? cx : 0);
      pl->my[i] += cy * pl->mw[i] - (i == 3 ? cy : 0);
    }
  }
  pl->mapped = true;
}

// Returns true when nothing was cut. `runs` holds the end offset of each piece in `cuts`; a piece
// starts where the one before ended.
bool ClipNear(const Place& pl, const float* v, const size_t* idx, size_t count, bool closed,
              std::vector<NearCut>* cuts, std::vector<size_t>* runs) {
  cuts->clear();
  runs->clear();
  auto w = [&](size_t i) { return pl.W(&v[3 * (idx ? idx[i] : i)]); };
  bool all = true;
  for (size_t i = 0; i < count && all; ++i) all = w(i) >= Place::kNearest;
  if (all) {
    for (size_t i = 0; i < count; ++i) cuts->push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(i), 0});
    runs->push_back(count);
    return true;
  }
  // Called only for ends on opposite sides of the plane, so the divisor is not zero.
  auto crossing = [&](size_t i, size_t j) {
    double wi = w(i), wj = w(j);
    return NearCut{static_cast<uint32_t>(i), static_cast<uint32_t>(j),
                   static_cast<float>((Place::kNearest - wi) / (wj - wi))};
  };
  size_t minimum = closed ? 3 : 2;
  // Pieces too short to draw are taken out of `cuts` again, so the offsets in `runs` stay right.
  auto endRun = [&]() {
    size_t start = runs->empty() ? 0 : runs->back();
    if (cuts->size() - start >= minimum) runs->push_back(cuts->size());
    else cuts->resize(start);
  };
  // An empty outline has already returned above, so count - 1 cannot wrap.
  size_t sides = closed ? count : count - 1;
  // One side at a time: the part of side i-j in front, its start only where
  // it enters (the side before ended at the same point).
  for (size_t i = 0; i < sides; ++i) {
    size_t j = (i + 1) % count;
    bool in = w(i) >= Place::kNearest, next = w(j) >= Place::kNearest;
    if (in) cuts->push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(i), 0});
    if (in && !next) {
      cuts->push_back(crossing(i, j));
      // Only an open line splits here; a polygon stays one run, its exit joined straight to its
      // next entry.
      if (!closed) endRun();
    } else if (!in && next) {
      cuts->push_back(crossing(i, j));
    }
  }
  // The last point of an open line starts no side, so the loop has not added it.
  if (!closed && count > 0 && w(count - 1) >= Place::kNearest)
    cuts->push_back({static_cast<uint32_t>(count - 1), static_cast<uint32_t>(count - 1), 0});
  endRun();
  return false;
}

void CutPoint(const float* v, const size_t* idx, const NearCut& c, float out[3]) {
  const float* a = &v[3 * (idx ? idx[c.a] : c.a)];
  const float* b = &v[3 * (idx ? idx[c.b] : c.b)];
  for (int k = 0; k < 3; ++k) out[k] = a[k] + c.t * (b[k] - a[k]);
}

// The window is left, right, bottom, top in -1..1 of the owner: 0, 1, 0, 1 in a 200 by 100 owner
// gives x 100 to 200, y 0 to 50. Only the clip is cut to the owner, not the edges, so an
// overhanging window keeps its scale.
Place WindowPlace(const Place& owner, const float window[4]) {
  Place own = owner;
  double pw = owner.right - owner.left, ph = owner.bottom - owner.top;
  own.left = owner.left + (window[0] + 1) / 2 * pw;
  own.right = owner.left + (window[1] + 1) / 2 * pw;
  own.top = owner.top + (1 - window[3]) / 2 * ph;
  own.bottom = owner.top + (1 - window[2]) / 2 * ph;
  own.clip = Intersect(owner.clip, PixelsOf(own.left, own.top, own.right, own.bottom));
  return own;
}

// Puts `m` in front of the mapping, with its translation in elements 12 to 14. The result goes
// through `out` because each term needs the old row.
void ApplyModelling(Place* pl, const Matrix& m) {
  for (double* map : {pl->mx, pl->my, pl->mw, pl->md}) {
    double out[4];
    for (int j = 0; j < 3; ++j) out[j] = m[j * 4] * map[0] + m[j * 4 + 1] * map[1] + m[j * 4 + 2] * map[2];
    out[3] = map[3] + m[12] * map[0] + m[13] * map[1] + m[14] * map[2];
    for (int j = 0; j < 4; ++j) map[j] = out[j];
  }
}

// The result refers to either `*own` or `owner`, so both must outlive its use.
const Place& SegmentPlace(const Segment* s, const NetState& net, const Place& owner, bool root, Place* own) {
  const AttrSet* attrs = OwnAttrs(s);
  bool windowed = root || (attrs && attrs->Has(kWindow));
  if (windowed || (attrs && attrs->Has(kCamera))) {
    *own = windowed && !root ? WindowPlace(owner, attrs->window) : owner;
    // This overwrites the owner's rows, so the full net modelling has to be applied again
    // afterwards.
    MapCamera(net.camera, own);
    if (!IsIdentity(net.modelling)) ApplyModelling(own, net.modelling);
    return *own;
  }
  if (attrs && attrs->Has(kModelling) && attrs->modelling) {
    *own = owner;
    // The owner's rows are kept here, so only the segment's own matrix is added.
    ApplyModelling(own, *attrs->modelling);
    return *own;
  }
  return owner;
}

bool HiddenSurfacesOn(const NetState& n) {
  const Opt* o = FindOption(n.heuristics, "hidden surfaces");
  return o && o->form != 1 && NormName(o->value) != "off";
}

// Points scale with `unit`: 12 at unit 1 gives 16 pixels. An unrecognised unit is taken as a
// fraction of the outer window's height.
float EmPixels(const NetState& n, const Place& pl, double outerH, float unit) {
  double size;
  std::string u;
  TextSizeOf(n, &size, &u);
  if (u == "wru") return static_cast<float>(size * (pl.bottom - pl.top));
  if (u == "oru") return static_cast<float>(size * std::hypot(pl.mx[1], pl.my[1]));
  if (u == "points" || u == "pt") return static_cast<float>(size * unit * 96 / 72);
  if (u == "pixels" || u == "px") return static_cast<float>(size);
  return static_cast<float>(size * outerH);
}

float TextAngle(const NetState& n, const Place& pl) {
  const Opt* noRotation = FindOption(n.textFont, "rotation");
  if (noRotation && noRotation->form == 1) return 0;
  double dx = pl.mx[0] * n.textPath[0] + pl.mx[1] * n.textPath[1] + pl.mx[2] * n.textPath[2];
  double dy = pl.my[0] * n.textPath[0] + pl.my[1] * n.textPath[1] + pl.my[2] * n.textPath[2];
  // A path that points straight along the view has no direction on the screen.
  if (dx == 0 && dy == 0) return 0;
  return static_cast<float>(std::atan2(-dy, dx));
}

}  // namespace qd
