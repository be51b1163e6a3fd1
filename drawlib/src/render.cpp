// The 2-D renderer's walk of the tree (see render.h).
#include "render.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <functional>

#include "attrs.h"
#include "painter.h"
#include "place.h"
#include "lighting.h"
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

  // Maps the `count` points of `v` (numbered by `idx` when given) to pts_ and
  // depths_, cut at a perspective camera's near plane; runs_ holds where each
  // run of them ends. With `lit`, edgeValues_ follows from cornerValues_.
  void Points(const Place& pl, const float* v, const size_t* idx, size_t count, bool closed) {
    ClipNear(pl, v, idx, count, closed, &cuts_, &runs_);
    pts_.resize(cuts_.size());
    depths_.resize(cuts_.size());
    bool lit = cornerValues_.size() == 3 * count;
    edgeValues_.resize(lit ? 3 * cuts_.size() : 0);
    float p[3];
    for (size_t i = 0; i < cuts_.size(); ++i) {
      const NearCut& c = cuts_[i];
      CutPoint(v, idx, c, p);
      pts_[i] = pl.Map(p);
      depths_[i] = static_cast<float>(pl.Depth(p));
      if (lit)
        for (int k = 0; k < 3; ++k)
          edgeValues_[3 * i + k] = cornerValues_[3 * c.a + k] + c.t * (cornerValues_[3 * c.b + k] - cornerValues_[3 * c.a + k]);
    }
  }

  // The colour of a lit edge at t along the side being drawn: its colour by
  // the blended light (Gouraud), or by the light on the blended normal (Phong).
  Rgb EdgeShade(float t) const {
    const float* a = &edgeValues_[3 * sideA_];
    const float* b = &edgeValues_[3 * sideB_];
    float in[3];
    if (edgeMode_ == Interpolation::Phong) {
      double nv[3], len = 0;
      for (int k = 0; k < 3; ++k) nv[k] = a[k] + t * (b[k] - a[k]), len += nv[k] * nv[k];
      if (len > 0) for (double& x : nv) x /= std::sqrt(len);
      lighting_.Intensity(nv, edgeScaling_, in);
    } else {
      for (int k = 0; k < 3; ++k) in[k] = a[k] + t * (b[k] - a[k]);
    }
    return Scaled(edgeBase_, in);
  }

  static Rgb Scaled(Rgb c, const float i[3]) {
    auto one = [](uint8_t v, float f) { return static_cast<uint8_t>(std::lround(v * std::clamp(f, 0.0f, 1.0f))); };
    return {one(c.r, i[0]), one(c.g, i[1]), one(c.b, i[2])};
  }

  // Every run of pts_ as an outline, stroked with its weight and pattern; in a
  // scene drawn into a raster each side depth-tested from the depths of its
  // ends (under a z-buffer) and lit along its length (a lit edge).
  void Outlines(bool closed, float weight, uint8_t pattern, Rgb colour) {
    bool depth = sceneDepths_ && depths_.size() == pts_.size();
    bool varying = edgeMode_ != Interpolation::Flat && edgeValues_.size() == 3 * pts_.size();
    size_t from = 0;
    for (size_t end : runs_) {
      size_t n = end - from;
      if (!sceneRaster_ || (!depth && !varying)) {
        painter_->Stroke(&pts_[from], n, closed, weight, pattern, colour);
        from = end;
        continue;
      }
      gate_ = PixelGate{};
      gate_.depth = depth ? sceneDepths_ : nullptr;
      gate_.colour = varying ? &edgeShade_ : nullptr;
      edgeBase_ = colour;
      sideFrom_ = from, sideCount_ = n;
      sceneRaster_->SetGate(&gate_);
      painter_->Stroke(&pts_[from], n, closed, weight, pattern, colour, &side_);
      sceneRaster_->SetGate(nullptr);
      from = end;
    }
  }

  // Starts side i of the outline being stroked.
  void Side(size_t i) {
    sideA_ = sideFrom_ + i, sideB_ = sideFrom_ + (i + 1) % sideCount_;
    gate_.Along(pts_[sideA_], pts_[sideB_]);
    if (gate_.depth) gate_.depthA = depths_[sideA_], gate_.depthB = depths_[sideB_];
  }

  // In a scene under a z-buffer, what follows is depth-tested at one depth (a
  // marker, a text, an ellipse at its point); false when it is not in front.
  bool AtDepth(const Place& pl, const float* v) {
    if (!pl.InFront(v)) return false;
    if (!sceneRaster_ || !sceneDepths_) return true;
    gate_ = PixelGate{};
    gate_.depth = sceneDepths_;
    gate_.depthA = gate_.depthB = static_cast<float>(pl.Depth(v));
    sceneRaster_->SetGate(&gate_);
    return true;
  }
  // Something nearer than `depth` is drawn at the pixel of `p` (inside the clip).
  bool HiddenAt(PointF p, float depth) const {
    int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    const IRect& c = sceneRaster_->Clip();
    if (x < c.left || x >= c.right || y < c.top || y >= c.bottom) return false;
    return sceneDepths_[static_cast<size_t>(y) * sceneRaster_->Width() + x] < depth;
  }
  void EndDepth() {
    if (sceneRaster_) sceneRaster_->SetGate(nullptr);
  }

  void Face(const NetState& n, bool edgesToo) {
    if (runs_.empty()) return;  // wholly behind the camera
    if (n.vis[kVFaces] != kVOff) {
      Rgb fill = ToRgb(n.colors[kFaces], n.colorMap);
      if (shade_) fill = Scaled(fill, shade_);
      if (!filled_) painter_->canvas().FillPolygon(pts_.data(), pts_.size(), fill);
      if (n.facePattern >= 2) painter_->Hatch(pts_.data(), pts_.size(), FaceHatch(n.facePattern), ToRgb(n.colors[kFaceContrast], n.colorMap));
    }
    if (edgesToo && n.vis[kVEdges] != kVOff) {
      Rgb edge = ToRgb(n.colors[kEdges], n.colorMap);
      if (edgeFlat_) edge = Scaled(edge, edgeFlat_);
      Outlines(true, n.edgeWeight, n.edgePattern, edge);
    }
  }

  // Under a z-buffer a text in the built-in font is depth-tested stroke by
  // stroke; one in a device face, which the device draws whole, shows when its
  // point does.
  void Text(const NetState& n, const Place& pl, const Geometry& g) {
    if (g.points.size() < 3 || !AtDepth(pl, g.points.data())) return;
    PointF anchor = pl.Map(g.points.data());
    TextRun run;
    run.text = g.text;
    run.em = EmPixels(n, pl, outerH_, painter_->unit());
    run.color = ToRgb(n.colors[kText], n.colorMap);
    run.face = "arial";
    if (const Opt* o = FindOption(n.textFont, "name"); o && o->form == 2 && !o->value.empty()) run.face = o->value;
    run.angle = TextAngle(n, pl);
    float width;
    if (sceneDepths_ && !settings_.strokeFont && painter_->canvas().TextWidth(run, &width) &&
        HiddenAt(anchor, gate_.depthA)) {
      EndDepth();
      return;
    }
    painter_->Text(run, anchor, n.alignment[0], n.alignment[1], settings_.strokeFont);
    EndDepth();
  }

  void Ellipse(const NetState& n, const Place& pl, const Geometry& g) {
    if (g.points.size() < 9 || !AtDepth(pl, g.points.data())) return;
    PointF c = pl.Map(&g.points[0]), a = pl.Map(&g.points[3]), b = pl.Map(&g.points[6]);
    double ax = a.x - c.x, ay = a.y - c.y, bx = b.x - c.x, by = b.y - c.y;
    double r = std::max(std::hypot(ax, ay), std::hypot(bx, by));
    int steps = std::clamp(static_cast<int>(r), 16, 720);
    pts_.resize(steps);
    depths_.clear();
    runs_.assign(1, pts_.size());
    for (int i = 0; i < steps; ++i) {
      double t = 2 * 3.14159265358979323846 * i / steps, ct = std::cos(t), st = std::sin(t);
      pts_[i] = {static_cast<float>(c.x + ax * ct + bx * st), static_cast<float>(c.y + ay * ct + by * st)};
    }
    Face(n, true);
    EndDepth();
  }

  // One quad of a mesh: its face, its four edges and, unless the edges are
  // "mesh quads only", the diagonal that splits it into the mesh's triangles.
  void MeshQuad(const NetState& n, const Place& pl, const Geometry& g, size_t quad) {
    if (filled_ && n.facePattern < 2 && n.vis[kVEdges] == kVOff) return;  // nothing more to draw
    size_t idx[4];
    MeshQuadIndexes(g, quad, idx);
    Points(pl, g.points.data(), idx, 4, true);
    Face(n, true);
    if (n.vis[kVEdges] != kVOff && n.vis[kVEdges] != kVMeshQuads) {
      const size_t diagonal[2] = {idx[0], idx[2]};
      if (cornerValues_.size() == 12) {
        for (int k = 0; k < 3; ++k) cornerValues_[3 + k] = cornerValues_[6 + k];
        cornerValues_.resize(6);
      }
      Points(pl, g.points.data(), diagonal, 2, false);
      Rgb edge = ToRgb(n.colors[kEdges], n.colorMap);
      if (edgeFlat_) edge = Scaled(edge, edgeFlat_);
      Outlines(false, n.edgeWeight, n.edgePattern, edge);
    }
  }

  void Mesh(const NetState& n, const Place& pl, const Geometry& g) {
    if (!MeshComplete(g)) return;
    size_t quads = static_cast<size_t>(g.rows - 1) * static_cast<size_t>(g.columns - 1);
    for (size_t q = 0; q < quads; ++q) MeshQuad(n, pl, g, q);
  }

  void Marker(const NetState& n, const Place& pl, const float* at) {
    if (n.vis[kVMarkers] == kVOff || !AtDepth(pl, at)) return;
    painter_->Marker(pl.Map(at), n.markerSize * 0.03f * static_cast<float>(outerH_), n.marker,
                    ToRgb(n.colors[kMarkers], n.colorMap));
    EndDepth();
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
        Points(pl, g.points.data(), nullptr, g.points.size() / 3, false);
        Outlines(false, n.lineWeight, n.linePattern, ToRgb(n.colors[kLines], n.colorMap));
        break;
      case GeomType::Polygon:
        if (g.points.size() < 9) break;
        Points(pl, g.points.data(), nullptr, g.points.size() / 3, true);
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
  // camera; a mesh quad by quad), faces and their edges lit by the distant
  // lights of the picture (lighting.h).
  struct Deferred {
    double depth;
    const Segment* point;  // a point segment's marker, else
    const Geometry* g;     // the item (a mesh's quad `quad`)
    size_t quad;
    uint32_t state, place;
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
        continue;  // gathered for the whole picture
      } else if (g->type == GeomType::Mesh) {
        if (!MeshComplete(*g)) continue;
        size_t quads = static_cast<size_t>(g->rows - 1) * static_cast<size_t>(g->columns - 1), idx[4];
        for (size_t q = 0; q < quads; ++q) {
          MeshQuadIndexes(*g, q, idx);
          deferred_.push_back({MeanDepth(pl, g->points.data(), idx, 4), nullptr, g, q, state, place});
        }
      } else {
        size_t count = g->type == GeomType::Text || g->type == GeomType::Ellipse
                           ? std::min<size_t>(1, g->points.size() / 3)
                           : g->points.size() / 3;
        deferred_.push_back({MeanDepth(pl, g->points.data(), nullptr, count), nullptr, g, 0, state, place});
      }
    }
  }

  // The unit normals at the corners of a face (`idx`: of a mesh quad; else the
  // polygon's points) for interpolation `mode`: the face's own, or at a mesh's
  // corners the vertex normals turned to the face's side.
  void CornerNormals(const NetState& n, const Geometry& g, const size_t* idx, size_t count,
                     const double face[3], Interpolation mode, std::vector<double>* out) {
    out->resize(3 * count);
    for (size_t i = 0; i < count; ++i) {
      double* nv = &(*out)[3 * i];
      for (int k = 0; k < 3; ++k) nv[k] = face[k];
      if (!idx || mode == Interpolation::Flat) continue;
      const double* vn = &lighting_.VertexNormals(n, g)[3 * idx[i]];
      if (vn[0] == 0 && vn[1] == 0 && vn[2] == 0) continue;
      double sign = vn[0] * face[0] + vn[1] * face[1] + vn[2] * face[2] < 0 ? -1 : 1;
      for (int k = 0; k < 3; ++k) nv[k] = sign * vn[k];
    }
  }

  // The values carried to a face's or an edge's corners for `mode`: the light
  // (flat and Gouraud) or the normal (Phong).
  void CornerValues(const std::vector<double>& normals, size_t count, Interpolation mode, double s,
                    std::vector<float>* out) const {
    out->resize(3 * count);
    for (size_t i = 0; i < count; ++i) {
      if (mode == Interpolation::Phong)
        for (int k = 0; k < 3; ++k) (*out)[3 * i + k] = static_cast<float>(normals[3 * i + k]);
      else
        lighting_.Intensity(&normals[3 * i], s, &(*out)[3 * i]);
    }
  }

  // A face (polygon or mesh quad) filled pixel by pixel: flat, or with the
  // light worked out at the corners and blended (Gouraud), or worked out at
  // every pixel from the blended normal (Phong); depth-tested under a z-buffer.
  void ShadedFace(const NetState& n, const Place& pl, const Geometry& g, const size_t* idx, size_t count,
                  const double* faceNormal, double s) {
    Rgb base = ToRgb(n.colors[kFaces], n.colorMap);
    Interpolation mode = faceNormal ? InterpolationOf(n, false) : Interpolation::Flat;
    std::vector<float>& values = faceValues_;
    values.assign(3 * count, 1.0f);
    if (faceNormal) {
      CornerNormals(n, g, idx, count, faceNormal, mode, &normals_);
      CornerValues(normals_, count, mode, s, &values);
    }
    ClipNear(pl, g.points.data(), idx, count, true, &cuts_, &runs_);
    corners_.resize(cuts_.size());
    float p[3];
    for (size_t i = 0; i < cuts_.size(); ++i) {
      const NearCut& c = cuts_[i];
      CutPoint(g.points.data(), idx, c, p);
      ShadedVertex& sv = corners_[i];
      PointF at = pl.Map(p);
      sv.x = at.x, sv.y = at.y, sv.depth = static_cast<float>(pl.Depth(p));
      for (int k = 0; k < 3; ++k) sv.value[k] = values[3 * c.a + k] + c.t * (values[3 * c.b + k] - values[3 * c.a + k]);
    }
    ShadedFill::Colour colour;
    if (mode == Interpolation::Phong) {
      colour = [this, s, base](const float v[3]) {
        double nv[3] = {v[0], v[1], v[2]}, len = std::sqrt(nv[0] * nv[0] + nv[1] * nv[1] + nv[2] * nv[2]);
        if (len > 0) for (double& x : nv) x /= len;
        float i[3];
        lighting_.Intensity(nv, s, i);
        return Scaled(base, i);
      };
    } else {
      colour = [base](const float i[3]) { return Scaled(base, i); };
    }
    float offset = 0;
    if (const Opt* o = FindOption(n.rendering, "face displacement"); o && o->form == 2)
      offset = static_cast<float>(std::strtod(o->value.c_str(), nullptr) * depthUnit_);
    for (size_t i = 1; i + 1 < corners_.size(); ++i) {
      const ShadedVertex tri[3] = {corners_[0], corners_[i], corners_[i + 1]};
      shaded_->Triangle(tri, colour, offset);
    }
  }

  // A deferred face (polygon or mesh quad): filled into the scene's raster (or
  // flat on a device without one) and its edges lit as the state says.
  void DeferredFace(const NetState& n, const Place& pl, const Geometry& g, size_t quad, bool raster) {
    bool mesh = g.type == GeomType::Mesh;
    size_t idx[4], count = mesh ? 4 : g.points.size() / 3;
    if (mesh) MeshQuadIndexes(g, quad, idx);
    Lighting::WorldPoints(n, g, mesh ? idx : nullptr, count, &world_);
    double normal[3], s = 0, es = 0;
    bool hasNormal = PolygonNormal(world_.data(), count, normal);
    bool facesLit = hasNormal && lighting_.Lit(n, false, &s);
    bool edgesLit = hasNormal && n.vis[kVEdges] != kVOff && lighting_.Lit(n, true, &es);
    if (raster && n.vis[kVFaces] != kVOff) ShadedFace(n, pl, g, mesh ? idx : nullptr, count, facesLit ? normal : nullptr, s);
    filled_ = raster;
    if (facesLit && !raster) {
      lighting_.Intensity(normal, s, faceShade_);
      shade_ = faceShade_;
    }
    if (edgesLit) {
      edgeScaling_ = es;
      Interpolation mode = raster ? InterpolationOf(n, true) : Interpolation::Flat;
      if (mode == Interpolation::Flat) {
        lighting_.Intensity(normal, es, edgeShadeFlat_);
        edgeFlat_ = edgeShadeFlat_;
      } else {
        edgeMode_ = mode;
        CornerNormals(n, g, mesh ? idx : nullptr, count, normal, mode, &normals_);
        CornerValues(normals_, count, mode, es, &cornerValues_);
      }
    }
    if (mesh) MeshQuad(n, pl, g, quad);
    else One(n, pl, g);
    shade_ = nullptr, edgeFlat_ = nullptr, filled_ = false;
    edgeMode_ = Interpolation::Flat;
    cornerValues_.clear();
    edgeValues_.clear();
  }

  void Flush(bool zbuffer, const IRect& area) {
    std::stable_sort(deferred_.begin(), deferred_.end(),
                     [](const Deferred& a, const Deferred& b) { return a.depth > b.depth; });
    lighting_.Gather(root_);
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
      sceneRaster_ = raster;
      sceneDepths_ = fill->Depths();
    }
    // The z-buffer's unit (of face displacement): 1 / 65536 of the spread of
    // the items' mean depths in the scene.
    depthUnit_ = deferred_.empty() ? 0 : (deferred_.front().depth - deferred_.back().depth) / 65536;
    for (const Deferred& d : deferred_) {
      const NetState& n = states_[d.state];
      const Place& pl = places_[d.place];
      Clip(pl.clip);
      if (d.point) {
        Marker(n, pl, d.point->pt.at);
        continue;
      }
      const Geometry& g = *d.g;
      if (g.type == GeomType::Polygon || g.type == GeomType::Mesh) DeferredFace(n, pl, g, d.quad, raster != nullptr);
      else One(n, pl, g);
    }
    shaded_ = nullptr;
    sceneRaster_ = nullptr;
    sceneDepths_ = nullptr;
    if (own) {
      painter_ = &device_;
      clipSet_ = false;
      Clip(area);
      device_.canvas().Image(area, image.data(), w);
    }
    lighting_.EndScene();
    deferred_.clear();
    states_.clear();
    places_.clear();
  }

  // The z-buffer algorithms (and the default): "software z-buffer", "hardware
  // z-buffer" and "spider-web" all draw through the software z-buffer, which
  // shows the nearest face at every pixel as an exact hidden-surface algorithm
  // would; "painters" and "z-sort only" sort alone.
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
  // The points being drawn: in pixels, their depths, the runs they make once
  // cut at the near plane and the cuts themselves.
  std::vector<PointF> pts_;
  std::vector<float> depths_;
  std::vector<size_t> runs_;
  std::vector<NearCut> cuts_;
  // The face being drawn in a scene: its light (per channel) when flat on a
  // device, or filled already pixel by pixel.
  const float* shade_ = nullptr;
  float faceShade_[3] = {1, 1, 1};
  bool filled_ = false;
  // Its edges' light: one for all (flat), or carried from the corners
  // (cornerValues_, per corner of the face) to the points (edgeValues_).
  const float* edgeFlat_ = nullptr;
  float edgeShadeFlat_[3] = {1, 1, 1};
  Interpolation edgeMode_ = Interpolation::Flat;
  double edgeScaling_ = 0;
  std::vector<float> cornerValues_, edgeValues_;
  std::vector<float> faceValues_;  // at the corners of the face being filled
  std::vector<double> normals_;
  // The side of an outline being stroked into a scene's raster, and the gate
  // its pixels pass.
  size_t sideFrom_ = 0, sideCount_ = 0, sideA_ = 0, sideB_ = 0;
  Rgb edgeBase_{0, 0, 0};
  PixelGate gate_;
  const std::function<void(size_t)> side_ = [this](size_t i) { Side(i); };
  const std::function<Rgb(float)> edgeShade_ = [this](float t) { return EdgeShade(t); };
  // The scene being drawn into a raster: the faces' fill and the depth buffer
  // (null without a z-buffer).
  ShadedFill* shaded_ = nullptr;
  Raster* sceneRaster_ = nullptr;
  float* sceneDepths_ = nullptr;
  std::vector<ShadedVertex> corners_;
  double depthUnit_ = 0;
  std::vector<double> world_;
  Lighting lighting_;
  bool deferring_ = false;
  std::vector<Deferred> deferred_;
  std::vector<NetState> states_;
  std::vector<Place> places_;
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
