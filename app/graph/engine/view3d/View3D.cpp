// The three-dimensional view, lights and box mapping (see View3D.h).
#include "graph/engine/view3d/View3D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/options/LightOptions.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/CommandKit.h"

namespace {

// View options become camera, rendering and light settings of the drawing library, and data values
// become box coordinates. G3HSR and G3LIGHTING call G3BITMAP for the methods whose picture has to
// be copied as a bitmap. G3MAPAX combines the ranges of mAxisMapping with the box limits and
// aspects of the option state, so G3ASPECT has to run before points are mapped for its scaled
// aspects to count.
constexpr double kTiny = 1e-12;
constexpr INT4 kLightItem = 59;

graphopt::View3DOptions& V() { return mGraphOptions().view3d; }

double Length(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

struct Rgb {
  double r, g, b;
};
constexpr double kSilver = static_cast<double>(0.753f);
// Entries 0 and 1 only keep the numbering: G3PALRGB picks those two colours by the window state
// and reads this table from 2 on.
constexpr Rgb kLightColours[16] = {
    {1, 1, 1},     {0, 0, 0},         {1, 0, 0},         {0, 1, 0},     {0, 0, 1},     {0, 1, 1},
    {1, 0, 1},     {1, 1, 0},         {0.5, 0, 0},       {0, 0.5, 0},   {0, 0, 0.5},   {0, 0.5, 0.5},
    {0.5, 0, 0.5}, {0.5, 0.5, 0},     {0.5, 0.5, 0.5},   {kSilver, kSilver, kSilver},
};

}  // namespace

AxisMapping& mAxisMapping() {
  static AxisMapping mapping;
  return mapping;
}

void G3VIEW(const double position[3], const double target[3], const double up[3], double width, double height,
            INT4 projection) {
  double d[3] = {position[0] - target[0], position[1] - target[1], position[2] - target[2]};
  const double dl = Length(d);
  if (dl < kTiny) return mPutError("View position and view target are equal.");
  for (double& c : d) c /= dl;
  const double ul = Length(up);
  if (ul < kTiny) return mPutError("View up direction is equal to (0, 0, 0).");
  const double u[3] = {up[0] / ul, up[1] / ul, up[2] / ul};
  // For unit vectors the difference vanishes when they point the same way and the sum when they
  // are opposite. A normal of (0, 0, 1) with up (0, 0, 5) gives a difference of length 0 and is
  // refused.
  const double minus[3] = {d[0] - u[0], d[1] - u[1], d[2] - u[2]};
  const double plus[3] = {d[0] + u[0], d[1] + u[1], d[2] + u[2]};
  if (Length(minus) < kTiny || Length(plus) < kTiny) return mPutError("View normal and view up are parallel.");
  // Nothing is sent before all the checks have passed. The library gets the vectors as given; the
  // unit forms serve the checks only.
  GraphDrawing& g = mGraphDrawing();
  g.setCameraPosition(position[0], position[1], position[2]);
  g.setCameraTarget(target[0], target[1], target[2]);
  g.setCameraUpVector(up[0], up[1], up[2]);
  g.setCameraField(width, height);
  g.setCameraProjection(projection == 0 ? "Orthographic" : "Perspective");
}

void G3HSR(INT4 algorithm, INT4 displacement) {
  GraphDrawing& g = mGraphDrawing();
  g.setHeuristics(algorithm == 0 ? "hidden surfaces=off" : "hidden surfaces=on");
  static constexpr const char* kAlgorithms[6] = {
      "hsr algorithm=Z-sort only",         "hsr algorithm=Z-sort only",         "hsr algorithm=painters",
      "hsr algorithm=software Z-buffer", "hsr algorithm=hardware Z-buffer", "hsr algorithm=spider-web"};
  // Algorithm 0 has an entry too, so a method is sent even with hidden surfaces off. Values
  // outside the table take the nearest entry.
  const INT4 a = std::clamp(algorithm, 0, 5);
  g.setRenderingOptions(kAlgorithms[a]);
  if (a >= 3) G3BITMAP();
  if (displacement > 0) {
    char text[32];
    std::snprintf(text, sizeof text, "face displacement=%6d", static_cast<int>(displacement));
    g.setRenderingOptions(text);
  }
}

void G3LIGHTING(INT4 faceLighting, INT4 edgeLighting) {
  GraphDrawing& g = mGraphDrawing();
  // Modes 0 and 1 both switch interpolation off; they differ in the light visibility, which is on
  // from mode 1.
  static constexpr const char* kInterpolation[4] = {"off", "off", "Gouraud", "Phong"};
  g.setVisibility(faceLighting != 0 ? "lights=(faces=on)" : "lights=(faces=off)");
  const INT4 f = std::clamp(faceLighting, 0, 3), e = std::clamp(edgeLighting, 0, 3);
  g.setRenderingOptions(std::string("lighting interpolation=(faces=") + kInterpolation[f] + ")");
  // Faces need the bitmap only when their lighting is interpolated, whereas lit edges ask for it
  // in every mode.
  if (f >= 2) G3BITMAP();
  if (edgeLighting != 0) {
    g.setVisibility("lights=(edges=on)");
    G3BITMAP();
  } else {
    g.setVisibility("lights=(edges=off)");
  }
  g.setRenderingOptions(std::string("lighting interpolation=(edges=") + kInterpolation[e] + ")");
}

void G3BITMAP() {
  GraphDrawing& g = mGraphDrawing();
  // The option is set inside the picture segment, so callers need not have that segment open
  // themselves.
  g.openSegment("?Picture");
  GUSEROPT("UseBitmap", 1);
  g.closeSegment();
}

void G3LIGHTS(WorkArea& WORK) {
  const std::vector<INT4> items = mRequestItems(kLightItem, WORK);
  const double start = static_cast<double>(0.1625f);
  double sums[3] = {start, start, start};
  graphopt::View3DOptions& v = V();
  v.lightsOn = 0;
  GraphDrawing& g = mGraphDrawing();
  g.openSegment("?Picture/Include/Lights");
  g.closeSegment();
  const double* W = mRequestWords(WORK);
  for (INT4 p : items) {
    // The load has to precede mLightOptions(), whose values describe the item loaded last.
    GITEMLOAD(kLightItem, p, W);
    const LightOptions& light = mLightOptions();
    GOPENNUM("?Picture/Include/Lights", "Light");
    g.insertLight(light.direction[0], light.direction[1], light.direction[2]);
    GSETCOLIDX("lights", light.colour);
    // A value other than 0 and 1 sends no visibility and leaves the light out of both the count
    // and the sums.
    if (light.visible == 0) {
      g.setVisibility("lights=off");
    } else if (light.visible == 1) {
      g.setVisibility("lights=on");
      ++v.lightsOn;
      double rgb[3];
      G3PALRGB(light.colour, rgb[0], rgb[1], rgb[2]);
      for (INT4 i = 0; i < 3; ++i) sums[i] += rgb[i];
    }
    // Closes the child that GOPENNUM left open, so that the scaling options after the loop go to
    // the caller's segment.
    g.closeSegment();
  }
  // The strongest colour channel decides. One visible red light makes the sums 1.1625, 0.1625 and
  // 0.1625, and a brightness of 2 then gives 2 x 1.1625 / 2 = 1.1625. Without a visible light the
  // scaling is 0, whatever the starting sums.
  const double scaling = v.lightsOn == 0 ? 0.0 : 2.0 * std::max({sums[0], sums[1], sums[2]}) / v.brightness;
  char text[48];
  std::snprintf(text, sizeof text, "light scaling=%10.5f", scaling);
  g.setUserOption(text);
  g.setDriverOptions(text);
}

void G3ASPECT() {
  graphopt::View3DOptions& v = V();
  // The negated test also sends a NaN here. The results are stored in the option state, so once
  // the x aspect is above 0 a later call no longer reads the ranges.
  if (!(v.aspect[0] > 0.0)) {
    const AxisMapping& m = mAxisMapping();
    for (INT4 k = 0; k < 3; ++k) v.aspect[k] = m.high[k] - m.low[k];
  }
  // Ranges of 10, 5 and 20 become 0.5, 0.25 and 1. When no aspect is above 0 they stay as they
  // are, which avoids dividing by 0.
  const double largest = std::max({v.aspect[0], v.aspect[1], v.aspect[2]});
  if (largest > 0.0)
    for (double& a : v.aspect) a /= largest;
}

void G3BOXFACE() {
  graphopt::View3DOptions& v = V();
  // Entries 0 to 2 of the faces are the low ends of x, y and z, entries 3 to 5 the high ends. Mode
  // 0 shows none, mode 1 one face per axis, and any other mode all six. In mode 1 a viewer at 2 or
  // at 0 on an axis sees its low face, one at -2 its high face.
  for (INT4 k = 0; k < 3; ++k) {
    INT4 low = 1, high = 1;
    if (v.boxFaceMode == 0) {
      low = high = 0;
    } else if (v.boxFaceMode == 1) {
      // The faces away from the viewer.
      low = v.position[k] >= 0.0 ? 1 : 0;
      high = 1 - low;
    }
    v.faces[k] = low;
    v.faces[k + 3] = high;
  }
}

INT4 G3OCTANT(double x, double y, double z) {
  // The signs act as bits, z lowest, then x, then y: (-1, 2, -3) gives 1 + 1 + 2 = 4.
  return 1 + (z < 0.0 ? 1 : 0) + (x < 0.0 ? 2 : 0) + (y < 0.0 ? 4 : 0);
}

double G3MAP(double v, double a, double b, double c, double d, double t) {
  // a and b must differ. For v = 5, [0, 20] onto [-1, 1] and t = 0.5, w is -0.5 and the middle 0,
  // so the result is -0.25. A value outside [a, b] is extrapolated, not clipped.
  const double w = c + (v - a) * (d - c) / (b - a);
  const double m = c + 0.5 * (d - c);
  return m + (w - m) * t;
}

double G3MAPAX(INT4 k, double v) {
  if (k < 1 || k > 3) mGraphAssert("G3SURF", "141600");
  // Should the assertion return, the clamp still keeps the index within the three axes.
  const INT4 i = std::clamp(k, 1, 3) - 1;
  const graphopt::View3DOptions& o = V();
  const AxisMapping& m = mAxisMapping();
  return G3MAP(v, m.low[i], m.high[i], o.boxLow[i], o.boxHigh[i], o.aspect[i]);
}

void G3MAP3(INT4 n, const double* x, const double* y, const double* z, double* xo, double* yo, double* zo) {
  // An output array may be the same as its own input, because each element is read before it is
  // overwritten.
  for (INT4 i = 0; i < n; ++i) {
    xo[i] = G3MAPAX(1, x[i]);
    yo[i] = G3MAPAX(2, y[i]);
    zo[i] = G3MAPAX(3, z[i]);
  }
}

void G3PALRGB(INT4 k, double& red, double& green, double& blue) {
  const bool created = mGraphBuild().windowCreated != 0;
  // An index outside the table is taken as 1, as the light's colour is.
  if (k < 0 || k > 15) k = 1;
  const Rgb entry = k == 0   ? (created ? Rgb{1, 1, 1} : Rgb{0, 0, 0})
                    : k == 1 ? (created ? Rgb{0, 0, 0} : Rgb{1, 1, 1})
                             : kLightColours[k];
  red = entry.r;
  green = entry.g;
  blue = entry.b;
}
