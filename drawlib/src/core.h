// The library's inner model: segments, geometry, keys, the open stack and the
// process-wide tree that owns them. Free of window code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "key_table.h"
#include "pool.h"
#include "qvxdraw.h"

namespace qd {

struct AttrSet;  // attrs.h
struct Segment;

enum class GeomType : uint8_t { Marker, Line, Text, Polyline, Polygon, Ellipse, Mesh, Light };
const char* GeomTypeName(GeomType t);

using PointList = std::vector<float, ShortListAlloc<float>>;

struct Geometry {
  qd_key key = 0;  // negative: global; positive: renumbered (local to its owner)
  GeomType type = GeomType::Marker;
  Segment* owner = nullptr;
  Geometry* prev = nullptr;
  Geometry* next = nullptr;
  int rows = 0, columns = 0;  // mesh size
  PointList points;  // x, y, z triples
  std::string text;
};

// Include and style references, kept in both directions so that deleting either
// end drops the reference.
struct Refs {
  std::vector<Segment*> includes, styles;
  std::vector<Segment*> includedBy, styledBy;
  bool empty() const {
    return includes.empty() && styles.empty() && includedBy.empty() && styledBy.empty();
  }
};

// The named children of a segment by name: each key is the very name its child
// holds (the entry goes before the name changes or the child goes).
using ChildNames = std::unordered_map<std::string_view, Segment*>;

// How many named children of a segment have names that begin with a stem, for the
// few stems asked for (a graph numbers each new "symbolN" by the children named
// "symbol..." it has). Linking, unlinking and freeing children keep every count.
struct StemCount {
  std::string stem;
  uint32_t count = 0;
};
using StemCounts = std::vector<StemCount>;

// What a segment in the general form holds besides its place in the tree.
struct SegmentBody {
  std::string name;  // lower case, trimmed; empty for an anonymous segment
  Segment* firstChild = nullptr;
  Segment* lastChild = nullptr;
  Geometry* firstGeom = nullptr;
  Geometry* lastGeom = nullptr;
  uint32_t childCount = 0;
  uint32_t geomCount = 0;
  qd_key inkKey = 0;  // the running ink polyline, 0 when restarted
  // A child holds a key that the key table does not name it by (a local key): a
  // lookup by "@key" then walks the children (FindChild). Never cleared.
  bool localKeyedChildren = false;
  // Only what a segment uses is allocated.
  std::unique_ptr<ChildNames> names;
  std::unique_ptr<StemCounts> stems;
  PoolPtr<AttrSet> attrs;
  std::unique_ptr<Refs> refs;
};

// A segment: its key and place in the tree, then one of two forms.
//
// The general form keeps everything in a body. The point form is for what a plot
// makes a million of: an anonymous segment that holds no more than marker
// attributes (colour, size, symbol), a user value that fits 32 bits and one
// marker. It keeps them in the record itself, 48 bytes: the attributes as the
// number of a set shared with the segments that set the same ones, the marker as
// its point, whose key is the segment's key less one. Anything else done to such
// a segment turns it into the general form first, at the same address (Expand),
// so that a pointer to a segment stays good. Code that walks many segments
// (drawing, deleting, graph files, searches) reads the point form as it is;
// everything else reaches the body through Body(), which expands.
struct Segment {
  qd_key key = 0;
  uint32_t shared : 24 = 0;    // point form: the number of its shared attributes, 0 none
  uint32_t point : 1 = 0;      // the point form
  uint32_t hasMarker : 1 = 0;  // point form: the marker is inserted
  uint32_t hasValue : 1 = 0;   // point form: the user value is set
  uint32_t redraw : 1 = 0;     // a driver segment whose picture changed since it was drawn
  Segment* parent = nullptr;
  Segment* prev = nullptr;  // siblings, in drawing order
  Segment* next = nullptr;
  union {
    SegmentBody* body;  // general form
    struct {
      float at[3];    // the marker
      int32_t value;  // the user value
    } pt;
  };
  struct PointForm {};
  Segment();  // general, with an empty body
  explicit Segment(PointForm);  // point form, nothing set
  ~Segment();
  Segment(const Segment&) = delete;
  Segment& operator=(const Segment&) = delete;
};

// The body of a segment, the point form expanded first.
SegmentBody& Body(Segment* s);
const SegmentBody& Body(const Segment* s);
// Turns a point segment into the general form (nothing for a general one).
void Expand(Segment* s);
// Readers that do not expand: a point segment has no name, children or refs.
const std::string& NameOf(const Segment* s);
inline Segment* FirstChild(const Segment* s) { return s->point ? nullptr : s->body->firstChild; }
inline const Refs* RefsIf(const Segment* s) { return s->point ? nullptr : s->body->refs.get(); }
// The attribute set a segment sets, without expanding: for a point segment the
// shared marker attributes, which never hold its user value (nor a window,
// camera or lock).
const AttrSet* OwnAttrs(const Segment* s);

// ---- Errors -------------------------------------------------------------------
namespace err {
enum Category { kSegment = 1, kKey = 2, kFile = 3, kGraphFile = 4, kOption = 5, kUsage = 6 };
// Specific codes stay clear of the codes that the graph library's error filter
// treats specially (2, 4, 5, 6, 143).
enum Specific {
  kMissingPath = 201,
  kUnknownAlias = 202,
  kBadPath = 203,
  kSegmentExists = 204,
  kSegmentOpen = 205,
  kBadMove = 206,
  kUnknownKey = 211,
  kWrongKeyType = 212,
  kCannotOpenFile = 221,
  kWriteFailed = 222,
  kFileExists = 223,
  kBadGraphFile = 231,
  kUnknownOption = 241,
  kNoOpenSegment = 251,
  kBadArgument = 252,
};
}  // namespace err

// Reports an error (severity 2) or a note (severity 0) to the handlers, with the
// stack of routine names that are running.
void ReportError(int category, int specific, const std::string& text, int severity = 2);
void ReportOption(const std::string& text);  // an option text that is not understood

// Names the API routine that is running, for the error stack.
class ApiScope {
 public:
  explicit ApiScope(const char* routine);
  ~ApiScope();
  ApiScope(const ApiScope&) = delete;
  ApiScope& operator=(const ApiScope&) = delete;
};

void ResetErrors();

// While one lives, errors are not reported (the graph-file reader validates with
// the attribute parsers and reports its own error instead).
class QuietScope {
 public:
  QuietScope();
  ~QuietScope();
  QuietScope(const QuietScope&) = delete;
  QuietScope& operator=(const QuietScope&) = delete;
};

// ---- Picking ---------------------------------------------------------------------
// One item a selection hit (pick.h): the item's key, the key of the segment that
// holds it, its point nearest the pick and the two ends of its edge nearest the
// pick (-1 where it has none), the point picked on it in the start segment's
// local window and in world coordinates, and its distance from the pick in pixels.
struct PickHit {
  qd_key key = 0;
  qd_key owner = 0;
  int offsets[3] = {0, -1, -1};
  float window[3] = {0, 0, 0};
  float world[3] = {0, 0, 0};
  double distance = 0;
  uint64_t order = 0;  // drawing order: later is in front
  bool hidden = false;  // in a scene with hidden surfaces: `depth` says what is in front
  double depth = 0;     // of the picked point, in front of the camera
};
struct Selection {
  std::vector<PickHit> hits;
  size_t current = 0;
};

// ---- The tree -------------------------------------------------------------------
struct Tree {
  Segment root;
  std::vector<Segment*> open;  // the open stack; back() is "."
  KeyTable keys;
  std::unordered_map<std::string, std::string> aliases;  // "?name" -> expansion
  qd_key nextKey = -16;
  int cStringLength = 0;  // 0: not set
  Selection selection;    // the last selection computed
};
Tree& T();
void ResetTree();

qd_key NewKey();
Entity LookupKey(qd_key key);              // silent
Entity FindKey(qd_key key);                // reports an unknown key
// The open segment in the general form (a point segment is expanded).
Segment* OpenSegment();                    // null when none is open
Segment* OpenOrReport();                   // reports when none is open
Segment* CurrentOrRoot();                  // for Show: the open segment, else the root
// The open segment as it is (a point segment stays one), reported when none is.
Segment* OpenAsIs();

// Path handling. Resolve reports a missing path unless `quiet`.
std::string ExpandAliases(const std::string& path, bool* ok);
// The same into `out`, whose room is kept; false when an alias is not defined
// (`out` then holds its name, or the path whose aliases expand into each other).
bool ExpandAliasesTo(std::string_view path, std::string* out);
Segment* Resolve(std::string_view path, bool create, bool quiet = false);
bool HasWildcards(std::string_view path);
std::string PathOf(const Segment* s);  // lower-case absolute path
std::string ComponentName(const Segment* s);

Segment* NewChild(Segment* parent, const std::string& name);
Segment* NewPointChild(Segment* parent);  // an anonymous segment in the point form
Segment* FindChild(const Segment* parent, std::string_view name);
// The number of named children of `parent` whose names begin with `stem` (not
// empty), kept from call to call for a few stems.
int CountChildrenNamed(Segment* parent, const std::string& stem);
// Notes that `s` now holds a local key, one the key table does not name it by.
void NoteLocalKey(Segment* s);
void DeleteSegmentTree(Segment* s);
bool IsAncestorOrSelf(const Segment* ancestor, const Segment* s);
bool SegmentIsOpen(const Segment* s);  // it or something below it is open
bool MoveSegment(Segment* s, Segment* newParent, const std::string& newName);
void UnlinkChild(Segment* s);
void LinkChildAtEnd(Segment* parent, Segment* s);

Geometry* AddGeometry(Segment* owner, GeomType type);
void DeleteGeometry(Geometry* g);
void BringGeometryToFront(Geometry* g);

void AddInclude(Segment* owner, Segment* target);
void AddStyle(Segment* owner, Segment* style);
void DropRefs(Segment* s);

AttrSet& AttrsOf(Segment* s);  // creates the set on first use (and marks a change)

// Change marks: a change to `s` marks every driver segment ("/driver/<kind>/<name>")
// that contains it, or contains a segment that includes or styles it, for
// redrawing. `UnsetRedraw` clears the mark of the driver that contains `s`;
// `ClearRedraw` the mark of a driver that has drawn.
//
// Touching the segment touched last does nothing more, as long as no mark was
// cleared and no owner or reference changed since (a plot sets several things on
// each point in turn): whatever clears a mark, links or unlinks a segment, frees
// one or changes a reference calls MarksChanged.
bool IsDriverSegment(const Segment* s);
// The driver segment that contains `s` (or is it), null when none does.
Segment* DriverContaining(Segment* s);
void Touch(Segment* s);
void UnsetRedraw(Segment* s);
void ClearRedraw(Segment* driver);
void MarksChanged();

// Text helpers.
std::string Trim(const std::string& s);
std::string_view TrimView(std::string_view s);
std::string Lower(std::string s);
std::string CollapseBlanks(const std::string& s);  // trim, one blank between words
std::string NormName(const std::string& s);          // collapse + lower case
// NormName written to `out`, whose room is kept for the next name.
void NormNameTo(std::string_view s, std::string* out);
// `s` as NormName gives it: `s` itself when it is in that form already (the usual
// case of a path part or an option name), else that form written to `scratch`.
std::string_view NormView(std::string_view s, std::string* scratch);
std::vector<std::string> SplitTopLevel(const std::string& s, char sep);
// Calls `part(view)` for each part of `s` split at `sep` outside parentheses and
// double quotes, the parts that SplitTopLevel makes, without copying them; stops
// at the first part for which it returns false, and then returns false.
template <typename Part>
bool ForEachTopLevel(std::string_view s, char sep, Part part) {
  int depth = 0;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == sep && depth == 0) {
      if (!part(s.substr(start, i - start))) return false;
      start = i + 1;
    }
  }
  return part(s.substr(start));
}
bool Balanced(const std::string& s);
std::string Str(const char* p);
inline std::string_view View(const char* p) { return p ? std::string_view(p) : std::string_view(); }
std::string FormatFloat(float v);  // %.9g: exact for single precision
// Copies text into a caller buffer of `size` bytes (0: the C string length, else
// 256); returns the length written.
int CopyOut(const std::string& text, char* buffer, int size);

}  // namespace qd
