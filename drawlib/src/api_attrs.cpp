// Exports: attributes of the open segment (or of a named one) and their Show forms.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "attrs.h"
#include "core.h"
#include "point_segment.h"

using namespace qd;

namespace {

// Reads and writes segment attributes for the exported calls, with shared helpers doing the work
// behind the one-line exports. Set and SetValue take the open segment, offer the change to
// ChangePointAttrs and, if it declines, apply it to the AttrSet from AttrsOf. Code that writes
// fields directly must also call Mark with the attribute id, because readers ask Has(id) before
// they use the segment's own data. Readers start from CurrentOrRoot, prefer what the segment sets
// itself and otherwise use the state resolved by NetOf. Text attributes travel through
// SetFromText, TextOf and NetText, while numeric ones are copied as values.
float F(double v) { return static_cast<float>(v); }

// The null test lets the exports for named segments pass the result of Resolve straight in. Only
// the camera branch hands SetFromText the inherited state; for other ids that argument is null.
void SetOn(Segment* s, int id, const std::string& text) {
  if (!s) return;
  AttrSet& a = AttrsOf(s);
  if (id == kCamera) {
    NetState inherited = InheritedOf(s);
    SetFromText(a, id, text, &inherited);
  } else {
    SetFromText(a, id, text, nullptr);
  }
}

// Numeric attributes are stored directly (no text round trip): a plot sets them
// on every point segment. A point segment keeps the ones it may set.
template <typename Fn>
void SetValue(const char* routine, int id, Fn store) {
  // The segment from OpenAsIs can still be a point segment, so ChangePointAttrs gets the first
  // chance at the change.
  ApiScope scope(routine);
  Segment* s = OpenAsIs();
  if (!s) return;
  // The mark follows the store and belongs to it: without it OwnOrNet would find Has(id) false and
  // go on answering with the resolved value.
  auto change = [id, &store](AttrSet& a) {
    store(a);
    a.Mark(id);
  };
  // One lambda serves both routes, so the value and its mark are written the same way whichever
  // AttrSet receives them. AttrsOf is reached only when ChangePointAttrs returns false.
  if (!ChangePointAttrs(s, id, change)) change(AttrsOf(s));
}

void Set(const char* routine, int id, const char* text) {
  ApiScope scope(routine);
  Segment* s = OpenAsIs();
  if (!s) return;
  std::string t = Str(text);
  // The lambda borrows t and id for the length of this call. When the change is declined, the same
  // text goes through SetOn instead.
  if (!ChangePointAttrs(s, id, [id, &t](AttrSet& a) { SetFromText(a, id, t, nullptr); })) SetOn(s, id, t);
}

// Unset: the open segment no longer sets the attribute itself.
void Unset(const char* routine, int id) {
  // Attributes are reached through the attrs pointer and not through AttrsOf, so a segment that
  // holds none is simply left alone. Touch comes before the change, as in the other unset
  // routines.
  ApiScope scope(routine);
  if (Segment* s = OpenOrReport()) {
    Touch(s);
    if (Body(s).attrs) Body(s).attrs->Clear(id);
  }
}

// The choice between own and resolved text is made for the attribute as a whole. ShowOneOn makes
// it for a single item, so the two can draw on different sources for the same segment.
std::string ShowText(const Segment* s, int id) {
  if (Body(s).attrs && Body(s).attrs->Has(id)) return TextOf(*Body(s).attrs, id);
  return NetText(NetOf(s), id);
}

// The return value is whatever CopyOut returns, unlike ShowOneOn, which returns 1 or 0 for found
// or not.
int Show(int id, char* buffer, int size) { return CopyOut(ShowText(CurrentOrRoot(), id), buffer, size); }

// One item: the segment's own, else the inherited one. Returns whether found.
int ShowOneOn(const Segment* s, int id, const char* item, char* buffer, int size) {
  std::string value;
  // OneOf decides here, not Has: an attribute that is set but lacks this item falls through to the
  // resolved state.
  if (Body(s).attrs && OneOf(*Body(s).attrs, id, Str(item), &value)) {
    CopyOut(value, buffer, size);
    return 1;
  }
  bool found = false;
  // NetOf is given a mask with just this attribute's bit and the normalised item name. The shift
  // needs an id below 32.
  value = NetOneOf(NetOf(s, 1u << id, NormName(Str(item))), id, Str(item), &found);
  // The buffer is filled even when nothing was found, so callers must go by the return value.
  CopyOut(value, buffer, size);
  return found ? 1 : 0;
}

// The segment's own state, else the resolved one, for numeric attributes.
template <typename Fn>
void OwnOrNet(int id, Fn fn) {
  // Hands fn one NetState whichever source applies, so that each numeric reader needs a single
  // lambda. The callback runs exactly once, before this function returns, which is why callers can
  // capture locals by reference.
  const Segment* s = CurrentOrRoot();
  if (Body(s).attrs && Body(s).attrs->Has(id)) {
    // Only the numeric fields and the camera are copied into this temporary state. A callback
    // should read just the field that belongs to the id it asked for; text attributes and colours
    // keep their defaults here. A new numeric attribute read through this helper needs its own
    // copy line.
    NetState own;
    const AttrSet& a = *Body(s).attrs;
    own.lineWeight = a.lineWeight, own.edgeWeight = a.edgeWeight, own.markerSize = a.markerSize;
    std::copy(a.textPath, a.textPath + 3, own.textPath);
    std::copy(a.window, a.window + 4, own.window);
    own.userValue = a.userValue;
    // The camera is held by pointer and may be absent, in which case own keeps its default camera.
    if (a.camera) own.camera = *a.camera;
    fn(own);
  } else {
    fn(NetOf(s));
  }
}

void SetColorVal(const char* routine, const std::string& kinds, const ColorVal& c) {
  ApiScope scope(routine);
  Segment* s = OpenAsIs();
  if (!s) return;
  uint32_t mask = 0;
  // The kinds are parsed before anything is changed, so a list that cannot be read leaves the
  // segment's colours as they were.
  if (!ParseColorKinds(kinds, &mask)) return ReportOption(kinds);
  auto change = [mask, &c](AttrSet& a) {
    // The colours are copied, altered and assigned back as a whole, which keeps the kinds outside
    // the mask. A mask of 5, for example, writes kinds 0 and 2 and leaves kind 1 alone.
    ColorArray colors = a.colors.Copy();
    for (int k = 0; k < kColorKinds; ++k)
      if ((mask >> k) & 1u) colors.kind[k] = c;
    a.colors.Assign(colors);
    a.Mark(kColor);
  };
  if (!ChangePointAttrs(s, kColor, change)) change(AttrsOf(s));
}

void CameraPart(const char* routine, const std::function<void(Camera&)>& change) {
  ApiScope scope(routine);
  Segment* s = OpenOrReport();
  if (!s) return;
  AttrSet& a = AttrsOf(s);
  // The first change starts from a copy of the inherited camera, so setting only the position
  // keeps the inherited target, up vector, field and projection. Later calls find the segment's
  // own camera and build on that.
  if (!a.camera) a.camera = std::make_unique<Camera>(InheritedOf(s).camera);
  change(*a.camera);
  a.Mark(kCamera);
}

}  // namespace

// ---- Colour ----------------------------------------------------------------------------

extern "C" void qd_set_color(const char* spec) { Set("qd_set_color", kColor, spec); }

extern "C" void qd_set_color_by_index(const char* kinds, int index) {
  // The scope is opened here only for the error; on the normal path SetColorVal opens one under
  // the same routine name.
  if (index < 0) {
    ApiScope scope("qd_set_color_by_index");
    return ReportError(err::kUsage, err::kBadArgument, "Colour index " + std::to_string(index) + " is not valid.");
  }
  ColorVal c;
  // Mode 2 says that the index holds the colour, mode 3 that rgb does, and mode 0 that the kind is
  // not set. The readers below depend on these numbers.
  c.mode = 2;
  // Capped at the largest int16_t, since the cast would wrap larger values: 40000 is stored as
  // 32767 and not as -25536.
  c.index = static_cast<int16_t>(std::min(index, 32767));
  SetColorVal("qd_set_color_by_index", Str(kinds), c);
}

extern "C" void qd_set_color_by_value(const char* kinds, const char* space, double a, double b, double c) {
  std::string sp = NormName(Str(space));
  ColorVal v;
  v.mode = 3;
  v.rgb[0] = F(a), v.rgb[1] = F(b), v.rgb[2] = F(c);
  // Both ends are allowed. A NaN component fails its comparisons and is refused along with values
  // outside the range.
  bool inRange = a >= 0 && a <= 1 && b >= 0 && b <= 1 && c >= 0 && c <= 1;
  if (sp != "rgb" || !inRange) {
    ApiScope scope("qd_set_color_by_value");
    return ReportOption(Str(space) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
  }
  SetColorVal("qd_set_color_by_value", Str(kinds), v);
}

extern "C" void qd_set_color_map_by_value(const char* space, int count, const float* triples) {
  ApiScope scope("qd_set_color_map_by_value");
  Segment* s = OpenOrReport();
  if (!s) return;
  // Everything is checked before the segment is changed, and the limit of 32 entries matches what
  // the readers assume.
  if (NormName(Str(space)) != "rgb" || count < 1 || count > 32 || !triples)
    return ReportError(err::kUsage, err::kBadArgument, "A colour map of " + std::to_string(count) + " entries is not valid.");
  // Starts from the inherited map, not from one the segment set earlier. With a count of 2 the
  // first six floats are replaced and entries 2 and up come from the inherited map. The copy
  // writes in place, so that map must already hold at least 3 * count floats.
  std::vector<float> map = InheritedOf(s).colorMap;
  std::copy(triples, triples + 3 * count, map.begin());
  AttrSet& a = AttrsOf(s);
  a.colorMap = std::make_unique<std::vector<float>>(map);
  a.Mark(kColorMap);
}

extern "C" void qd_unset_color(void) { Unset("qd_unset_color", kColor); }

extern "C" void qd_unset_one_color(const char* kinds) {
  ApiScope scope("qd_unset_one_color");
  Segment* s = OpenOrReport();
  uint32_t mask = 0;
  if (!s) return;
  if (!ParseColorKinds(Str(kinds), &mask)) return ReportOption(Str(kinds));
  // With no colours of its own the segment has nothing to unset, and the call ends before Touch.
  if (!Body(s).attrs || !Body(s).attrs->colors) return;
  Touch(s);
  bool any = false;
  ColorArray colors = Body(s).attrs->colors.Copy();
  for (int k = 0; k < kColorKinds; ++k) {
    if ((mask >> k) & 1u) colors.kind[k] = ColorVal{};
    // Tested after the clearing, and for each kind, so any ends up true exactly when some kind is
    // still set.
    any |= colors.kind[k].mode != 0;
  }
  Body(s).attrs->colors.Assign(colors);
  // Once no kind is left the attribute itself is cleared, so that Has(kColor) no longer claims the
  // segment sets a colour.
  if (!any) Body(s).attrs->Clear(kColor);
}

extern "C" int qd_show_color(char* buffer, int size) { return Show(kColor, buffer, size); }

extern "C" int qd_show_one_color(const char* kind, char* buffer, int size) {
  return ShowOneOn(CurrentOrRoot(), kColor, kind, buffer, size);
}

// The colour of one kind as a colour map index: its own index when it was set by
// index, else the first map entry of the same colour, else the nearest one.
extern "C" int qd_show_one_color_by_index(const char* kind) {
  const Segment* s = CurrentOrRoot();
  NetState n = NetOf(s);
  uint32_t mask = 0;
  // An unreadable kind gives 0 without a report, which cannot be told apart from a real index 0.
  if (!ParseColorKinds(Str(kind), &mask)) return 0;
  // Takes the lowest bit of the mask, so a text that names several kinds is answered for one of
  // them: mask 6 gives kind 1. The loop ends only because a successful parse is expected to set at
  // least one bit.
  int k = 0;
  while (!((mask >> k) & 1u)) ++k;
  ColorVal c = n.colors[k];
  // The segment's own colour replaces the resolved one only when this kind is set, that is when
  // its mode is not 0.
  if (Body(s).attrs && Body(s).attrs->colors && Body(s).attrs->colors[k].mode) c = Body(s).attrs->colors[k];
  if (c.mode == 2) return c.index;
  float best = 1e9f;
  int bestIndex = 0;
  for (int i = 0; i < 32; ++i) {
    float d = 0;
    // The distance is the sum of the three component differences. For the colour 0.9 0.1 0 and a
    // map entry 1 0 0 it is 0.1 + 0.1 + 0 = 0.2.
    for (int j = 0; j < 3; ++j) d += std::abs(n.colorMap[3 * i + j] - c.rgb[j]);
    // The strict comparison keeps the earliest of equal entries. An exact match has distance 0,
    // which no later entry can beat.
    if (d < best) best = d, bestIndex = i;
  }
  return bestIndex;
}

extern "C" int qd_show_one_color_by_value(const char* kind, float* r, float* g, float* b) {
  const Segment* s = CurrentOrRoot();
  NetState n = NetOf(s);
  uint32_t mask = 0;
  // On this return r, g and b are left untouched.
  if (!ParseColorKinds(Str(kind), &mask)) return 0;
  int k = 0;
  while (!((mask >> k) & 1u)) ++k;
  ColorVal c = n.colors[k];
  if (Body(s).attrs && Body(s).attrs->colors && Body(s).attrs->colors[k].mode) c = Body(s).attrs->colors[k];
  float rgb[3];
  // The resolved colour map goes along because a colour set by index carries no components of its
  // own.
  ColorRGB(c, n.colorMap, rgb);
  if (r) *r = rgb[0];
  if (g) *g = rgb[1];
  if (b) *b = rgb[2];
  return 1;
}

extern "C" int qd_show_color_map_by_value(float* triples32) {
  const Segment* s = CurrentOrRoot();
  std::vector<float> map = (Body(s).attrs && Body(s).attrs->colorMap) ? *Body(s).attrs->colorMap : NetOf(s).colorMap;
  // Copies the whole map, so the caller's array needs room for 32 entries of three floats, 96 in
  // all. A null pointer skips the copy and still returns 32.
  if (triples32) std::copy(map.begin(), map.end(), triples32);
  return 32;
}

// ---- Patterns, weights, markers, text -----------------------------------------------------

extern "C" void qd_set_line_pattern(const char* p) { Set("qd_set_line_pattern", kLinePattern, p); }
extern "C" void qd_set_edge_pattern(const char* p) { Set("qd_set_edge_pattern", kEdgePattern, p); }
extern "C" void qd_set_face_pattern(const char* p) { Set("qd_set_face_pattern", kFacePattern, p); }
extern "C" void qd_set_window_pattern(const char* p) { Set("qd_set_window_pattern", kWindowPattern, p); }
extern "C" void qd_unset_window_pattern(void) { Unset("qd_unset_window_pattern", kWindowPattern); }
extern "C" int qd_show_line_pattern(char* b, int n) { return Show(kLinePattern, b, n); }
extern "C" int qd_show_edge_pattern(char* b, int n) { return Show(kEdgePattern, b, n); }
extern "C" int qd_show_face_pattern(char* b, int n) { return Show(kFacePattern, b, n); }
extern "C" int qd_show_window_pattern(char* b, int n) { return Show(kWindowPattern, b, n); }

extern "C" void qd_set_line_weight(double w) {
  SetValue("qd_set_line_weight", kLineWeight, [w](AttrSet& a) { a.lineWeight = F(w); });
}
extern "C" void qd_set_edge_weight(double w) {
  SetValue("qd_set_edge_weight", kEdgeWeight, [w](AttrSet& a) { a.edgeWeight = F(w); });
}
// The weight was narrowed to float when it was set, so 0.1 comes back as about 0.1000000015.
// Compare with a tolerance.
extern "C" double qd_show_line_weight(void) {
  double v = 0;
  OwnOrNet(kLineWeight, [&v](const NetState& n) { v = n.lineWeight; });
  return v;
}
extern "C" double qd_show_edge_weight(void) {
  double v = 0;
  OwnOrNet(kEdgeWeight, [&v](const NetState& n) { v = n.edgeWeight; });
  return v;
}

extern "C" void qd_set_marker_symbol(const char* s) { Set("qd_set_marker_symbol", kMarkerSymbol, s); }
extern "C" void qd_set_marker_size(double v) {
  SetValue("qd_set_marker_size", kMarkerSize, [v](AttrSet& a) { a.markerSize = F(v); });
}
extern "C" int qd_show_marker_symbol(char* b, int n) { return Show(kMarkerSymbol, b, n); }
extern "C" double qd_show_marker_size(void) {
  double v = 0;
  OwnOrNet(kMarkerSize, [&v](const NetState& n) { v = n.markerSize; });
  return v;
}

extern "C" void qd_set_text_alignment(const char* a) { Set("qd_set_text_alignment", kTextAlignment, a); }
extern "C" void qd_set_text_path(double x, double y, double z) {
  // The components are stored as given, without any scaling, and qd_show_text_path returns them in
  // the same order.
  SetValue("qd_set_text_path", kTextPath, [=](AttrSet& a) {
    a.textPath[0] = F(x), a.textPath[1] = F(y), a.textPath[2] = F(z);
  });
}
extern "C" void qd_set_text_font(const char* o) { Set("qd_set_text_font", kTextFont, o); }
extern "C" int qd_show_text_alignment(char* b, int n) { return Show(kTextAlignment, b, n); }
extern "C" void qd_show_text_path(float* x, float* y, float* z) {
  OwnOrNet(kTextPath, [&](const NetState& n) {
    if (x) *x = n.textPath[0];
    if (y) *y = n.textPath[1];
    if (z) *z = n.textPath[2];
  });
}
extern "C" int qd_show_text_font(char* b, int n) { return Show(kTextFont, b, n); }
extern "C" int qd_show_one_text_font(const char* o, char* b, int n) {
  return ShowOneOn(CurrentOrRoot(), kTextFont, o, b, n);
}

// ---- Visibility, selectability, option lists ----------------------------------------------

extern "C" void qd_set_visibility(const char* o) { Set("qd_set_visibility", kVisibility, o); }
extern "C" void qd_unset_visibility(void) { Unset("qd_unset_visibility", kVisibility); }
extern "C" int qd_show_visibility(char* b, int n) { return Show(kVisibility, b, n); }
extern "C" int qd_show_one_visibility(const char* k, char* b, int n) {
  return ShowOneOn(CurrentOrRoot(), kVisibility, k, b, n);
}
extern "C" void qd_set_selectability(const char* o) { Set("qd_set_selectability", kSelectability, o); }
extern "C" void qd_unset_selectability(void) { Unset("qd_unset_selectability", kSelectability); }
extern "C" int qd_show_selectability(char* b, int n) { return Show(kSelectability, b, n); }
extern "C" int qd_show_one_selectability(const char* k, char* b, int n) {
  return ShowOneOn(CurrentOrRoot(), kSelectability, k, b, n);
}

extern "C" void qd_set_heuristics(const char* o) { Set("qd_set_heuristics", kHeuristics, o); }
extern "C" int qd_show_heuristics(char* b, int n) { return Show(kHeuristics, b, n); }
extern "C" int qd_show_one_heuristic(const char* o, char* b, int n) {
  return ShowOneOn(CurrentOrRoot(), kHeuristics, o, b, n);
}
extern "C" void qd_set_rendering_options(const char* o) { Set("qd_set_rendering_options", kRendering, o); }
extern "C" void qd_unset_one_rendering_option(const char* name) {
  ApiScope scope("qd_unset_one_rendering_option");
  Segment* s = OpenOrReport();
  if (!s || !Body(s).attrs) return;
  Touch(s);
  AttrSet& a = *Body(s).attrs;
  std::string n = NormName(Str(name));
  // The lock lives in its own fields and not in the option list, so it has to be reset separately.
  if (n == "attribute lock") {
    a.lockSet = false;
    a.lock = Lock{};
  } else if (a.rendering) {
    auto& l = *a.rendering;
    // Removes every entry with this name. The comparison is exact against the normalised name, so
    // it relies on the list holding names in that form.
    l.erase(std::remove_if(l.begin(), l.end(), [&n](const Opt& o) { return o.name == n; }), l.end());
  }
  // The lock and the list share one attribute id, so it is cleared only when both are gone;
  // otherwise the remaining one would stop being seen as set.
  if (!a.lockSet && (!a.rendering || a.rendering->empty())) a.Clear(kRendering);
}
extern "C" int qd_show_rendering_options(char* b, int n) { return Show(kRendering, b, n); }
extern "C" int qd_show_one_rendering_option(const char* o, char* b, int n) {
  return ShowOneOn(CurrentOrRoot(), kRendering, o, b, n);
}
extern "C" void qd_set_driver_options(const char* o) { Set("qd_set_driver_options", kDriver, o); }
extern "C" int qd_show_driver_options(char* b, int n) { return Show(kDriver, b, n); }
extern "C" int qd_show_one_driver_option(const char* o, char* b, int n) {
  return ShowOneOn(CurrentOrRoot(), kDriver, o, b, n);
}

// ---- Window and camera ---------------------------------------------------------------------

extern "C" void qd_set_window(double l, double r, double b, double t) {
  SetValue("qd_set_window", kWindow, [=](AttrSet& a) {
    // The order l, r, b, t is shared with qd_show_window, which reads the same four slots.
    a.window[0] = F(l), a.window[1] = F(r), a.window[2] = F(b), a.window[3] = F(t);
  });
}
extern "C" void qd_unset_window(void) { Unset("qd_unset_window", kWindow); }
extern "C" void qd_show_window(float* l, float* r, float* b, float* t) {
  OwnOrNet(kWindow, [&](const NetState& n) {
    if (l) *l = n.window[0];
    if (r) *r = n.window[1];
    if (b) *b = n.window[2];
    if (t) *t = n.window[3];
  });
}
extern "C" void qd_set_window_frame(const char* o) { Set("qd_set_window_frame", kWindowFrame, o); }
extern "C" int qd_show_window_frame(char* b, int n) { return Show(kWindowFrame, b, n); }

extern "C" void qd_set_camera_position(double x, double y, double z) {
  CameraPart("qd_set_camera_position", [=](Camera& c) { c.position[0] = F(x), c.position[1] = F(y), c.position[2] = F(z); });
}
extern "C" void qd_set_camera_target(double x, double y, double z) {
  CameraPart("qd_set_camera_target", [=](Camera& c) { c.target[0] = F(x), c.target[1] = F(y), c.target[2] = F(z); });
}
extern "C" void qd_set_camera_up_vector(double x, double y, double z) {
  CameraPart("qd_set_camera_up_vector", [=](Camera& c) { c.up[0] = F(x), c.up[1] = F(y), c.up[2] = F(z); });
}
extern "C" void qd_set_camera_field(double w, double h) {
  CameraPart("qd_set_camera_field", [=](Camera& c) { c.field[0] = F(w), c.field[1] = F(h); });
}

static bool ProjectionName(const std::string& text, std::string* out) {
  std::string p = NormName(text);
  // The last test is a prefix match: any text that begins with "oblique" is accepted and passed on
  // whole, including what follows the word. On failure out is not written.
  if (p == "orthographic" || p == "perspective" || p == "stretched" || p.rfind("oblique", 0) == 0) {
    *out = p;
    return true;
  }
  ReportOption(text);
  return false;
}

extern "C" void qd_set_camera_projection(const char* projection) {
  std::string p;
  {
    // The inner block ends this scope before CameraPart opens its own under the same name. A bad
    // projection returns from here, before the camera is touched.
    ApiScope scope("qd_set_camera_projection");
    if (!ProjectionName(Str(projection), &p)) return;
  }
  CameraPart("qd_set_camera_projection", [&p](Camera& c) { c.projection = p; });
}

// The camera that shows exactly the rectangle: looking down z at its centre.
extern "C" void qd_set_camera_by_volume(const char* projection, double xmin, double xmax, double ymin,
                                        double ymax) {
  std::string p;
  {
    ApiScope scope("qd_set_camera_by_volume");
    if (!ProjectionName(Str(projection), &p)) return;
    // Written as negated comparisons so that a NaN limit is refused as well as an empty or
    // reversed range.
    if (!(xmax > xmin) || !(ymax > ymin))
      return ReportError(err::kUsage, err::kBadArgument, "The camera volume is empty.");
  }
  CameraPart("qd_set_camera_by_volume", [=](Camera& c) {
    float cx = F((xmin + xmax) / 2), cy = F((ymin + ymax) / 2);
    // Resets the camera first, so no up vector or other part of an inherited or earlier camera
    // survives.
    c = Camera{};
    c.target[0] = cx, c.target[1] = cy, c.target[2] = 0;
    // For x from 0 to 10 and y from -2 to 2 the target is 5 0 0, the position 5 0 -5 and the field
    // 10 by 4.
    c.position[0] = cx, c.position[1] = cy, c.position[2] = -5;
    c.field[0] = F(xmax - xmin), c.field[1] = F(ymax - ymin);
    c.projection = p;
  });
}

// The position, target and up arrays take three floats each and field takes two; a null array is
// skipped. The return value is that of CopyOut for the projection text.
extern "C" int qd_show_camera(float* position, float* target, float* up, float* field, char* projection,
                              int size) {
  int written = 0;
  OwnOrNet(kCamera, [&](const NetState& n) {
    const Camera& c = n.camera;
    if (position) std::copy(c.position, c.position + 3, position);
    if (target) std::copy(c.target, c.target + 3, target);
    if (up) std::copy(c.up, c.up + 3, up);
    if (field) std::copy(c.field, c.field + 2, field);
    written = CopyOut(c.projection, projection, size);
  });
  return written;
}

// ---- User options and value ------------------------------------------------------------------

extern "C" void qd_set_user_options(const char* o) { Set("qd_set_user_options", kUserOptions, o); }

static void UnsetUserOption(Segment* s, const std::string& name) {
  // Accepts a null segment, so both callers can pass their lookup result directly. Without a list
  // of its own the segment is not touched.
  if (!s || !Body(s).attrs || !Body(s).attrs->userOptions) return;
  Touch(s);
  std::string n = NormName(name);
  auto& l = *Body(s).attrs->userOptions;
  l.erase(std::remove_if(l.begin(), l.end(), [&n](const Opt& o) { return o.name == n; }), l.end());
  // An empty list must not count as set, or ShowText would show it in place of the inherited
  // options.
  if (l.empty()) Body(s).attrs->Clear(kUserOptions);
}

extern "C" void qd_unset_one_user_option(const char* name) {
  ApiScope scope("qd_unset_one_user_option");
  UnsetUserOption(OpenOrReport(), Str(name));
}
extern "C" int qd_show_user_options(char* b, int n) { return Show(kUserOptions, b, n); }
extern "C" int qd_show_one_user_option(const char* name, char* b, int n) {
  return ShowOneOn(CurrentOrRoot(), kUserOptions, name, b, n);
}
extern "C" void qd_set_user_value(int64_t value) {
  {
    ApiScope scope("qd_set_user_value");
    Segment* s = OpenAsIs();
    // SetPointValue returning true means the point has taken the value and the work is done.
    // Stopping on null here also keeps SetValue from asking for the open segment a second time.
    if (!s || SetPointValue(s, value)) return;
  }
  SetValue("qd_set_user_value", kUserValue, [value](AttrSet& a) { a.userValue = value; });
}
extern "C" int64_t qd_show_user_value(void) {
  // A point segment answers without leaving its form (brushing asks each point).
  const std::vector<Segment*>& open = T().open;
  // The last entry of the open list is the current segment. A point without a value of its own
  // answers with the resolved one; other segments, or none open, go through OwnOrNet.
  if (!open.empty() && open.back()->point)
    return open.back()->hasValue ? open.back()->pt.value : NetOf(open.back()).userValue;
  int64_t v = 0;
  OwnOrNet(kUserValue, [&v](const NetState& n) { v = n.userValue; });
  return v;
}

// ---- Attributes of a named segment -----------------------------------------------------------

extern "C" void qd_set_visibility_of(const char* path, const char* o) {
  ApiScope scope("qd_set_visibility_of");
  // Goes straight to SetOn, without offering the change to ChangePointAttrs as Set does. A path
  // that does not resolve leaves nothing to change.
  SetOn(Resolve(View(path), false), kVisibility, Str(o));
}
extern "C" void qd_set_selectability_of(const char* path, const char* o) {
  ApiScope scope("qd_set_selectability_of");
  SetOn(Resolve(View(path), false), kSelectability, Str(o));
}
extern "C" void qd_unset_selectability_of(const char* path) {
  ApiScope scope("qd_unset_selectability_of");
  Segment* s = Resolve(View(path), false);
  if (s && Body(s).attrs) {
    Touch(s);
    Body(s).attrs->Clear(kSelectability);
  }
}
extern "C" void qd_set_driver_options_of(const char* path, const char* o) {
  ApiScope scope("qd_set_driver_options_of");
  SetOn(Resolve(View(path), false), kDriver, Str(o));
}
extern "C" void qd_unset_one_user_option_of(const char* path, const char* name) {
  ApiScope scope("qd_unset_one_user_option_of");
  UnsetUserOption(Resolve(View(path), false), Str(name));
}
extern "C" int qd_show_one_user_option_of(const char* path, const char* name, char* b, int n) {
  ApiScope scope("qd_show_one_user_option_of");
  Segment* s = Resolve(View(path), false);
  if (!s) {
    // The caller's buffer is given an empty text, so it does not keep an earlier answer when the
    // path fails.
    CopyOut("", b, n);
    return 0;
  }
  return ShowOneOn(s, kUserOptions, name, b, n);
}

// ---- Any attribute by name --------------------------------------------------------------------

extern "C" int qd_show_attribute(const char* name, char* buffer, int size) {
  int id = AttrIdOf(Str(name));
  // An unknown name gives an empty text without a report. The negative id must stop here, since
  // Show expects a real one.
  if (id < 0) return CopyOut("", buffer, size);
  return Show(id, buffer, size);
}

extern "C" int qd_show_net_attribute(const char* name, char* buffer, int size) {
  int id = AttrIdOf(Str(name));
  if (id < 0) return CopyOut("", buffer, size);
  // Uses the resolved state even when the segment sets the attribute itself, which is the
  // difference from qd_show_attribute.
  return CopyOut(NetText(NetOf(CurrentOrRoot()), id), buffer, size);
}
