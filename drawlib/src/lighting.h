// Distant lights and the light they shed on faces and edges of a scene with
// hidden surfaces. Free of window code.
//
// The lights of a picture are every light item met below its root (through
// subsegments and includes) whose segment has lights on. A face or an edge of
// unit normal n gets, per channel, the intensity
// min(1, (0.1625 + sum of c |n . l|) / (s / 2)) for lights of colour c from
// the direction l and the "light scaling" s of the driver; s = 0 leaves it unlit.
#pragma once

#include <unordered_map>
#include <vector>

#include "attrs.h"
#include "core.h"

namespace qd {

// How the light varies across a face or along an edge: one value for the
// whole, blended from its corners (Gouraud), or worked out at every pixel
// from the blended normal (Phong).
enum class Interpolation { Flat, Gouraud, Phong };
// The "lighting interpolation" of faces (`edges` false) or edges: the option's
// sub-option of that name, or its plain value for both.
Interpolation InterpolationOf(const NetState& n, bool edges);

// The unit normal of the polygon of `count` points `w` (x, y, z each; Newell's
// method); false when it has no area.
bool PolygonNormal(const double* w, size_t count, double out[3]);

class Lighting {
 public:
  // Gathers the lights of the picture below `root`, once.
  void Gather(const Segment* root);
  // The light scaling s when the faces (`edges` false) or edges of state `n`
  // are lit: lights in scope, that lighting on, s > 0.
  bool Lit(const NetState& n, bool edges, double* s) const;
  // The intensity per channel on a unit normal.
  void Intensity(const double nv[3], double s, float out[3]) const;

  // The world points of a polygon (`idx` null) or of the corners `idx` of a
  // mesh, `count` of them.
  static void WorldPoints(const NetState& n, const Geometry& g, const size_t* idx, size_t count,
                          std::vector<double>* w);
  // The normals of a mesh's vertices, each the mean of the normals of the quads
  // around it (quads of one mesh turn the same way), worked out once a scene.
  const std::vector<double>& VertexNormals(const NetState& n, const Geometry& g);
  // Forgets the vertex normals at the end of a scene.
  void EndScene() { normals_.clear(); }

 private:
  struct Light {
    double dir[3];
    float color[3];
  };
  void Add(const Segment* s);

  std::vector<Light> lights_;
  bool gathered_ = false;
  std::unordered_map<const Geometry*, std::vector<double>> normals_;
  std::vector<double> world_;
};

// The corners of quad `quad` of a mesh (row by row), counter-clockwise as the
// points run: (r, c), (r, c + 1), (r + 1, c + 1), (r + 1, c).
void MeshQuadIndexes(const Geometry& g, size_t quad, size_t idx[4]);
// A mesh with at least 2 x 2 points, all of them present.
bool MeshComplete(const Geometry& g);

}  // namespace qd
