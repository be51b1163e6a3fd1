// Attribute texts: parsing option text into a segment's attribute set, and the
// canonical text of what a segment sets or what resolves at it.
#include "attrs.h"

#include <cstdlib>

#include "option_text.h"

namespace qd {
namespace {

// Turns option text into stored attribute values and turns stored or resolved values back into
// text. SetFromText picks a parser by attribute id, writes the result into an AttrSet and marks
// the attribute's bit; Clear takes the bit and its storage away again. TextOf and OneOf read such
// a set, while NetText and NetOneOf give the same answers from a NetState, in which every
// attribute has a value. Colours, visibility, selectability and option lists are merged into what
// the segment already sets, whereas the other attributes are replaced. The attribute lock arrives
// as a rendering option but is kept in fields of its own, so the rendering cases treat it
// separately.
constexpr uint32_t kAllVis = (1u << kVisKinds) - 1;
// Geometry leaves out windows and the three lighting kinds, so "geometry=off" does not touch those
// entries.
constexpr uint32_t kGeomVis = (1u << kVFaces) | (1u << kVEdges) | (1u << kVLines) |
                              (1u << kVMarkers) | (1u << kVText);
constexpr uint32_t kLightVis = (1u << kVLightFaces) | (1u << kVLightEdges) | (1u << kVLightMarkers);

// Reads exactly n numbers separated by white space. With n = 3, "1 0 0" succeeds, while "1 0"
// fails for want of a third number and "1 0 0 5" fails at the final check because text is left
// over.
bool ParseFloats(const std::string& text, float* out, int n) {
  const char* p = text.c_str();
  for (int i = 0; i < n; ++i) {
    char* end = nullptr;
    double v = std::strtod(p, &end);
    // strtod leaves end at its start when it finds no number, which covers both text that ran out
    // and a stray character such as a comma.
    if (end == p) return false;
    out[i] = static_cast<float>(v);
    p = end;
  }
  while (*p == ' ') ++p;
  return *p == 0;
}

// Writes the form that ParseFloats reads: the numbers with one blank between them and none at the
// ends.
std::string Floats(const float* v, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    if (i) out += " ";
    out += FormatFloat(v[i]);
  }
  return out;
}

// Looks up a kind name that the caller has already normalised. A true result with ignorable set
// means the name is known but has no entry in the arrays; mask is then left as it was, so callers
// must test ignorable before they use it.
bool VisKindMask(const std::string& kind, uint32_t* mask, bool* ignorable) {
  struct K {
    const char* name;
    uint32_t mask;
  };
  static const K kKinds[] = {
      {"faces", 1u << kVFaces},       {"face", 1u << kVFaces},       {"edges", 1u << kVEdges},
      {"edge", 1u << kVEdges},        {"lines", 1u << kVLines},      {"line", 1u << kVLines},
      {"polylines", 1u << kVLines},   {"markers", 1u << kVMarkers},  {"marker", 1u << kVMarkers},
      {"text", 1u << kVText},         {"windows", 1u << kVWindows},  {"window", 1u << kVWindows},
      {"polygons", (1u << kVFaces) | (1u << kVEdges)},
      {"polygon", (1u << kVFaces) | (1u << kVEdges)},
      {"geometry", kGeomVis},         {"lights", kLightVis},         {"everything", kAllVis}};
  static const char* const kIgnored[] = {"images", "cutting planes", "shadows", "vertices",
                                         "string cursors"};
  *ignorable = false;
  for (const K& k : kKinds) {
    if (kind == k.name) {
      *mask = k.mask;
      return true;
    }
  }
  for (const char* i : kIgnored)
    if (kind == i) return *ignorable = true;
  return false;
}

// Returns the code of a value word, with kVUnset standing for "not understood" as well, so callers
// must refuse it rather than store it. The words allowed depend on the attribute: "mesh quads
// only" is for the visibility of edges, and the forms with "!", "^", "*" or "v" are for
// selectability.
uint8_t VisValueOf(const std::string& text, bool selectability, bool edges) {
  std::string v = NormName(text);
  // One enclosing pair of parentheses is dropped, so "(off)" reads as "off".
  if (v.size() >= 2 && v.front() == '(' && v.back() == ')') v = NormName(v.substr(1, v.size() - 2));
  if (v == "on") return kVOn;
  if (v == "off") return kVOff;
  if (edges && !selectability && v == "mesh quads only") return kVMeshQuads;
  if (!selectability) return kVUnset;
  if (v == "on!" || v == "v!") return kVOnBang;
  if (v == "off!") return kVOffBang;
  if (v == "v") return kVOn;
  if (v == "^") return kVUp;
  if (v == "*") return kVBoth;
  if (v == "^!") return kVUpBang;
  if (v == "*!") return kVBothBang;
  return kVUnset;
}

// "lines=off,edges=off", "on,faces=off", "lights=(faces=off)", "edges=on!, faces=on!".
bool ParseVisSpec(const std::string& text, bool selectability, uint8_t out[kVisKinds]) {
  if (!Balanced(text)) return false;
  bool any = false;
  for (const std::string& raw : SplitTopLevel(text, ',')) {
    std::string item = Trim(raw);
    if (item.empty()) continue;
    size_t eq = item.find('=');
    // An item without "=" is a bare value and goes to every kind, the lighting ones included.
    std::string kind = eq == std::string::npos ? "everything" : NormName(item.substr(0, eq));
    std::string value = eq == std::string::npos ? item : item.substr(eq + 1);
    // Only a parenthesised value with an "=" inside is a group of its own. "lights=(off)" has
    // none, so it takes the ordinary path below and sets all three lighting entries.
    if (kind == "lights" && Trim(value).size() > 1 && Trim(value)[0] == '(' &&
        Trim(value).find('=') != std::string::npos) {
      std::string inner = Trim(value);
      // The outer parentheses are cut off before splitting; "(faces=off,edges=on)" yields
      // "faces=off" and "edges=on".
      for (const std::string& sub : SplitTopLevel(inner.substr(1, inner.size() - 2), ',')) {
        size_t e = sub.find('=');
        if (e == std::string::npos) return false;
        std::string sk = NormName(sub.substr(0, e));
        int k = sk == "faces" ? kVLightFaces : sk == "edges" ? kVLightEdges
                : sk == "markers" ? kVLightMarkers : -1;
        uint8_t v = VisValueOf(sub.substr(e + 1), selectability, false);
        if (k < 0 || v == kVUnset) return false;
        out[k] = v;
        any = true;
      }
      continue;
    }
    uint32_t mask = 0;
    bool ignorable = false;
    if (!VisKindMask(kind, &mask, &ignorable)) return false;
    // A known kind without an entry counts as understood and its value is not looked at, so
    // "shadows=off" succeeds and changes nothing.
    if (ignorable) {
      any = true;
      continue;
    }
    // The mask must be edges and nothing else: "edges=mesh quads only" is accepted, but
    // "polygons=mesh quads only" is refused because its mask holds faces too.
    bool edgesOnly = mask == (1u << kVEdges);
    uint8_t v = VisValueOf(value, selectability, edgesOnly);
    if (v == kVUnset) return false;
    for (int k = 0; k < kVisKinds; ++k)
      if ((mask >> k) & 1u) out[k] = v;
    any = true;
  }
  // Empty text, or text of commas alone, names nothing and is therefore refused.
  return any;
}

// Lists the kinds that are set, in enum order; unset ones are left out, so a set with no entries
// gives an empty text.
std::string VisText(const uint8_t v[kVisKinds]) {
  static const char* const kNames[] = {"faces", "edges", "lines", "markers", "text", "windows"};
  std::string out;
  auto add = [&out](const std::string& s) {
    if (!out.empty()) out += ",";
    out += s;
  };
  // kNames is indexed by VisKind, so its order must follow the enum from kVFaces to kVWindows. The
  // lighting entries come after those and are written below.
  for (int k = 0; k <= kVWindows; ++k)
    if (v[k]) add(std::string(kNames[k]) + "=" + VisValueText(v[k]));
  uint8_t lf = v[kVLightFaces], le = v[kVLightEdges], lm = v[kVLightMarkers];
  // Three equal lighting values fold into one "lights=" item. If they differ, or only some are
  // set, they go into a group: faces off with the other two unset gives "lights=(faces=off)".
  if (lf && lf == le && le == lm) {
    add(std::string("lights=") + VisValueText(lf));
  } else if (lf || le || lm) {
    std::string sub;
    const uint8_t vals[3] = {lf, le, lm};
    const char* const names[3] = {"faces", "edges", "markers"};
    for (int i = 0; i < 3; ++i) {
      if (!vals[i]) continue;
      if (!sub.empty()) sub += ",";
      sub += std::string(names[i]) + "=" + VisValueText(vals[i]);
    }
    add("lights=(" + sub + ")");
  }
  return out;
}

// Gives the value of a single kind. The lighting names are tested first because VisKindMask does
// not know "light faces" and its fellows. An empty result means the kind is unknown or has no
// entry.
std::string OneVis(const uint8_t v[kVisKinds], const std::string& kind) {
  std::string k = NormName(kind);
  if (k == "light faces" || k == "lights") return VisValueText(v[kVLightFaces]);
  if (k == "light edges") return VisValueText(v[kVLightEdges]);
  if (k == "light markers") return VisValueText(v[kVLightMarkers]);
  uint32_t mask = 0;
  bool ignorable = false;
  if (!VisKindMask(k, &mask, &ignorable) || ignorable) return "";
  // A name that covers several kinds answers with the lowest one in enum order, so "polygons" and
  // "everything" both report faces.
  for (int i = 0; i < kVisKinds; ++i)
    if ((mask >> i) & 1u) return VisValueText(v[i]);
  return "";
}

// Later items override earlier ones for the kinds they share. setMask collects the kinds given a
// colour, so the caller can merge just those, and text that sets none is refused.
bool ParseColorSpec(const std::string& text, ColorVal out[kColorKinds], uint32_t* setMask) {
  std::optional<std::vector<OptionItem>> items = SplitOptionText(text);
  if (!items) return false;
  *setMask = 0;
  for (const OptionItem& item : *items) {
    // "faces=(r=1 g=0 b=0)": the kinds, then the colour; a colour alone is for all kinds.
    uint32_t mask = (1u << kColorKinds) - 1;
    if (item.HasValue() && !ParseColorKinds(item.Head(), &mask)) return false;
    ColorVal c;
    if (!ParseColorValue(item.HasValue() ? item.Value() : item.text, &c)) return false;
    for (int k = 0; k < kColorKinds; ++k) {
      if ((mask >> k) & 1u) {
        out[k] = c;
        *setMask |= 1u << k;
      }
    }
  }
  return *setMask != 0;
}

std::string ColorsText(const ColorVal* colors) {
  std::string out;
  for (int k = 0; k < kColorKinds; ++k) {
    // Mode 0 marks a kind that the segment does not set.
    if (!colors[k].mode) continue;
    if (!out.empty()) out += ",";
    out += std::string(ColorKindName(k)) + "=" + ColorText(colors[k]);
  }
  return out;
}

// The order of the eleven numbers (position, target, up, then the two field sizes) and the
// projection at the end must match what ParseCamera reads.
std::string CameraText(const Camera& c) {
  return Floats(c.position, 3) + " " + Floats(c.target, 3) + " " + Floats(c.up, 3) + " " +
         Floats(c.field, 2) + " " + c.projection;
}

// Fills c only after the whole text has been read, so a failure leaves the caller's camera as it
// was. The projection is required, but any non-empty word is taken.
bool ParseCamera(const std::string& text, Camera* c) {
  // Eleven numbers, then the projection word(s).
  const char* p = text.c_str();
  float v[11];
  for (float& f : v) {
    char* end = nullptr;
    double d = std::strtod(p, &end);
    if (end == p) return false;
    f = static_cast<float>(d);
    p = end;
  }
  std::string proj = NormName(p);
  if (proj.empty()) return false;
  for (int i = 0; i < 3; ++i) c->position[i] = v[i], c->target[i] = v[3 + i], c->up[i] = v[6 + i];
  c->field[0] = v[9];
  c->field[1] = v[10];
  c->projection = proj;
  return true;
}

// Puts an option into words: its value if it has one, "off" for the negated form and "on" for the
// bare one. A missing option gives an empty text, which an option's own value might also be, so
// callers go by found.
std::string OptionValue(const OptList& list, const std::string& name, bool* found) {
  const Opt* o = FindOption(list, name);
  *found = o != nullptr;
  if (!o) return "";
  return o->form == 2 ? o->value : o->form == 1 ? "off" : "on";
}

// Creates the list on first use, so call it only when about to write. An id that is not one of the
// other four lists falls through to the user options; callers must pass a list attribute.
OptList& ListOf(AttrSet& a, int id) {
  std::unique_ptr<OptList>* slot = id == kTextFont     ? &a.textFont
                                   : id == kHeuristics ? &a.heuristics
                                   : id == kRendering  ? &a.rendering
                                   : id == kDriver     ? &a.driver
                                                       : &a.userOptions;
  if (!*slot) *slot = std::make_unique<OptList>();
  return **slot;
}

// The reading counterpart of ListOf: it creates nothing and returns null when the segment has no
// such list.
const OptList* ListOfConst(const AttrSet& a, int id) {
  return id == kTextFont     ? a.textFont.get()
         : id == kHeuristics ? a.heuristics.get()
         : id == kRendering  ? a.rendering.get()
         : id == kDriver     ? a.driver.get()
                             : a.userOptions.get();
}

const OptList& NetList(const NetState& n, int id) {
  return id == kTextFont     ? n.textFont
         : id == kHeuristics ? n.heuristics
         : id == kRendering  ? n.rendering
         : id == kDriver     ? n.driver
                             : n.userOptions;
}

bool IsListAttr(int id) {
  return id == kTextFont || id == kHeuristics || id == kRendering || id == kDriver ||
         id == kUserOptions;
}

}  // namespace

// Holds 32 colours of three floats each, 96 in all, the count with which colour maps are parsed
// and written elsewhere here. It is built on the first call and shared from then on.
const std::vector<float>& DefaultColorMap() {
  static const std::vector<float> kMap = [] {
    // 0 white, 1 black, then the primaries, their halves, grey and light grey;
    // 16 to 31 are custom colours, grey until the user replaces them.
    std::vector<float> m = {1, 1, 1,     0, 0, 0,     1, 0, 0,     0, 1, 0,
                            0, 0, 1,     0, 1, 1,     1, 0, 1,     1, 1, 0,
                            0.5f, 0, 0,  0, 0.5f, 0,  0, 0, 0.5f,  0, 0.5f, 0.5f,
                            0.5f, 0, 0.5f, 0.5f, 0.5f, 0, 0.5f, 0.5f, 0.5f, 0.753f, 0.753f, 0.753f};
    for (int i = 16; i < 32; ++i) m.insert(m.end(), {0.5f, 0.5f, 0.5f});
    return m;
  }();
  return kMap;
}

// The state before any segment has set anything: black for all colour kinds except windows and
// lights, which are white, and everything visible and selectable.
NetState::NetState() : colorMap(DefaultColorMap()) {
  ColorVal black, white;
  ParseColorValue("black", &black);
  ParseColorValue("white", &white);
  for (int k = 0; k < kColorKinds; ++k) colors[k] = black;
  colors[kWindows] = white;
  colors[kLights] = white;
  // vis and sel have no initialisers in the struct, so this loop is what gives them their first
  // values.
  for (int k = 0; k < kVisKinds; ++k) vis[k] = kVOn, sel[k] = kVOn;
  ParseOptions("name=arial,size=0.03 sru", &textFont);
}

// The set bit decides whether an attribute counts as set. Storage on the heap is freed as well,
// while plain values such as weights and patterns stay behind unread by Has.
void AttrSet::Clear(int id) {
  set &= ~(1u << id);
  switch (id) {
    case kColor:
      colors.reset();
      break;
    case kColorMap:
      colorMap.reset();
      break;
    case kVisibility:
      // SetFromText writes only the kinds its text names, so values left here would come back with
      // the next visibility text.
      for (uint8_t& v : vis) v = kVUnset;
      break;
    case kSelectability:
      for (uint8_t& v : sel) v = kVUnset;
      break;
    case kModelling:
      modelling.reset();
      break;
    case kCamera:
      camera.reset();
      break;
    case kRendering:
      rendering.reset();
      // The lock came in through the rendering options and has no attribute bit of its own, so it
      // goes with them.
      lockSet = false;
      lock = Lock{};
      break;
    case kTextFont: textFont.reset(); break;
    case kHeuristics: heuristics.reset(); break;
    case kDriver: driver.reset(); break;
    case kUserOptions: userOptions.reset(); break;
    default:
      break;
  }
}

// Each case parses the text and sets ok; the bit is marked at the end, and only on success.
// inherited may be null and is used by the camera case alone.
bool SetFromText(AttrSet& a, int id, const std::string& text, const NetState* inherited) {
  bool ok = true;
  switch (id) {
    case kColor: {
      ColorVal parsed[kColorKinds];
      uint32_t mask = 0;
      if (!(ok = ParseColorSpec(text, parsed, &mask))) break;
      // Colour arrays can be shared with other segments and must not be changed in place. The
      // present colours are copied, the kinds in the mask replaced, and the result assigned as a
      // whole.
      ColorArray colors = a.colors.Copy();
      for (int k = 0; k < kColorKinds; ++k)
        if ((mask >> k) & 1u) colors.kind[k] = parsed[k];
      a.colors.Assign(colors);
      break;
    }
    case kColorMap: {
      // Parsing goes into a local vector, so text with fewer or more than 96 numbers leaves the
      // segment's present map alone.
      std::vector<float> m(96);
      if (!(ok = ParseFloats(text, m.data(), 96))) break;
      a.colorMap = std::make_unique<std::vector<float>>(m);
      break;
    }
    // Code 0 means that the text is not in the table, so it doubles as the failure result in this
    // and the following four cases.
    case kLinePattern: ok = (a.linePattern = LinePatternCode(text)) != 0; break;
    case kEdgePattern: ok = (a.edgePattern = LinePatternCode(text)) != 0; break;
    case kFacePattern: ok = (a.facePattern = FacePatternCode(text)) != 0; break;
    case kWindowPattern: ok = (a.windowPattern = WindowPatternCode(text)) != 0; break;
    case kMarkerSymbol: ok = (a.marker = MarkerSymbolCode(text)) != 0; break;
    case kLineWeight: ok = ParseFloats(text, &a.lineWeight, 1); break;
    case kEdgeWeight: ok = ParseFloats(text, &a.edgeWeight, 1); break;
    case kMarkerSize: ok = ParseFloats(text, &a.markerSize, 1); break;
    case kTextAlignment: ok = CanonicalAlignment(text, a.alignment); break;
    case kTextPath: ok = ParseFloats(text, a.textPath, 3); break;
    case kWindow: ok = ParseFloats(text, a.window, 4); break;
    case kWindowFrame: {
      std::string v = NormName(text);
      ok = v == "on" || v == "off";
      if (ok) a.windowFrame = v == "on" ? 1 : 2;
      break;
    }
    case kVisibility:
    case kSelectability: {
      // All entries start as kVUnset, and after parsing only the others are copied. With edges
      // already off, "faces=on" therefore leaves edges off.
      uint8_t parsed[kVisKinds] = {};
      if (!(ok = ParseVisSpec(text, id == kSelectability, parsed))) break;
      uint8_t* dst = id == kVisibility ? a.vis : a.sel;
      for (int k = 0; k < kVisKinds; ++k)
        if (parsed[k]) dst[k] = parsed[k];
      break;
    }
    case kRendering: {
      const std::optional<OptList>& parsed = ParsedOptions(text);
      if (!(ok = parsed.has_value())) break;
      // Collects everything except the lock. The parsed list is owned by ParsedOptions and lasts
      // only until its next call, so the options are copied.
      OptList rest;
      for (const Opt& o : *parsed) {
        if (o.name == "attribute lock") {
          Lock l;
          if (o.form == 2 && !ParseLock(o.value, &l)) {
            ok = false;
            break;
          }
          // Locks add up ("attribute lock = (color=(text))" then "... (lines)"
          // locks both, as print-black sets one per preference); "no
          // attribute lock" is an empty lock of the segment's own.
          if (o.form != 2) a.lock = Lock{};
          else if (a.lockSet) a.lock.Add(l);
          else a.lock = l;
          a.lockSet = true;
        } else {
          rest.push_back(o);
        }
      }
      // The break after a bad lock leaves only the loop, so ok has to be tested again before the
      // other options are merged.
      if (!ok) break;
      MergeOptions(&ListOf(a, id), rest);
      break;
    }
    case kTextFont:
    case kHeuristics:
    case kDriver:
    case kUserOptions: {
      const std::optional<OptList>& parsed = ParsedOptions(text, id == kUserOptions);
      // Unlike rendering, these lists refuse text that holds no option at all.
      if (!(ok = parsed && !parsed->empty())) break;
      MergeOptions(&ListOf(a, id), *parsed);
      break;
    }
    case kCamera: {
      Camera c = inherited ? inherited->camera : Camera{};
      if (!(ok = ParseCamera(text, &c))) break;
      a.camera = std::make_unique<Camera>(c);
      break;
    }
    case kModelling: {
      Matrix m;
      if (!(ok = ParseFloats(text, m.data(), 16))) break;
      a.modelling = std::make_unique<Matrix>(m);
      break;
    }
    case kUserValue: {
      char* end = nullptr;
      // Trimming comes first because the number must reach the end of the text: " 12 " is
      // accepted, "12x" is not. Empty text needs its own test, since strtoll would stop at its end
      // as well. A number out of range is held at the nearest limit of long long.
      std::string t = Trim(text);
      long long v = std::strtoll(t.c_str(), &end, 10);
      ok = !t.empty() && end && *end == 0;
      if (ok) a.userValue = v;
      break;
    }
    default:
      ok = false;
  }
  if (!ok) {
    ReportOption(text);
    return false;
  }
  // The merge above creates the rendering list even when it has nothing to add, so an empty list
  // is treated like a missing one. Without options and without a lock there is nothing to mark,
  // yet the text was understood.
  if (id == kRendering && (!a.rendering || a.rendering->empty()) && !a.lockSet) return true;
  if (id == kRendering && (!a.rendering || a.rendering->empty())) {
    a.Mark(kRendering);  // only the lock
    return true;
  }
  a.Mark(id);
  return true;
}

// Does not look at the set bit: a line weight that was never set still reads as its default of 1.
// Callers who need to know the difference must ask Has first.
std::string TextOf(const AttrSet& a, int id) {
  switch (id) {
    case kColor: return a.colors ? ColorsText(a.colors.get()) : "";
    case kColorMap: return a.colorMap ? Floats(a.colorMap->data(), 96) : "";
    case kLinePattern: return LinePatternText(a.linePattern);
    case kEdgePattern: return LinePatternText(a.edgePattern);
    case kFacePattern: return FacePatternText(a.facePattern);
    case kWindowPattern: return WindowPatternText(a.windowPattern);
    case kMarkerSymbol: return MarkerSymbolText(a.marker);
    case kLineWeight: return FormatFloat(a.lineWeight);
    case kEdgeWeight: return FormatFloat(a.edgeWeight);
    case kMarkerSize: return FormatFloat(a.markerSize);
    // The two characters have no terminating zero, so the length must be given.
    case kTextAlignment: return std::string(a.alignment, 2);
    case kTextPath: return Floats(a.textPath, 3);
    case kWindow: return Floats(a.window, 4);
    case kWindowFrame: return a.windowFrame == 1 ? "on" : "off";
    case kVisibility: return VisText(a.vis);
    case kSelectability: return VisText(a.sel);
    case kCamera: return a.camera ? CameraText(*a.camera) : "";
    case kModelling: return a.modelling ? Floats(a.modelling->data(), 16) : "";
    case kUserValue: return std::to_string(a.userValue);
    // The lock is put back behind the other options, so the text again shows both as one list.
    case kRendering: {
      std::string out = a.rendering ? OptionsText(*a.rendering) : "";
      std::string lock = LockText(a.lock, a.lockSet);
      if (!lock.empty()) out += (out.empty() ? "" : ",") + lock;
      return out;
    }
    default: {
      const OptList* l = ListOfConst(a, id);
      return l ? OptionsText(*l) : "";
    }
  }
}

// The counterpart of TextOf for a resolved state; keep the cases of the two in step, or the same
// attribute will read differently when set and when resolved.
std::string NetText(const NetState& n, int id) {
  switch (id) {
    case kColor: return ColorsText(n.colors);
    case kColorMap: return Floats(n.colorMap.data(), 96);
    case kLinePattern: return LinePatternText(n.linePattern);
    case kEdgePattern: return LinePatternText(n.edgePattern);
    case kFacePattern: return FacePatternText(n.facePattern);
    case kWindowPattern: return WindowPatternText(n.windowPattern);
    case kMarkerSymbol: return MarkerSymbolText(n.marker);
    case kLineWeight: return FormatFloat(n.lineWeight);
    case kEdgeWeight: return FormatFloat(n.edgeWeight);
    case kMarkerSize: return FormatFloat(n.markerSize);
    case kTextAlignment: return std::string(n.alignment, 2);
    case kTextPath: return Floats(n.textPath, 3);
    case kWindow: return Floats(n.window, 4);
    case kWindowFrame: return n.windowFrame == 1 ? "on" : "off";
    case kVisibility: return VisText(n.vis);
    case kSelectability: return VisText(n.sel);
    case kCamera: return CameraText(n.camera);
    case kModelling: return Floats(n.modelling.data(), 16);
    case kUserValue: return std::to_string(n.userValue);
    case kRendering: {
      std::string out = OptionsText(n.rendering);
      std::string lock = LockText(n.lock, n.lockSet);
      if (!lock.empty()) out += (out.empty() ? "" : ",") + lock;
      return out;
    }
    default: return OptionsText(NetList(n, id));
  }
}

// False means that the segment does not set this item itself, even if it sets others of the same
// attribute.
bool OneOf(const AttrSet& a, int id, const std::string& item, std::string* out) {
  if (!a.Has(id)) return false;
  if (id == kColor) {
    uint32_t mask = 0;
    if (!a.colors || !ParseColorKinds(item, &mask)) return false;
    for (int k = 0; k < kColorKinds; ++k) {
      // With several kinds asked for, the first in enum order that has a colour answers. If only
      // edges are set, a request for faces and edges gives the edge colour.
      if (((mask >> k) & 1u) && a.colors[k].mode) {
        *out = ColorText(a.colors[k]);
        return true;
      }
    }
    return false;
  }
  if (id == kVisibility || id == kSelectability) {
    *out = OneVis(id == kVisibility ? a.vis : a.sel, item);
    return !out->empty();
  }
  // Must come before the list branch: rendering is a list attribute too, but SetFromText never
  // puts the lock in the list, so a search there would miss it.
  if (id == kRendering && NormName(item) == "attribute lock") {
    if (!a.lockSet) return false;
    *out = LockText(a.lock, true);
    return true;
  }
  if (IsListAttr(id)) {
    const OptList* l = ListOfConst(a, id);
    bool found = false;
    if (l) *out = OptionValue(*l, item, &found);
    return found;
  }
  return false;
}

// Starts from found = true so that each branch can return at once; those that come up empty fall
// through to the end, where it becomes false. The list branch leaves the answer to OptionValue.
std::string NetOneOf(const NetState& n, int id, const std::string& item, bool* found) {
  *found = true;
  if (id == kColor) {
    uint32_t mask = 0;
    if (ParseColorKinds(item, &mask))
      for (int k = 0; k < kColorKinds; ++k)
        if ((mask >> k) & 1u) return ColorText(n.colors[k]);
  } else if (id == kVisibility || id == kSelectability) {
    std::string v = OneVis(id == kVisibility ? n.vis : n.sel, item);
    if (!v.empty()) return v;
  } else if (id == kRendering && NormName(item) == "attribute lock") {
    if (n.lockSet) return LockText(n.lock, true);
  } else if (IsListAttr(id)) {
    return OptionValue(NetList(n, id), item, found);
  }
  *found = false;
  return "";
}

}  // namespace qd
