// The 2-D renderer's walk of the tree (see render.h).
#include "render.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "attrs.h"
#include "painter.h"
#include "place.h"
#include "shaded.h"

namespace qd {
namespace {

constexpr int kMaxDepth = 256;  // includes that loop stop here
// A scene drawn as a raster image for a device without pixels of its own
// (a printer, a metafile) covers at most this many pixels; a larger one is
// drawn farthest first straight onto the device.
constexpr double kMaxScenePixels = 1 << 26;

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
      : device_(canvas, static_cast<float>(std::max(1.0, canvas.Dpi() / 96))),
        outerH_(bottom - top),
        settings_(settings) {
    outer_.left = left, outer_.top = top, outer_.right = right, outer_.bottom = bottom;
    outer_.clip = Intersect(device, PixelsOf(left, top, right, bottom));
  }

  void Run(const Segment* root) {
    root_ = root;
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
    painter_->canvas().SetClip(r);
  }

  void Window(const NetState& n, const Place& pl) {
    if (n.vis[kVWindows] == kVOff) return;
    Clip(pl.clip);
    PointF box[4] = {{static_cast<float>(pl.left), static_cast<float>(pl.top)},
                     {static_cast<float>(pl.right), static_cast<float>(pl.top)},
                     {static_cast<float>(pl.right), static_cast<float>(pl.bottom)},
                     {static_cast<float>(pl.left), static_cast<float>(pl.bottom)}};
    if (n.windowPattern >= 2) {  // 1 is "clear"
      painter_->canvas().FillPolygon(box, 4, ToRgb(n.colors[kWindows], n.colorMap));
      if (n.windowPattern >= 3) painter_->Hatch(box, 4, n.windowPattern - 1, ToRgb(n.colors[kWindowContrast], n.colorMap));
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
      for (const auto& s : strips) painter_->canvas().FillPolygon(s, 4, frame);
    }
  }

  void Points(const Place& pl, const Geometry& g, size_t count) {
    pts_.resize(count);
    depths_.resize(count);
    for (size_t i = 0; i < count; ++i) {
      pts_[i] = pl.Map(&g.points[3 * i]);
      depths_[i] = static_cast<float>(pl.Depth(&g.points[3 * i]));
    }
  }

  // An outline of pts_: under a z-buffer depth-tested one pixel wide (depths_
  // holds the depths), else stroked with its weight and pattern.
  void Outline(bool closed, float weight, uint8_t pattern, Rgb colour) {
    if (!zlines_ || depths_.size() != pts_.size()) {
      painter_->Stroke(pts_.data(), pts_.size(), closed, weight, pattern, colour);
      return;
    }
    size_t n = pts_.size(), edges = closed ? n : n - 1;
    for (size_t i = 0; i < edges; ++i) {
      size_t j = (i + 1) % n;
      ShadedVertex a{pts_[i].x, pts_[i].y, depths_[i], {}}, b{pts_[j].x, pts_[j].y, depths_[j], {}};
      shaded_->Line(a, b, colour);
    }
  }

  void Face(const NetState& n, bool edgesToo) {
    if (n.vis[kVFaces] != kVOff) {
      Rgb fill = ToRgb(n.colors[kFaces], n.colorMap);
      if (shade_) {
        fill.r = static_cast<uint8_t>(std::lround(fill.r * shade_[0]));
        fill.g = static_cast<uint8_t>(std::lround(fill.g * shade_[1]));
        fill.b = static_cast<uint8_t>(std::lround(fill.b * shade_[2]));
      }
      if (!filled_) painter_->canvas().FillPolygon(pts_.data(), pts_.size(), fill);
      if (n.facePattern >= 2) painter_->Hatch(pts_.data(), pts_.size(), n.facePattern, ToRgb(n.colors[kFaceContrast], n.colorMap));
    }
    if (edgesToo && n.vis[kVEdges] != kVOff) Outline(true, n.edgeWeight, n.edgePattern, ToRgb(n.colors[kEdges], n.colorMap));
  }

  void Text(const NetState& n, const Place& pl, const Geometry& g) {
    if (g.points.size() < 3) return;
    TextRun run;
    run.text = g.text;
    run.em = EmPixels(n, pl, outerH_, painter_->unit());
    run.color = ToRgb(n.colors[kText], n.colorMap);
    run.face = "arial";
    if (const Opt* o = FindOption(n.textFont, "name"); o && o->form == 2 && !o->value.empty()) run.face = o->value;
    run.angle = TextAngle(n, pl);
    painter_->Text(run, pl.Map(g.points.data()), n.alignment[0], n.alignment[1], settings_.strokeFont);
  }

  void Ellipse(const NetState& n, const Place& pl, const Geometry& g) {
    if (g.points.size() < 9) return;
    PointF c = pl.Map(&g.points[0]), a = pl.Map(&g.points[3]), b = pl.Map(&g.points[6]);
    double ax = a.x - c.x, ay = a.y - c.y, bx = b.x - c.x, by = b.y - c.y;
    double r = std::max(std::hypot(ax, ay), std::hypot(bx, by));
    int steps = std::clamp(static_cast<int>(r), 16, 720);
    pts_.resize(steps);
    depths_.clear();
    for (int i = 0; i < steps; ++i) {
      double t = 2 * 3.14159265358979323846 * i / steps, ct = std::cos(t), st = std::sin(t);
      pts_[i] = {static_cast<float>(c.x + ax * ct + bx * st), static_cast<float>(c.y + ay * ct + by * st)};
    }
    Face(n, true);
  }

  static bool MeshOk(const Geometry& g) {
    return g.rows >= 2 && g.columns >= 2 &&
           g.points.size() >= 3 * static_cast<size_t>(g.rows) * static_cast<size_t>(g.columns);
  }
  static void QuadIndexes(const Geometry& g, size_t quad, size_t idx[4]) {
    size_t cols = static_cast<size_t>(g.columns), r = quad / (cols - 1), c = quad % (cols - 1);
    idx[0] = r * cols + c, idx[1] = r * cols + c + 1, idx[2] = (r + 1) * cols + c + 1, idx[3] = (r + 1) * cols + c;
  }

  // One quad of a mesh: its face, its four edges and, unless the edges are
  // "mesh quads only", the diagonal that splits it into the mesh's triangles.
  void MeshQuad(const NetState& n, const Place& pl, const Geometry& g, size_t quad) {
    size_t idx[4];
    QuadIndexes(g, quad, idx);
    pts_.resize(4);
    depths_.resize(4);
    for (int k = 0; k < 4; ++k) {
      pts_[k] = pl.Map(&g.points[3 * idx[k]]);
      depths_[k] = static_cast<float>(pl.Depth(&g.points[3 * idx[k]]));
    }
    Face(n, true);
    if (n.vis[kVEdges] != kVOff && n.vis[kVEdges] != kVMeshQuads) {
      pts_ = {pts_[0], pts_[2]};
      depths_ = {depths_[0], depths_[2]};
      Outline(false, n.edgeWeight, n.edgePattern, ToRgb(n.colors[kEdges], n.colorMap));
    }
  }

  void Mesh(const NetState& n, const Place& pl, const Geometry& g) {
    if (!MeshOk(g)) return;
    size_t quads = static_cast<size_t>(g.rows - 1) * static_cast<size_t>(g.columns - 1);
    for (size_t q = 0; q < quads; ++q) MeshQuad(n, pl, g, q);
  }

  void Marker(const NetState& n, const Place& pl, const float* at) {
    if (n.vis[kVMarkers] == kVOff) return;
    painter_->Marker(pl.Map(at), n.markerSize * 0.03f * static_cast<float>(outerH_), n.marker,
                    ToRgb(n.colors[kMarkers], n.colorMap));
  }

  void Geometries(const Segment* s, const NetState& n, const Place& pl) {
    if (s->point) {
      if (s->hasMarker) Marker(n, pl, s->pt.at);
      return;
    }
    for (const Geometry* g = s->body->firstGeom; g; g = g->next) One(n, pl, *g);
  }

  void One(const NetState& n, const Place& pl, const Geometry& g) {
    switch (g.type) {
      case GeomType::Marker:
        if (g.points.size() >= 3) Marker(n, pl, g.points.data());
        break;
      case GeomType::Line:
      case GeomType::Polyline:
        if (n.vis[kVLines] == kVOff || g.points.size() < 6) break;
        Points(pl, g, g.points.size() / 3);
        Outline(false, n.lineWeight, n.linePattern, ToRgb(n.colors[kLines], n.colorMap));
        break;
      case GeomType::Polygon:
        if (g.points.size() < 9) break;
        Points(pl, g, g.points.size() / 3);
        Face(n, true);
        break;
      case GeomType::Ellipse: Ellipse(n, pl, g); break;
      case GeomType::Mesh: Mesh(n, pl, g); break;
      case GeomType::Text:
        if (n.vis[kVText] != kVOff) Text(n, pl, g);
        break;
      case GeomType::Light: break;
    }
  }

  // ---- Hidden surfaces ----------------------------------------------------------
  // Below a segment whose heuristics say "hidden surfaces", everything is drawn
  // after the walk, farthest first (the mean distance of its points from the
  // camera; a mesh quad by quad), faces shaded by the distant lights met on the
  // way.
  struct Deferred {
    double depth;
    const Segment* point;  // a point segment's marker, else
    const Geometry* g;     // the item (a mesh's quad `quad`)
    size_t quad;
    uint32_t state, place;
  };
  struct Light {
    double dir[3];
    float color[3];
  };

  double MeanDepth(const Place& pl, const float* v, const size_t* idx, size_t count) const {
    double sum = 0;
    for (size_t i = 0; i < count; ++i) sum += pl.Depth(&v[3 * (idx ? idx[i] : i)]);
    return count ? sum / static_cast<double>(count) : 0;
  }

  void Defer(const Segment* s, const NetState& n, const Place& pl) {
    uint32_t state = static_cast<uint32_t>(states_.size()), place = static_cast<uint32_t>(places_.size());
    states_.push_back(n);
    places_.push_back(pl);
    if (s->point) {
      if (s->hasMarker) deferred_.push_back({pl.Depth(s->pt.at), s, nullptr, 0, state, place});
      return;
    }
    for (const Geometry* g = s->body->firstGeom; g; g = g->next) {
      if (g->type == GeomType::Light) {
        continue;  // gathered for the whole picture (Lights)
      } else if (g->type == GeomType::Mesh) {
        if (!MeshOk(*g)) continue;
        size_t quads = static_cast<size_t>(g->rows - 1) * static_cast<size_t>(g->columns - 1), idx[4];
        for (size_t q = 0; q < quads; ++q) {
          QuadIndexes(*g, q, idx);
          deferred_.push_back({MeanDepth(pl, g->points.data(), idx, 4), nullptr, g, q, state, place});
        }
      } else {
        size_t count = g->type == GeomType::Text ? std::min<size_t>(1, g->points.size() / 3) : g->points.size() / 3;
        deferred_.push_back({MeanDepth(pl, g->points.data(), nullptr, count), nullptr, g, 0, state, place});
      }
    }
  }

  // The distant lights in scope: every light of the picture that is switched
  // on ("lights=off" on its segment switches it off), in world coordinates and
  // in its colour. Gathered once, when the first scene with hidden surfaces ends.
  void Lights() {
    if (lightsFound_) return;
    lightsFound_ = true;
    std::vector<const Segment*> stack{root_};
    std::unordered_set<const Segment*> seen;  // a segment included twice, or in a loop, counts once
    while (!stack.empty()) {
      const Segment* s = stack.back();
      stack.pop_back();
      if (!seen.insert(s).second) continue;
      for (const Geometry* g = s->body->firstGeom; g; g = g->next)
        if (g->type == GeomType::Light) {
          AddLights(s);
          break;
        }
      for (const Segment* c = FirstChild(s); c; c = c->next)
        if (!c->point) stack.push_back(c);
      if (const Refs* refs = RefsIf(s))
        for (const Segment* inc : refs->includes) stack.push_back(inc);
    }
  }

  void AddLights(const Segment* s) {
    NetState n = NetOf(s);
    if (n.vis[kVLightFaces] == kVOff && n.vis[kVLightEdges] == kVOff && n.vis[kVLightMarkers] == kVOff) return;
    for (const Geometry* g = s->body->firstGeom; g; g = g->next) {
      if (g->type != GeomType::Light || g->points.size() < 3) continue;
      Light l;
      double v[3] = {g->points[0], g->points[1], g->points[2]}, origin[3] = {0, 0, 0}, o[3];
      TransformPoint(n.modelling, v, l.dir);
      TransformPoint(n.modelling, origin, o);
      double len = 0;
      for (int i = 0; i < 3; ++i) l.dir[i] -= o[i], len += l.dir[i] * l.dir[i];
      if (!(len > 0)) continue;
      for (double& d : l.dir) d /= std::sqrt(len);
      ColorRGB(n.colors[kLights], n.colorMap, l.color);
      lights_.push_back(l);
    }
  }

  // The light scaling s when the faces of state `n` are lit: lights in scope,
  // their lighting on, s > 0.
  bool Lit(const NetState& n, double* s) const {
    if (lights_.empty() || n.vis[kVLightFaces] == kVOff) return false;
    *s = 0;
    if (const Opt* o = FindOption(n.driver, "light scaling"); o && o->form == 2) *s = std::strtod(o->value.c_str(), nullptr);
    return *s > 0;
  }

  // The light on a face of unit normal `nv`, per channel:
  // min(1, (0.1625 + sum of c |n . l|) / (s / 2)).
  void Intensity(const double nv[3], double s, float out[3]) const {
    double sum[3] = {0.1625, 0.1625, 0.1625};
    for (const Light& l : lights_) {
      double cosine = std::fabs(nv[0] * l.dir[0] + nv[1] * l.dir[1] + nv[2] * l.dir[2]);
      for (int c = 0; c < 3; ++c) sum[c] += l.color[c] * cosine;
    }
    for (int c = 0; c < 3; ++c) out[c] = static_cast<float>(std::min(1.0, sum[c] / (s / 2)));
  }

  // The unit normal of the polygon of world points `w` (Newell's method).
  static bool Normal(const double* w, size_t count, double out[3]) {
    double nx = 0, ny = 0, nz = 0;
    for (size_t i = 0; i < count; ++i) {
      const double* a = &w[3 * i];
      const double* b = &w[3 * ((i + 1) % count)];
      nx += (a[1] - b[1]) * (a[2] + b[2]);
      ny += (a[2] - b[2]) * (a[0] + b[0]);
      nz += (a[0] - b[0]) * (a[1] + b[1]);
    }
    double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(len > 0)) return false;
    out[0] = nx / len, out[1] = ny / len, out[2] = nz / len;
    return true;
  }

  // The world points of a polygon, or of a mesh's quad.
  static void WorldPoints(const NetState& n, const Geometry& g, const size_t* idx, size_t count, std::vector<double>* w) {
    w->resize(3 * count);
    for (size_t i = 0; i < count; ++i) {
      const float* v = &g.points[3 * (idx ? idx[i] : i)];
      double p[3] = {v[0], v[1], v[2]};
      TransformPoint(n.modelling, p, &(*w)[3 * i]);
    }
  }

  // The normals of a mesh's vertices, each the mean of the normals of the quads
  // around it (quads of one mesh turn the same way), worked out once a scene.
  const std::vector<double>& VertexNormals(const NetState& n, const Geometry& g) {
    auto [it, added] = normals_.try_emplace(&g);
    std::vector<double>& out = it->second;
    if (!added) return out;
    size_t cols = static_cast<size_t>(g.columns), rows = static_cast<size_t>(g.rows);
    out.assign(3 * rows * cols, 0.0);
    size_t idx[4];
    double nv[3];
    for (size_t q = 0; q < (rows - 1) * (cols - 1); ++q) {
      QuadIndexes(g, q, idx);
      WorldPoints(n, g, idx, 4, &world_);
      if (!Normal(world_.data(), 4, nv)) continue;
      for (size_t v : idx)
        for (int k = 0; k < 3; ++k) out[3 * v + k] += nv[k];
    }
    for (size_t v = 0; v < rows * cols; ++v) {
      double* p = &out[3 * v];
      double len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      if (len > 0) for (int k = 0; k < 3; ++k) p[k] /= len;
    }
    return out;
  }

  enum class Interpolation { Flat, Gouraud, Phong };
  static Interpolation InterpolationOf(const NetState& n) {
    const Opt* o = FindOption(n.rendering, "lighting interpolation");
    if (!o || o->form != 2) return Interpolation::Flat;
    std::string v = NormName(o->value);
    if (v.find("phong") != std::string::npos) return Interpolation::Phong;
    if (v.find("gouraud") != std::string::npos) return Interpolation::Gouraud;
    return Interpolation::Flat;
  }

  // A face (polygon or mesh quad) filled pixel by pixel: flat, or with the
  // light worked out at the corners and blended (Gouraud), or worked out at
  // every pixel from the blended normal (Phong); depth-tested under a z-buffer.
  void ShadedFace(const NetState& n, const Place& pl, const Geometry& g, size_t quad) {
    size_t idx[4], count = g.type == GeomType::Mesh ? 4 : g.points.size() / 3;
    bool mesh = g.type == GeomType::Mesh;
    if (mesh) QuadIndexes(g, quad, idx);
    WorldPoints(n, g, mesh ? idx : nullptr, count, &world_);
    Rgb base = ToRgb(n.colors[kFaces], n.colorMap);
    double s = 0, faceNormal[3] = {0, 0, 1};
    bool lit = Lit(n, &s) && Normal(world_.data(), count, faceNormal);
    Interpolation mode = lit ? InterpolationOf(n) : Interpolation::Flat;
    float flat[3] = {1, 1, 1};
    if (lit) Intensity(faceNormal, s, flat);
    corners_.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const float* v = &g.points[3 * (mesh ? idx[i] : i)];
      ShadedVertex& sv = corners_[i];
      PointF p = pl.Map(v);
      sv.x = p.x, sv.y = p.y, sv.depth = static_cast<float>(pl.Depth(v));
      double nv[3] = {faceNormal[0], faceNormal[1], faceNormal[2]};
      if (mesh && mode != Interpolation::Flat) {
        const double* vn = &VertexNormals(n, g)[3 * idx[i]];
        if (vn[0] != 0 || vn[1] != 0 || vn[2] != 0) nv[0] = vn[0], nv[1] = vn[1], nv[2] = vn[2];
        if (nv[0] * faceNormal[0] + nv[1] * faceNormal[1] + nv[2] * faceNormal[2] < 0) for (double& x : nv) x = -x;
      }
      if (mode == Interpolation::Phong) {
        for (int k = 0; k < 3; ++k) sv.value[k] = static_cast<float>(nv[k]);
      } else if (mode == Interpolation::Gouraud) {
        Intensity(nv, s, sv.value);
      } else {
        for (int k = 0; k < 3; ++k) sv.value[k] = flat[k];
      }
    }
    auto scale = [base](const float i[3]) {
      return Rgb{static_cast<uint8_t>(std::lround(base.r * std::clamp(i[0], 0.0f, 1.0f))),
                 static_cast<uint8_t>(std::lround(base.g * std::clamp(i[1], 0.0f, 1.0f))),
                 static_cast<uint8_t>(std::lround(base.b * std::clamp(i[2], 0.0f, 1.0f)))};
    };
    ShadedFill::Colour colour;
    if (mode == Interpolation::Phong) {
      colour = [this, s, &scale](const float v[3]) {
        double nv[3] = {v[0], v[1], v[2]}, len = std::sqrt(nv[0] * nv[0] + nv[1] * nv[1] + nv[2] * nv[2]);
        if (len > 0) for (double& x : nv) x /= len;
        float i[3];
        Intensity(nv, s, i);
        return scale(i);
      };
    } else {
      colour = scale;
    }
    float offset = 0;
    if (const Opt* o = FindOption(n.rendering, "face displacement"); o && o->form == 2)
      offset = static_cast<float>(std::strtod(o->value.c_str(), nullptr) * depthUnit_);
    for (size_t i = 1; i + 1 < count; ++i) {
      const ShadedVertex tri[3] = {corners_[0], corners_[i], corners_[i + 1]};
      shaded_->Triangle(tri, colour, offset);
    }
  }

  void Flush(bool zbuffer, const IRect& area) {
    std::stable_sort(deferred_.begin(), deferred_.end(),
                     [](const Deferred& a, const Deferred& b) { return a.depth > b.depth; });
    Lights();
    Raster* raster = painter_->canvas().Pixels();
    // A device without pixels of its own gets the scene as a raster image: the
    // scene is drawn into one covering the pixels of `area`, then the pixels
    // drawn there are placed on the device.
    std::vector<uint32_t> image;
    std::optional<Raster> own;
    std::optional<RasterCanvas> ownCanvas;
    std::optional<Painter> ownPainter;
    int w = area.right - area.left, h = area.bottom - area.top;
    if (!raster && w > 0 && h > 0 && static_cast<double>(w) * h <= kMaxScenePixels) {
      image.assign(static_cast<size_t>(w) * h, 0);
      own.emplace(image.data(), w, h, true);
      ownCanvas.emplace(*own);
      ownPainter.emplace(*ownCanvas, device_.unit());
      painter_ = &*ownPainter;
      clipSet_ = false;
      for (Place& p : places_) {  // into the image's pixels
        for (int i = 0; i < 4; ++i) p.mx[i] -= area.left * p.mw[i], p.my[i] -= area.top * p.mw[i];
        p.left -= area.left, p.right -= area.left, p.top -= area.top, p.bottom -= area.top;
        p.clip = Intersect(IRect{p.clip.left - area.left, p.clip.top - area.top, p.clip.right - area.left,
                                 p.clip.bottom - area.top},
                           IRect{0, 0, w, h});
      }
      raster = &*own;
    }
    std::optional<ShadedFill> fill;
    if (raster) {
      fill.emplace(*raster);
      fill->Begin(zbuffer);
      shaded_ = &*fill;
      zlines_ = zbuffer;
    }
    // The z-buffer's unit (of face displacement): 1 / 65536 of the spread of
    // the items' mean depths in the scene.
    depthUnit_ = deferred_.empty() ? 0 : (deferred_.front().depth - deferred_.back().depth) / 65536;
    float shade[3];
    for (const Deferred& d : deferred_) {
      const NetState& n = states_[d.state];
      const Place& pl = places_[d.place];
      Clip(pl.clip);
      if (d.point) {
        Marker(n, pl, d.point->pt.at);
        continue;
      }
      const Geometry& g = *d.g;
      bool face = g.type == GeomType::Polygon || g.type == GeomType::Mesh;
      shade_ = nullptr;
      if (face && raster) {
        if (n.vis[kVFaces] != kVOff) ShadedFace(n, pl, g, d.quad);
        filled_ = true;
      } else if (face) {  // no raster: flat light, farthest first
        size_t idx[4], count = g.type == GeomType::Mesh ? 4 : g.points.size() / 3;
        if (g.type == GeomType::Mesh) QuadIndexes(g, d.quad, idx);
        WorldPoints(n, g, g.type == GeomType::Mesh ? idx : nullptr, count, &world_);
        double s, nv[3];
        if (Lit(n, &s) && Normal(world_.data(), count, nv)) {
          Intensity(nv, s, shade);
          shade_ = shade;
        }
      }
      if (g.type == GeomType::Mesh) MeshQuad(n, pl, g, d.quad);
      else One(n, pl, g);
      shade_ = nullptr;
      filled_ = false;
    }
    shaded_ = nullptr;
    zlines_ = false;
    if (own) {
      painter_ = &device_;
      clipSet_ = false;
      Clip(area);
      device_.canvas().Image(area, image.data(), w);
    }
    normals_.clear();
    deferred_.clear();
    states_.clear();
    places_.clear();
  }

  // The z-buffer algorithms (and the default); "painters" and "z-sort only" sort alone.
  static bool ZBuffer(const NetState& n) {
    const Opt* o = FindOption(n.rendering, "hsr algorithm");
    if (!o || o->form != 2) return true;
    std::string v = NormName(o->value);
    return v != "painters" && v != "z-sort only";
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
    bool starts = !deferring_ && HiddenSurfacesOn(net);
    if (starts) deferring_ = true;
    if (pl->mapped && (s->point ? s->hasMarker : s->body->firstGeom != nullptr)) {
      if (deferring_) {
        Defer(s, net, *pl);
      } else {
        Clip(pl->clip);
        Geometries(s, net, *pl);
      }
    }
    for (const Segment* c = FirstChild(s); c; c = c->next) Draw(c, NetStep(net, c), *pl, false, depth + 1);
    if (const Refs* refs = RefsIf(s))
      for (const Segment* inc : refs->includes) Draw(inc, NetStep(net, inc), *pl, false, depth + 1);
    if (starts) {
      Flush(ZBuffer(net), pl->clip);
      deferring_ = false;
    }
  }

  Painter device_;              // draws on the device
  Painter* painter_ = &device_;  // draws now: the device, or the raster of a scene
  double outerH_;
  RenderSettings settings_;
  Place outer_;
  IRect clip_{0, 0, 0, 0};
  bool clipSet_ = false;
  std::vector<PointF> pts_;
  const float* shade_ = nullptr;  // the light on the face being drawn (per channel)
  bool filled_ = false;           // the face being drawn is filled already, pixel by pixel
  ShadedFill* shaded_ = nullptr;  // while hidden surfaces are drawn into a raster
  std::vector<ShadedVertex> corners_;
  std::vector<float> depths_;  // of pts_, where they come from points with a depth
  bool zlines_ = false;        // lines and edges are depth-tested
  double depthUnit_ = 0;
  std::vector<double> world_;
  std::unordered_map<const Geometry*, std::vector<double>> normals_;
  bool deferring_ = false;
  std::vector<Deferred> deferred_;
  std::vector<NetState> states_;
  std::vector<Place> places_;
  std::vector<Light> lights_;
  bool lightsFound_ = false;
  const Segment* root_ = nullptr;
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
