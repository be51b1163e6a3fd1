// Attributes: the compact per-segment store, the option vocabularies and their
// canonical texts, and the resolution that drawing uses (inheritance, styles,
// attribute locks).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core.h"
#include "matrix.h"

namespace qd {

enum AttrId : int {
  kColor,
  kColorMap,
  kLinePattern,
  kEdgePattern,
  kFacePattern,
  kWindowPattern,
  kLineWeight,
  kEdgeWeight,
  kMarkerSymbol,
  kMarkerSize,
  kTextAlignment,
  kTextPath,
  kTextFont,
  kVisibility,
  kSelectability,
  kHeuristics,
  kRendering,
  kDriver,
  kWindow,
  kWindowFrame,
  kCamera,
  kUserOptions,
  kUserValue,
  kModelling,  // composes down the tree: a segment's matrix, then its owner's
  kAttrCount
};
// The attribute's name as the existence query, locks and graph files spell it
// ("line pattern"); -1 when unknown.
const char* AttrName(int id);
int AttrIdOf(const std::string& name);

// Colour kinds; a kind list parses into a bit mask of these.
enum ColorKind { kFaces, kEdges, kLines, kMarkers, kText, kWindows, kFaceContrast,
                 kWindowContrast, kLights, kColorKinds };
const char* ColorKindName(int k);
bool ParseColorKinds(const std::string& list, uint32_t* mask);

struct ColorVal {
  uint8_t mode = 0;  // 0 unset, 1 named, 2 by index, 3 by value
  uint8_t name = 0;  // index into the colour-name table
  int16_t index = 0;
  float rgb[3] = {0, 0, 0};
};
// The colours of every kind that a segment sets (mode 0: the kind is not set).
struct ColorArray {
  ColorVal kind[kColorKinds];
};
struct SharedColors;  // attrs_colors.cpp

// A segment's colours, shared by every segment that sets the very same ones (a plot
// sets the same marker colour on each point): an array is never changed once
// made; Assign points at the array of the new colours, made when none has them.
class ColorsRef {
 public:
  ColorsRef() = default;
  ColorsRef(const ColorsRef&) = delete;
  ColorsRef& operator=(const ColorsRef&) = delete;
  ~ColorsRef() { reset(); }
  explicit operator bool() const { return shared_ != nullptr; }
  const ColorVal* get() const;
  const ColorVal& operator[](int k) const { return get()[k]; }
  // The colours as they are (none set when there are none), to change and assign.
  ColorArray Copy() const;
  void Assign(const ColorArray& colors);
  // Refers to the very array that `other` refers to (none when it has none).
  void Share(const ColorsRef& other);
  void reset();

 private:
  SharedColors* shared_ = nullptr;
};
bool ParseColorValue(const std::string& text, ColorVal* out);
std::string ColorText(const ColorVal& c);
void ColorRGB(const ColorVal& c, const std::vector<float>& map, float rgb[3]);

// Visibility and selectability kinds (the lights entries are the lighting of faces,
// edges and markers: "lights=(faces=off)").
enum VisKind { kVFaces, kVEdges, kVLines, kVMarkers, kVText, kVWindows, kVLightFaces,
               kVLightEdges, kVLightMarkers, kVisKinds };
enum VisValue : uint8_t { kVUnset, kVOn, kVOff, kVOnBang, kVOffBang, kVUp, kVBoth, kVUpBang,
                          kVBothBang, kVMeshQuads };
const char* VisValueText(uint8_t v);

// Canonical tables: code 0 is "unset", codes 1.. index the canonical list.
uint8_t LinePatternCode(const std::string& text);  // also edge patterns
uint8_t FacePatternCode(const std::string& text);
uint8_t WindowPatternCode(const std::string& text);
uint8_t MarkerSymbolCode(const std::string& text);
const char* LinePatternText(uint8_t code);
const char* FacePatternText(uint8_t code);
// The hatch a face pattern draws: a doubled pattern ("//") draws its single form.
uint8_t FaceHatch(uint8_t code);
const char* WindowPatternText(uint8_t code);
const char* MarkerSymbolText(uint8_t code);
bool CanonicalAlignment(const std::string& text, char out[2]);

// A parsed option list item: "name", "no name" or "name=value".
struct Opt {
  std::string name;
  std::string value;
  uint8_t form = 0;  // 0 bare, 1 negated, 2 with a value
};
using OptList = std::vector<Opt>;
// keepValueCase keeps user option values as the caller wrote them.
bool ParseOptions(const std::string& text, OptList* out, bool keepValueCase = false);
// The same, parsed once per distinct text and kept (a graph sets the same option
// texts on segment after segment): nothing when the text is not understood. The
// list stays good until the next call.
const std::optional<OptList>& ParsedOptions(const std::string& text, bool keepValueCase = false);
void MergeOptions(OptList* into, const OptList& add);
// Only the options of `add` that have the (normalised) name.
void MergeOptionsNamed(OptList* into, const OptList& add, std::string_view name);
std::string OptionsText(const OptList& list);
const Opt* FindOption(const OptList& list, const std::string& name);

struct Lock {
  uint32_t attrs = 0;  // bits of AttrId (colour, visibility, selectability use the masks)
  uint32_t color = 0, vis = 0, sel = 0;
  bool Empty() const { return !attrs && !color && !vis && !sel; }
  void Add(const Lock& o) {
    attrs |= o.attrs;
    color |= o.color;
    vis |= o.vis;
    sel |= o.sel;
  }
};
bool ParseLock(const std::string& value, Lock* out);
std::string LockText(const Lock& lock, bool set);

struct Camera {
  float position[3] = {0, 0, -5};
  float target[3] = {0, 0, 0};
  float up[3] = {0, 1, 0};
  float field[2] = {2, 2};
  std::string projection = "stretched";
};

// What one segment sets itself. Small fixed parts inline, the rest on demand.
struct AttrSet {
  uint32_t set = 0;  // bit per AttrId
  uint8_t linePattern = 0, edgePattern = 0, facePattern = 0, windowPattern = 0, marker = 0;
  uint8_t windowFrame = 0;  // 1 on, 2 off
  char alignment[2] = {'*', '*'};
  uint8_t vis[kVisKinds] = {};
  uint8_t sel[kVisKinds] = {};
  float lineWeight = 1, edgeWeight = 1, markerSize = 1;
  float textPath[3] = {1, 0, 0};
  float window[4] = {-1, 1, -1, 1};
  int64_t userValue = 0;
  bool lockSet = false;
  Lock lock;
  ColorsRef colors;  // kColorKinds entries
  std::unique_ptr<std::vector<float>> colorMap;
  std::unique_ptr<OptList> textFont, heuristics, rendering, driver, userOptions;
  std::unique_ptr<Camera> camera;
  std::unique_ptr<Matrix> modelling;

  bool Has(int id) const { return (set >> id) & 1u; }
  void Mark(int id) { set |= 1u << id; }
  void Clear(int id);
  bool Empty() const { return set == 0 && !lockSet; }
};

// The full state that drawing sees at one segment.
struct NetState {
  ColorVal colors[kColorKinds];
  std::vector<float> colorMap;
  uint8_t linePattern = 1, edgePattern = 1, facePattern = 1, windowPattern = 2, marker = 6;
  uint8_t windowFrame = 1;
  char alignment[2] = {'*', '*'};
  uint8_t vis[kVisKinds];
  uint8_t sel[kVisKinds];
  float lineWeight = 1, edgeWeight = 1, markerSize = 1;
  float textPath[3] = {1, 0, 0};
  float window[4] = {-1, 1, -1, 1};
  int64_t userValue = 0;
  OptList textFont, heuristics, rendering, driver, userOptions;
  Camera camera;
  Matrix modelling = IdentityMatrix();  // object to world
  Lock lock;  // the locks in force for the segment's contents
  bool lockSet = false;
  NetState();
};

// Every attribute kind, as a set of AttrId bits.
constexpr uint32_t kAllKinds = (1u << kAttrCount) - 1;
// Resolution: the state of `s` after inheritance, styles and locks. Only the
// kinds in `kinds` (bits of AttrId) are resolved, the others keep the defaults;
// the locks are always resolved. With `onlyOption` (a normalised option name),
// list attributes resolve only the options of that name: enough for one item.
NetState NetOf(const Segment* s, uint32_t kinds = kAllKinds, std::string_view onlyOption = {});
// One step of it: the state of `s` drawn below an owner whose state is `owner`
// (an included segment is drawn below the segment that includes it).
NetState NetStep(const NetState& owner, const Segment* s);
// The state that `s` inherits from its owner (the defaults at the root).
NetState InheritedOf(const Segment* s);

// Setting from option text on an attribute set; false (after a note) when the
// text is not understood. `id` picks the vocabulary.
bool SetFromText(AttrSet& a, int id, const std::string& text, const NetState* inherited);
// The canonical text of an attribute as `a` sets it, or as `n` resolves it.
std::string TextOf(const AttrSet& a, int id);
std::string NetText(const NetState& n, int id);
// One item of a list-valued attribute: colour kind, visibility kind, option name.
bool OneOf(const AttrSet& a, int id, const std::string& item, std::string* out);
std::string NetOneOf(const NetState& n, int id, const std::string& item, bool* found);

// The text font's size option ("size = 0.03 sru"): the number and its unit,
// 0.03 "sru" when the option is missing or not understood.
void TextSizeOf(const NetState& n, double* size, std::string* unit);

// The default colour map: 16 fixed colours and 16 custom grey entries.
const std::vector<float>& DefaultColorMap();

}  // namespace qd
