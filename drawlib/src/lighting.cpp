// Distant lights (see lighting.h).
#include "lighting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_set>

namespace qd {

// Finds the lights of a picture once and turns them into intensities for the faces and edges of a
// scene. Gather walks the segments and hands those holding lights to Add, which stores unit world
// directions and colours. Lit then tells whether a state is lit and yields the scaling that
// Intensity divides by, so it comes first. Normals come from PolygonNormal or, for meshes, from
// VertexNormals, which keeps them until the scene ends.
Interpolation InterpolationOf(const NetState& n, bool edges) {
  const Opt* o = FindOption(n.rendering, "lighting interpolation");
  if (!o || o->form != 2) return Interpolation::Flat;
  std::string v = o->value;
  // A parenthesised value is a list of sub-options; without a usable one for the asked kind the
  // result is Flat, while a plain value serves faces and edges alike.
  if (v.size() >= 2 && v.front() == '(' && v.back() == ')') {
    OptList subs;
    if (!ParseOptions(v.substr(1, v.size() - 2), &subs)) return Interpolation::Flat;
    const Opt* sub = FindOption(subs, edges ? "edges" : "faces");
    if (!sub || sub->form != 2) return Interpolation::Flat;
    v = sub->value;
  }
  v = NormName(v);
  if (v == "phong") return Interpolation::Phong;
  if (v == "gouraud") return Interpolation::Gouraud;
  return Interpolation::Flat;
}

// Each sum is twice the area projected along one axis. The square (0,0), (1,0), (1,1), (0,1) in
// the xy plane gives nz = 2, hence the normal (0, 0, 1).
bool PolygonNormal(const double* w, size_t count, double out[3]) {
  double nx = 0, ny = 0, nz = 0;
  for (size_t i = 0; i < count; ++i) {
    const double* a = &w[3 * i];
    const double* b = &w[3 * ((i + 1) % count)];
    nx += (a[1] - b[1]) * (a[2] + b[2]);
    ny += (a[2] - b[2]) * (a[0] + b[0]);
    nz += (a[0] - b[0]) * (a[1] + b[1]);
  }
  double len = std::sqrt(nx * nx + ny * ny + nz * nz);
  // Negated so that a NaN length is refused as well as a zero one.
  if (!(len > 0)) return false;
  out[0] = nx / len, out[1] = ny / len, out[2] = nz / len;
  return true;
}

// With 4 columns a row has 3 quads, so quad 4 is r = 1, c = 1 and its corners are 5, 6, 10, 9.
void MeshQuadIndexes(const Geometry& g, size_t quad, size_t idx[4]) {
  size_t cols = static_cast<size_t>(g.columns), r = quad / (cols - 1), c = quad % (cols - 1);
  idx[0] = r * cols + c, idx[1] = r * cols + c + 1, idx[2] = (r + 1) * cols + c + 1, idx[3] = (r + 1) * cols + c;
}

bool MeshComplete(const Geometry& g) {
  return g.rows >= 2 && g.columns >= 2 &&
         g.points.size() >= 3 * static_cast<size_t>(g.rows) * static_cast<size_t>(g.columns);
}

void Lighting::Gather(const Segment* root) {
  if (gathered_) return;
  gathered_ = true;
  std::vector<const Segment*> stack{root};
  std::unordered_set<const Segment*> seen;  // a segment included twice, or in a loop, counts once
  while (!stack.empty()) {
    const Segment* s = stack.back();
    stack.pop_back();
    if (!seen.insert(s).second) continue;
    for (const Geometry* g = s->body->firstGeom; g; g = g->next)
      if (g->type == GeomType::Light) {
        // Add takes all the lights of the segment, so one call is enough.
        Add(s);
        break;
      }
    for (const Segment* c = FirstChild(s); c; c = c->next)
      if (!c->point) stack.push_back(c);
    if (const Refs* refs = RefsIf(s))
      for (const Segment* inc : refs->includes) stack.push_back(inc);
  }
}

// The lights of segment `s` that are switched on ("lights=off" on its segment
// switches them off), in world coordinates and in their colour.
void Lighting::Add(const Segment* s) {
  NetState n = NetOf(s);
  // The segment is skipped only when all three kinds are off; Lit tests faces or edges separately
  // on the receiving state.
  if (n.vis[kVLightFaces] == kVOff && n.vis[kVLightEdges] == kVOff && n.vis[kVLightMarkers] == kVOff) return;
  for (const Geometry* g = s->body->firstGeom; g; g = g->next) {
    if (g->type != GeomType::Light || g->points.size() < 3) continue;
    Light l;
    double v[3] = {g->points[0], g->points[1], g->points[2]}, origin[3] = {0, 0, 0}, o[3];
    TransformPoint(n.modelling, v, l.dir);
    TransformPoint(n.modelling, origin, o);
    double len = 0;
    // Subtracting the transformed origin removes the translation, leaving a pure direction.
    for (int i = 0; i < 3; ++i) l.dir[i] -= o[i], len += l.dir[i] * l.dir[i];
    if (!(len > 0)) continue;
    for (double& d : l.dir) d /= std::sqrt(len);
    ColorRGB(n.colors[kLights], n.colorMap, l.color);
    lights_.push_back(l);
  }
}

bool Lighting::Lit(const NetState& n, bool edges, double* s) const {
  if (lights_.empty() || n.vis[edges ? kVLightEdges : kVLightFaces] == kVOff) return false;
  *s = 0;
  // Text that is not a number reads as 0, which leaves the state unlit.
  if (const Opt* o = FindOption(n.driver, "light scaling"); o && o->form == 2) *s = std::strtod(o->value.c_str(), nullptr);
  return *s > 0;
}

void Lighting::Intensity(const double nv[3], double s, float out[3]) const {
  double sum[3] = {0.1625, 0.1625, 0.1625};
  for (const Light& l : lights_) {
    // The absolute value lights both sides of a face equally, so the normal's sign does not
    // matter.
    double cosine = std::fabs(nv[0] * l.dir[0] + nv[1] * l.dir[1] + nv[2] * l.dir[2]);
    for (int c = 0; c < 3; ++c) sum[c] += l.color[c] * cosine;
  }
  // One white light head-on sums to 1.1625: s = 4 gives 0.58, s = 2 is capped at 1.
  for (int c = 0; c < 3; ++c) out[c] = static_cast<float>(std::min(1.0, sum[c] / (s / 2)));
}

void Lighting::WorldPoints(const NetState& n, const Geometry& g, const size_t* idx, size_t count,
                           std::vector<double>* w) {
  w->resize(3 * count);
  for (size_t i = 0; i < count; ++i) {
    const float* v = &g.points[3 * (idx ? idx[i] : i)];
    double p[3] = {v[0], v[1], v[2]};
    TransformPoint(n.modelling, p, &(*w)[3 * i]);
  }
}

const std::vector<double>& Lighting::VertexNormals(const NetState& n, const Geometry& g) {
  // A mesh already in the map returns its stored normals, whatever `n` is passed.
  auto [it, added] = normals_.try_emplace(&g);
  std::vector<double>& out = it->second;
  if (!added) return out;
  size_t cols = static_cast<size_t>(g.columns), rows = static_cast<size_t>(g.rows);
  out.assign(3 * rows * cols, 0.0);
  size_t idx[4];
  double nv[3];
  // Needs a mesh that passes MeshComplete: with 0 rows the unsigned subtraction would wrap.
  for (size_t q = 0; q < (rows - 1) * (cols - 1); ++q) {
    MeshQuadIndexes(g, q, idx);
    WorldPoints(n, g, idx, 4, &world_);
    if (!PolygonNormal(world_.data(), 4, nv)) continue;
    // Unit normals are added, so a small quad weighs as much as a large one.
    for (size_t v : idx)
      for (int k = 0; k < 3; ++k) out[3 * v + k] += nv[k];
  }
  for (size_t v = 0; v < rows * cols; ++v) {
    double* p = &out[3 * v];
    double len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    // A vertex with no usable quad around it keeps a zero normal.
    if (len > 0) for (int k = 0; k < 3; ++k) p[k] /= len;
  }
  return out;
}

}  // namespace qd
