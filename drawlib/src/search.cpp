// Pattern matching, the three listings and the existence queries.
#include "search.h"

#include <unordered_set>

#include "attrs.h"

namespace qd {
namespace {

// Walks both strings once and keeps only the last '*' to go back to. On a mismatch that star takes
// one more character and matching resumes after it. For "a*bc" on "abbc", the first 'b' matches,
// 'c' fails against the second 'b', the star then takes the first 'b', and "bc" matches the rest.
bool Glob(const char* p, const char* s) {
  // '*' matches any run of characters; everything else matches itself.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*s) {
    if (*p == '*') {
      star = p++;
      resume = s;
    } else if (*p == *s) {
      ++p;
      ++s;
    } else if (star) {
      p = star + 1;
      s = ++resume;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  // The text is used up, so the pattern matches only if nothing but stars was left in it.
  return *p == 0;
}

// Depth-first walk: parts[i] is the level to apply to s, and a segment is a result once every
// level is used. With no levels at all the start itself is the result.
void Match(Segment* s, const std::vector<std::string>& parts, size_t i, std::vector<Segment*>& out,
           std::unordered_set<Segment*>& seen) {
  if (i == parts.size()) {
    // Two "..." levels can reach one segment along several routes; seen keeps the first arrival
    // only.
    if (seen.insert(s).second) out.push_back(s);
    return;
  }
  const std::string& p = parts[i];
  if (p == "...") {
    // Here "..." stands for no level, which puts a segment ahead of its descendants in the result.
    Match(s, parts, i + 1, out, seen);
    // Keeping i unchanged lets "..." take in one more level for each child.
    for (Segment* c = FirstChild(s); c; c = c->next) Match(c, parts, i, out, seen);
  } else if (p == ".") {
    Match(s, parts, i + 1, out, seen);
  } else if (p == "..") {
    // The root has no parent, so ".." there matches nothing, where Resolve would report an error.
    if (s->parent) Match(s->parent, parts, i + 1, out, seen);
  } else if (p.find('*') != std::string::npos) {
    // ComponentName gives an unnamed child as "@" and its key, so "*" finds unnamed children too.
    for (Segment* c = FirstChild(s); c; c = c->next)
      if (Glob(p.c_str(), ComponentName(c).c_str())) Match(c, parts, i + 1, out, seen);
  } else if (Segment* c = FindChild(s, p)) {
    Match(c, parts, i + 1, out, seen);
  }
}

struct ContentsItem {
  std::string type;
  qd_key key;
};

// Each listing has a stack of result lists and a parallel stack of positions, pushed and popped
// together. The last entry is the innermost search, and its position is the index of the next
// result to hand out.
struct Searches {
  std::vector<std::vector<std::string>> segment;  // a stack: searches may nest
  std::vector<size_t> segmentPos;
  std::vector<std::vector<ContentsItem>> contents;
  std::vector<size_t> contentsPos;
  std::vector<std::vector<std::string>> open;
  std::vector<size_t> openPos;
};

Searches& S() {
  static Searches s;
  return s;
}

}  // namespace

// A pattern as the segment it starts from and its levels; false (nothing matches)
// when an alias is not defined.
static bool PatternLevels(const std::string& pattern, Segment** start, std::vector<std::string>* parts) {
  bool ok = true;
  const std::string p = ExpandAliases(pattern, &ok);
  if (!ok) return false;
  // Empty levels are dropped, so "/a//b/" gives "a" and "b". The leading slash only decides the
  // start.
  for (const std::string& raw : SplitTopLevel(p, '/')) {
    std::string part = NormName(raw);
    if (!part.empty()) parts->push_back(part);
  }
  *start = (!p.empty() && p[0] == '/') ? &T().root : CurrentOrRoot();
  return true;
}

std::vector<Segment*> MatchSegments(const std::string& pattern) {
  std::vector<Segment*> out;
  Segment* start = nullptr;
  std::vector<std::string> parts;
  if (!PatternLevels(pattern, &start, &parts)) return out;
  std::unordered_set<Segment*> seen;
  Match(start, parts, 0, out, seen);
  return out;
}

int CountMatchingSegments(const std::string& pattern) {
  Segment* start = nullptr;
  std::vector<std::string> parts;
  if (!PatternLevels(pattern, &start, &parts)) return 0;
  // One level "stem*": the children whose names begin with the stem, as Glob
  // matches them. An anonymous child's name ("@key") begins with "@" and changes
  // with its key, so a stem beginning with "@" is matched one by one.
  if (parts.size() == 1) {
    const std::string& part = parts[0];
    // A bare "*" goes to the full match: it also matches unnamed children, which the counts kept
    // by CountChildName leave out. "curve*" has its first star at index 5 of 6 characters, so it
    // is counted by the stem "curve".
    if (part.size() > 1 && part.find('*') == part.size() - 1 && part[0] != '@')
      return CountChildrenNamed(start, part.substr(0, part.size() - 1));
  }
  std::vector<Segment*> out;
  std::unordered_set<Segment*> seen;
  Match(start, parts, 0, out, seen);
  return static_cast<int>(out.size());
}

// The comparison is exact, so callers pass the name in NormName form. On false, *mask is left
// untouched.
bool GeometryKindMask(const std::string& kind, uint32_t* mask) {
  struct K {
    const char* name;
    GeomType type;
  };
  static const K kKinds[] = {
      {"marker", GeomType::Marker},   {"markers", GeomType::Marker},   {"line", GeomType::Line},
      {"lines", GeomType::Line},      {"text", GeomType::Text},        {"polyline", GeomType::Polyline},
      {"polylines", GeomType::Polyline}, {"polygon", GeomType::Polygon}, {"polygons", GeomType::Polygon},
      {"ellipse", GeomType::Ellipse}, {"ellipses", GeomType::Ellipse}, {"mesh", GeomType::Mesh},
      {"meshes", GeomType::Mesh},     {"light", GeomType::Light},      {"lights", GeomType::Light},
      {"distant light", GeomType::Light}, {"distant lights", GeomType::Light}};
  if (kind == "geometry") {
    *mask = 0xFFu;
    return true;
  }
  for (const K& k : kKinds) {
    if (kind == k.name) {
      *mask = 1u << static_cast<int>(k.type);
      return true;
    }
  }
  return false;
}

// Drops all running searches at once; until a new begin, the find calls return 0 and the counts
// are 0.
void ResetSearches() { S() = Searches{}; }

}  // namespace qd

using namespace qd;

extern "C" void qd_begin_segment_search(const char* pattern) {
  std::vector<std::string> paths;
  // Paths are stored, not pointers, so segments may be deleted while the search runs; a path
  // handed out may then name a segment that is gone.
  for (Segment* s : MatchSegments(Str(pattern))) paths.push_back(PathOf(s));
  // A search without matches is pushed as well, so every begin needs its own end.
  S().segment.push_back(std::move(paths));
  S().segmentPos.push_back(0);
}

extern "C" int qd_find_segment(char* buffer, int size) {
  Searches& s = S();
  // The test for an empty stack must come first, since back() needs an element. At the end of the
  // list the position stays put, and further calls keep returning 0.
  if (s.segment.empty() || s.segmentPos.back() >= s.segment.back().size()) {
    CopyOut("", buffer, size);
    return 0;
  }
  // The position moves on even when the buffer is null or too short for the whole path.
  CopyOut(s.segment.back()[s.segmentPos.back()++], buffer, size);
  return 1;
}

// The total of the innermost search, not what is left to find.
extern "C" int qd_show_segment_count(void) {
  return S().segment.empty() ? 0 : static_cast<int>(S().segment.back().size());
}

extern "C" int qd_count_segments(const char* pattern) { return CountMatchingSegments(Str(pattern)); }

extern "C" void qd_end_segment_search(void) {
  // An end without a begin is ignored. Otherwise the enclosing search continues from its own
  // position.
  if (S().segment.empty()) return;
  S().segment.pop_back();
  S().segmentPos.pop_back();
}

// Kinds: "segment(s)", geometry kinds, "geometry", "everything"; "ordered" asks
// for drawing order, which is the order given anyway (geometry, then segments).
extern "C" void qd_begin_contents_search(const char* path, const char* kinds) {
  ApiScope scope("qd_begin_contents_search");
  uint32_t geom = 0;
  bool segments = false;
  // The kinds add up: "text, segments" sets the text bit in geom and the segments flag. An unknown
  // kind is reported and the others still count.
  for (const std::string& raw : SplitTopLevel(Str(kinds), ',')) {
    std::string k = NormName(raw);
    uint32_t m = 0;
    if (k.empty() || k == "ordered") continue;
    if (k == "segment" || k == "segments" || k == "subsegment" || k == "subsegments") segments = true;
    else if (k == "everything") segments = true, geom = 0xFFu;
    else if (GeometryKindMask(k, &m)) geom |= m;
    else ReportOption(Str(kinds));
  }
  // Items hold a type name and a key, so a geometry item deleted later leaves no dangling pointer
  // here.
  std::vector<ContentsItem> items;
  std::string p = Str(path);
  std::vector<Segment*> targets;
  if (HasWildcards(p)) targets = MatchSegments(p);
  else if (Segment* s = Resolve(p, false)) targets.push_back(s);
  for (Segment* s : targets) {
    // A point segment has no geometry list and no children to walk. Its marker's key is the
    // segment's key less one, so segment -20 has marker -21; LookupKey turns that key into a
    // geometry item when it is asked for.
    if (s->point) {  // its one marker, if it has it
      if (s->hasMarker && ((geom >> static_cast<int>(GeomType::Marker)) & 1u))
        items.push_back({GeomTypeName(GeomType::Marker), s->key - 1});
      continue;
    }
    for (Geometry* g = s->body->firstGeom; g; g = g->next)
      if ((geom >> static_cast<int>(g->type)) & 1u) items.push_back({GeomTypeName(g->type), g->key});
    if (segments)
      for (Segment* c = FirstChild(s); c; c = c->next) items.push_back({"segment", c->key});
  }
  // Pushed even when the path named nothing, to keep begin and end paired.
  S().contents.push_back(std::move(items));
  S().contentsPos.push_back(0);
}

extern "C" int qd_find_contents(char* type, int type_size, qd_key* key) {
  Searches& s = S();
  if (s.contents.empty() || s.contentsPos.back() >= s.contents.back().size()) {
    CopyOut("", type, type_size);
    // The key is optional; at the end of the list it is set to 0 along with the empty type.
    if (key) *key = 0;
    return 0;
  }
  const ContentsItem& item = s.contents.back()[s.contentsPos.back()++];
  CopyOut(item.type, type, type_size);
  if (key) *key = item.key;
  return 1;
}

extern "C" int qd_show_contents_count(void) {
  return S().contents.empty() ? 0 : static_cast<int>(S().contents.back().size());
}

extern "C" void qd_end_contents_search(void) {
  if (S().contents.empty()) return;
  S().contents.pop_back();
  S().contentsPos.pop_back();
}

// The open segments, the most recently opened first.
extern "C" void qd_begin_open_segment_search(void) {
  std::vector<std::string> paths;
  // The innermost open segment is at the back of this list, hence the reverse walk.
  const auto& open = T().open;
  for (auto it = open.rbegin(); it != open.rend(); ++it) paths.push_back(PathOf(*it));
  S().open.push_back(std::move(paths));
  S().openPos.push_back(0);
}

extern "C" int qd_find_open_segment(char* buffer, int size) {
  Searches& s = S();
  if (s.open.empty() || s.openPos.back() >= s.open.back().size()) {
    CopyOut("", buffer, size);
    return 0;
  }
  CopyOut(s.open.back()[s.openPos.back()++], buffer, size);
  return 1;
}

extern "C" int qd_show_open_segment_count(void) {
  return S().open.empty() ? 0 : static_cast<int>(S().open.back().size());
}

extern "C" void qd_end_open_segment_search(void) {
  // Both stacks shrink together, or the next find would read the position of another search.
  if (S().open.empty()) return;
  S().open.pop_back();
  S().openPos.pop_back();
}

// ---- Existence ---------------------------------------------------------------------------

static int ExistenceIn(const Segment* seg, std::string_view kinds) {
  const SegmentBody* s = &Body(seg);
  // Counts of all the kinds are summed: "self, segments" on a segment with 3 children gives 4.
  int count = 0;
  // NormView may return a view into this text, so k holds only until the next kind is normalized.
  std::string scratch;
  ForEachTopLevel(kinds, ',', [&](std::string_view raw) {
    const std::string_view k = NormView(raw, &scratch);
    if (k.empty()) return true;
    uint32_t geom = 0;
    if (k == "self") {
      ++count;
    } else if (k == "segment" || k == "segments" || k == "subsegment" || k == "subsegments") {
      // LinkChildAtEnd and UnlinkChild keep this count current, so no children are walked.
      count += static_cast<int>(s->childCount);
    } else if (GeometryKindMask(std::string(k), &geom)) {
      for (const Geometry* g = s->firstGeom; g; g = g->next)
        if ((geom >> static_cast<int>(g->type)) & 1u) ++count;
    } else if (k == "include" || k == "includes") {
      // The reference lists are made on first use; without them the count is 0.
      count += s->refs ? static_cast<int>(s->refs->includes.size()) : 0;
    } else if (k == "style" || k == "styles") {
      count += s->refs ? static_cast<int>(s->refs->styles.size()) : 0;
    } else if (k == "attribute lock") {
      count += (s->attrs && s->attrs->lockSet) ? 1 : 0;
    } else {
      // "color", "user options", or "color = markers", "user options = name".
      const size_t eq = k.find('=');
      // Without '=' the position is npos, and substr then takes the whole kind as the attribute
      // name.
      const int id = AttrIdOf(std::string(k.substr(0, eq)));
      if (id < 0) {
        ReportOption(std::string(raw));
        // True goes on to the next kind; one unknown name does not stop the count.
        return true;
      }
      std::string value;
      // Tested after the name, so an unknown attribute is reported even on a segment that has none
      // set.
      if (!s->attrs) return true;
      if (eq == std::string_view::npos) count += s->attrs->Has(id) ? 1 : 0;
      else count += OneOf(*s->attrs, id, std::string(TrimView(k.substr(eq + 1))), &value) ? 1 : 0;
    }
    return true;
  });
  return count;
}

extern "C" int qd_show_existence(const char* kinds) {
  ApiScope scope("qd_show_existence");
  return ExistenceIn(CurrentOrRoot(), View(kinds));
}

// A missing path exists 0 times: no error.
extern "C" int qd_show_existence_of(const char* path, const char* kinds) {
  ApiScope scope("qd_show_existence_of");
  // Resolved quietly and without creating levels, so asking leaves the tree's paths as they were.
  Segment* s = Resolve(View(path), false, true);
  return s ? ExistenceIn(s, View(kinds)) : 0;
}
