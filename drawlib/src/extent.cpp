// Text extents and coordinate conversion between "object", "local window" and
// "outer window" for nested windows. Pixel systems come with the drivers.
//
// Windows nest: a segment that sets a window occupies that rectangle of its
// owner's window (in the owner's -1..1 coordinates); the root is the outer
// window. A segment's "local window" is the window of its nearest windowed
// ancestor (or itself). Its "object" coordinates map onto the local window
// through its camera (orthographic: target at the centre, field across).
#include <cmath>
#include <cstdlib>

#include "attrs.h"
#include "core.h"

namespace qd {
bool MeasureTextEm(const std::string& face, const std::string& text, double* widthEm);

namespace {

// The windows from the segment's own (innermost) outward.
std::vector<const float*> WindowChain(const Segment* s) {
  std::vector<const float*> chain;
  for (const Segment* p = s; p; p = p->parent)
    if (const AttrSet* a = OwnAttrs(p); a && a->Has(kWindow)) chain.push_back(a->window);
  return chain;
}

// The local window's size as fractions of the outer window.
void WindowFraction(const Segment* s, double* width, double* height) {
  *width = *height = 1;
  for (const float* w : WindowChain(s)) {
    *width *= (w[1] - w[0]) / 2.0;
    *height *= (w[3] - w[2]) / 2.0;
  }
}

struct Frame {
  double origin[3], right[3], up[3], dir[3], halfW, halfH;
};

void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

bool Normalize(double v[3]) {
  double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (n < 1e-30) return false;
  for (int i = 0; i < 3; ++i) v[i] /= n;
  return true;
}

// The camera as an orthonormal frame (left-handed, as the default camera looks
// from -z towards +z with y up and x to the right).
bool CameraFrame(const Camera& c, Frame* f) {
  double up[3];
  for (int i = 0; i < 3; ++i) {
    f->origin[i] = c.target[i];
    f->dir[i] = c.target[i] - c.position[i];
    up[i] = c.up[i];
  }
  if (!Normalize(f->dir)) return false;
  Cross(up, f->dir, f->right);
  if (!Normalize(f->right)) return false;
  Cross(f->dir, f->right, f->up);
  f->halfW = c.field[0] / 2.0;
  f->halfH = c.field[1] / 2.0;
  return f->halfW > 0 && f->halfH > 0;
}

int SystemOf(const std::string& name) {
  std::string n = NormName(name);
  if (n == "object") return 0;
  if (n == "local window") return 1;
  if (n == "outer window") return 2;
  return -1;
}

}  // namespace

bool ConvertPoint(const Segment* s, int from, const double in[3], int to, double out[3]) {
  double p[3] = {in[0], in[1], in[2]};
  Frame f;
  NetState net = NetOf(s);
  bool frameOk = CameraFrame(net.camera, &f);
  std::vector<const float*> chain = WindowChain(s);
  if (from == 0) {  // object -> local window
    if (!frameOk) return false;
    double d[3] = {p[0] - f.origin[0], p[1] - f.origin[1], p[2] - f.origin[2]};
    p[0] = (d[0] * f.right[0] + d[1] * f.right[1] + d[2] * f.right[2]) / f.halfW;
    p[1] = (d[0] * f.up[0] + d[1] * f.up[1] + d[2] * f.up[2]) / f.halfH;
    p[2] = d[0] * f.dir[0] + d[1] * f.dir[1] + d[2] * f.dir[2];
    from = 1;
  }
  if (from == 1 && to == 2) {  // local -> outer: each window inside its owner's
    for (const float* w : chain) {
      p[0] = w[0] + (p[0] + 1) / 2 * (w[1] - w[0]);
      p[1] = w[2] + (p[1] + 1) / 2 * (w[3] - w[2]);
    }
    from = 2;
  }
  if (from == 2 && to != 2) {  // outer -> local
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const float* w = *it;
      if (w[1] == w[0] || w[3] == w[2]) return false;
      p[0] = (p[0] - w[0]) / (w[1] - w[0]) * 2 - 1;
      p[1] = (p[1] - w[2]) / (w[3] - w[2]) * 2 - 1;
    }
    from = 1;
  }
  if (from == 1 && to == 0) {  // local window -> object
    if (!frameOk) return false;
    double q[3];
    for (int i = 0; i < 3; ++i)
      q[i] = f.origin[i] + p[0] * f.halfW * f.right[i] + p[1] * f.halfH * f.up[i] + p[2] * f.dir[i];
    for (int i = 0; i < 3; ++i) p[i] = q[i];
    from = 0;
  }
  if (from != to) return false;
  for (int i = 0; i < 3; ++i) out[i] = p[i];
  return true;
}

// The em of the segment's text font as a fraction of its local window's
// height: "sru" sizes are fractions of the outer window's height, "wru" of the
// local window's, "oru" are object units.
void TextSizeOf(const NetState& n, double* size, std::string* unit) {
  *size = 0.03;
  *unit = "sru";
  if (const Opt* o = FindOption(n.textFont, "size"); o && o->form == 2) {
    char* end = nullptr;
    double v = std::strtod(o->value.c_str(), &end);
    if (end != o->value.c_str() && v > 0) {
      *size = v;
      std::string u = NormName(end);
      if (!u.empty()) *unit = u;
    }
  }
}

double EmFraction(const Segment* s, const NetState& net) {
  double size;
  std::string unit;
  TextSizeOf(net, &size, &unit);
  double w = 1, h = 1;
  WindowFraction(s, &w, &h);
  if (unit == "wru") return size;
  if (unit == "oru") return net.camera.field[1] > 0 ? size / net.camera.field[1] : size;
  return h > 0 ? size / h : size;
}

}  // namespace qd

using namespace qd;

// Width and height of the text as fractions of the segment's window; the height
// is 1.22 ems (a line), which the callers divide by 1.22. The outer window is
// taken as square; the local window's shape follows the nested windows.
extern "C" int qd_compute_text_extent(const char* path, const char* text, float* width, float* height) {
  ApiScope scope("qd_compute_text_extent");
  if (width) *width = 0;
  if (height) *height = 0;
  Segment* s = Resolve(Str(path), false);
  if (!s) return 0;
  NetState net = NetOf(s);
  std::string face = "arial";
  if (const Opt* o = FindOption(net.textFont, "name"); o && o->form == 2 && !o->value.empty()) {
    face = o->value;
    const std::string suffix = "-gdi-vector";
    if (face.size() > suffix.size() && face.compare(face.size() - suffix.size(), suffix.size(), suffix) == 0)
      face.resize(face.size() - suffix.size());
  }
  double widthEm = 0;
  if (!MeasureTextEm(face, Str(text), &widthEm)) {
    ReportError(err::kUsage, err::kBadArgument, "The font \"" + face + "\" cannot be measured.");
    return 0;
  }
  double em = EmFraction(s, net);  // of the window's height
  double w = 1, h = 1;
  WindowFraction(s, &w, &h);
  double aspect = w > 0 ? h / w : 1;  // window height over width, the outer one square
  if (width) *width = static_cast<float>(widthEm * em * aspect);
  if (height) *height = static_cast<float>(1.22 * em);
  return 1;
}

extern "C" int qd_compute_coordinates(const char* path, const char* from_system, const float* in,
                                      const char* to_system, float* out) {
  ApiScope scope("qd_compute_coordinates");
  Segment* s = Resolve(Str(path), false);
  if (!s || !in || !out) return 0;
  int from = SystemOf(Str(from_system)), to = SystemOf(Str(to_system));
  if (from < 0 || to < 0) {
    ReportOption(from < 0 ? Str(from_system) : Str(to_system));
    return 0;
  }
  double p[3] = {in[0], in[1], in[2]}, q[3];
  if (!ConvertPoint(s, from, p, to, q)) {
    ReportError(err::kUsage, err::kBadArgument, "The camera or a window of \"" + PathOf(s) + "\" is degenerate.");
    return 0;
  }
  for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(q[i]);
  return 1;
}
