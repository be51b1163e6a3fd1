// Text extents and coordinate conversion between "object", "world", "local
// window", "outer window", "local pixels" and "outer pixels" for nested windows;
// the pixels are those of the device of the driver that shows the segment.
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
#include "drivers.h"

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

// The local window's size as fractions of the outer window, from its chain.
void ChainFraction(const std::vector<const float*>& chain, double* width, double* height) {
  *width = *height = 1;
  for (const float* w : chain) {
    *width *= (w[1] - w[0]) / 2.0;
    *height *= (w[3] - w[2]) / 2.0;
  }
}
// The same from the segment's windows as met going outward.
void WindowFraction(const Segment* s, double* width, double* height) {
  *width = *height = 1;
  for (const Segment* p = s; p; p = p->parent) {
    if (const AttrSet* a = OwnAttrs(p); a && a->Has(kWindow)) {
      *width *= (a->window[1] - a->window[0]) / 2.0;
      *height *= (a->window[3] - a->window[2]) / 2.0;
    }
  }
}

// How a segment is shown: the display (driver segment) that draws it and the
// windows from its own outward up to that display, where the display's outer
// window is. A segment below a driver is shown by it; one outside every driver
// by a driver that includes it or one of its owners (through a few levels of
// includes). Shown by nothing: the windows up to the root, no driver.
struct Showing {
  const Segment* driver = nullptr;
  std::vector<const float*> chain;
};
constexpr int kIncludeLevels = 8;

bool ShownThrough(const Segment* s, const std::vector<const float*>& below, int level, Showing* out) {
  std::vector<const float*> chain = below;
  for (const Segment* p = s; p; p = p->parent) {
    if (IsDriverSegment(p)) {
      out->driver = p;
      out->chain = std::move(chain);
      return true;
    }
    if (const AttrSet* a = OwnAttrs(p); a && a->Has(kWindow)) chain.push_back(a->window);
  }
  if (level >= kIncludeLevels) return false;
  chain = below;
  for (const Segment* p = s; p; p = p->parent) {
    if (const AttrSet* a = OwnAttrs(p); a && a->Has(kWindow)) chain.push_back(a->window);
    if (const Refs* refs = RefsIf(p))
      for (const Segment* by : refs->includedBy)
        if (ShownThrough(by, chain, level + 1, out)) return true;
  }
  return false;
}

Showing ShowingOf(const Segment* s) {
  Showing out;
  if (!ShownThrough(s, {}, 0, &out)) out.chain = WindowChain(s);
  return out;
}

struct Frame {
  double origin[3], right[3], up[3], dir[3], halfW, halfH;
  double distance;   // from the camera to the target
  bool perspective;  // a point z in front of the camera shows distance / z as far out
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
  f->distance = 0;
  for (int i = 0; i < 3; ++i) f->distance += (c.target[i] - c.position[i]) * f->dir[i];
  f->perspective = c.projection == "perspective";
  return f->halfW > 0 && f->halfH > 0;
}

enum System { kObject, kWorld, kLocalWindow, kOuterWindow, kLocalPixels, kOuterPixels };

int SystemOf(const std::string& name) {
  std::string n = NormName(name);
  if (n == "object") return kObject;
  if (n == "world") return kWorld;
  if (n == "local window") return kLocalWindow;
  if (n == "outer window") return kOuterWindow;
  if (n == "local pixels") return kLocalPixels;
  if (n == "outer pixels") return kOuterPixels;
  return -1;
}

bool IsPixels(int system) { return system == kLocalPixels || system == kOuterPixels; }

// A point's way from one system to another: up to the outer window, then down.
// Pixels count from the top left corner of the device (outer) or of the local
// window (local), x to the right and y down; pixel i covers i to i + 1.
class Converter {
 public:
  Converter(const Segment* s, std::vector<const float*> chain, const DeviceView* device)
      : device_(device), chain_(std::move(chain)) {
    NetState net = NetOf(s);
    frameOk_ = CameraFrame(net.camera, &f_);
    modelling_ = net.modelling;
    if (frameOk_ && net.camera.projection != "stretched") {
      // As drawn: the field keeps its aspect, the short side widened to the
      // local window's shape (on the device, else in a square outer window).
      double w = 1, h = 1;
      ChainFraction(chain_, &w, &h);
      if (device_) w *= device_->right - device_->left, h *= device_->bottom - device_->top;
      if (w > 0 && h > 0) {
        if (w / h > f_.halfW / f_.halfH) f_.halfW = f_.halfH * w / h;
        else f_.halfH = f_.halfW * h / w;
      }
    }
  }

  bool Run(int from, double p[3], int to) {
    return Up(from, p) && Down(to, p);
  }

 private:
  // The local window's corners in the outer window.
  void LocalBox(double* l, double* r, double* b, double* t) const {
    double lo[2] = {-1, -1}, hi[2] = {1, 1};
    for (const float* w : chain_) {
      for (double* q : {lo, hi}) {
        q[0] = w[0] + (q[0] + 1) / 2 * (w[1] - w[0]);
        q[1] = w[2] + (q[1] + 1) / 2 * (w[3] - w[2]);
      }
    }
    *l = lo[0], *b = lo[1], *r = hi[0], *t = hi[1];
  }
  double PixelsWide() const { return device_->right - device_->left; }
  double PixelsHigh() const { return device_->bottom - device_->top; }

  bool Up(int from, double p[3]) {
    if (IsPixels(from) && (!device_ || !(PixelsWide() > 0) || !(PixelsHigh() > 0))) return false;
    switch (from) {
      case kObject:
        TransformPoint(modelling_, p, p);
        [[fallthrough]];
      case kWorld: {
        if (!frameOk_) return false;
        double d[3] = {p[0] - f_.origin[0], p[1] - f_.origin[1], p[2] - f_.origin[2]};
        p[0] = (d[0] * f_.right[0] + d[1] * f_.right[1] + d[2] * f_.right[2]) / f_.halfW;
        p[1] = (d[0] * f_.up[0] + d[1] * f_.up[1] + d[2] * f_.up[2]) / f_.halfH;
        p[2] = d[0] * f_.dir[0] + d[1] * f_.dir[1] + d[2] * f_.dir[2];
        if (f_.perspective) {
          double z = p[2] + f_.distance;
          if (!(z > 0)) return false;  // at or behind the camera
          p[0] *= f_.distance / z, p[1] *= f_.distance / z;
        }
        [[fallthrough]];
      }
      case kLocalWindow:
        for (const float* w : chain_) {
          p[0] = w[0] + (p[0] + 1) / 2 * (w[1] - w[0]);
          p[1] = w[2] + (p[1] + 1) / 2 * (w[3] - w[2]);
        }
        return true;
      case kOuterWindow: return true;
      case kLocalPixels: {
        double l, r, b, t;
        LocalBox(&l, &r, &b, &t);
        double wide = (r - l) / 2 * PixelsWide(), high = (t - b) / 2 * PixelsHigh();
        p[0] = l + p[0] / wide * (r - l);
        p[1] = t - p[1] / high * (t - b);
        return true;
      }
      case kOuterPixels:
        p[0] = (p[0] - device_->left) / PixelsWide() * 2 - 1;
        p[1] = 1 - (p[1] - device_->top) / PixelsHigh() * 2;
        return true;
    }
    return false;
  }

  bool Down(int to, double p[3]) {
    if (IsPixels(to) && (!device_ || !(PixelsWide() > 0) || !(PixelsHigh() > 0))) return false;
    switch (to) {
      case kOuterWindow: return true;
      case kOuterPixels:
        p[0] = device_->left + (p[0] + 1) / 2 * PixelsWide();
        p[1] = device_->top + (1 - p[1]) / 2 * PixelsHigh();
        return true;
      case kLocalPixels: {
        double l, r, b, t;
        LocalBox(&l, &r, &b, &t);
        if (r == l || t == b) return false;
        double wide = (r - l) / 2 * PixelsWide(), high = (t - b) / 2 * PixelsHigh();
        p[0] = (p[0] - l) / (r - l) * wide;
        p[1] = (t - p[1]) / (t - b) * high;
        return true;
      }
      default: break;
    }
    for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {  // outer -> local window
      const float* w = *it;
      if (w[1] == w[0] || w[3] == w[2]) return false;
      p[0] = (p[0] - w[0]) / (w[1] - w[0]) * 2 - 1;
      p[1] = (p[1] - w[2]) / (w[3] - w[2]) * 2 - 1;
    }
    if (to == kLocalWindow) return true;
    if (!frameOk_) return false;  // local window -> world
    if (f_.perspective) {
      double z = p[2] + f_.distance;
      if (!(z > 0)) return false;
      p[0] *= z / f_.distance, p[1] *= z / f_.distance;
    }
    double q[3];
    for (int i = 0; i < 3; ++i)
      q[i] = f_.origin[i] + p[0] * f_.halfW * f_.right[i] + p[1] * f_.halfH * f_.up[i] + p[2] * f_.dir[i];
    for (int i = 0; i < 3; ++i) p[i] = q[i];
    if (to == kWorld) return true;
    Matrix inverse;  // world -> object
    if (!InvertAffine(modelling_, &inverse)) return false;
    TransformPoint(inverse, p, p);
    return true;
  }

  const DeviceView* device_;
  std::vector<const float*> chain_;
  Frame f_;
  bool frameOk_ = false;
  Matrix modelling_;
};

}  // namespace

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
  Segment* s = Resolve(View(path), false);
  if (!s) return 0;
  NetState net = NetOf(s, (1u << kTextFont) | (1u << kCamera));  // what the measure reads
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
  Segment* s = Resolve(View(path), false);
  if (!s || !in || !out) return 0;
  int from = SystemOf(Str(from_system)), to = SystemOf(Str(to_system));
  if (from < 0 || to < 0) {
    ReportOption(from < 0 ? Str(from_system) : Str(to_system));
    return 0;
  }
  // The device's shape counts for every system: a camera keeps its field's
  // aspect in the window it has there, as drawn.
  Showing shown = ShowingOf(s);
  DeviceView device;
  bool hasDevice = shown.driver && DeviceViewOf(shown.driver, &device);
  if ((IsPixels(from) || IsPixels(to)) && !hasDevice) {
    std::string message = "\"";  // built in steps: GCC 12 warns wrongly on "..." + string + "..."
    message.append(PathOf(s)).append("\" is not shown on a device.");
    ReportError(err::kUsage, err::kBadArgument, message);
    return 0;
  }
  double p[3] = {in[0], in[1], in[2]};
  if (!Converter(s, std::move(shown.chain), hasDevice ? &device : nullptr).Run(from, p, to)) {
    ReportError(err::kUsage, err::kBadArgument, "The camera or a window of \"" + PathOf(s) + "\" is degenerate.");
    return 0;
  }
  for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(p[i]);
  return 1;
}
