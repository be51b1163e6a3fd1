// Exports: the system, aliases and the segment tree.
#include <algorithm>
#include <cstdlib>

#include "attrs.h"
#include "core.h"
#include "trace.h"
#include "search.h"

using namespace qd;

namespace qd {
bool DefineErrorOption(const std::string& name, const std::string& value, bool negated);
std::string ShowErrorOption(const std::string& name);
}  // namespace qd

extern "C" void qd_reset_system(void) {
  ReloadTrace();
  ResetSearches();
  ResetTree();
  Kept().Release();  // the reset tree holds no lists: the kept blocks go back too
  ResetErrors();
}

extern "C" void qd_define_system_options(const char* options) {
  ApiScope scope("qd_define_system_options");
  OptList list;
  // The text is parsed in full before any option is applied, so a string that fails to parse
  // changes nothing.
  if (!ParseOptions(Str(options), &list)) return ReportOption(Str(options));
  for (const Opt& o : list) {
    if (o.name == "c string length") {
      // Zero stands for "no c string length". The negated form (form 1), a negative number and a
      // value without digits all end up as zero.
      long n = o.form == 2 ? std::strtol(o.value.c_str(), nullptr, 10) : 0;
      T().cStringLength = (o.form == 1 || n < 0) ? 0 : static_cast<int>(n);
    } else {
      DefineErrorOption(o.name, o.value, o.form == 1);
    }
  }
}

extern "C" void qd_show_memory_usage(int64_t* allocated, int64_t* in_use) {
  if (allocated) *allocated = Memory().allocated;
  if (in_use) *in_use = Memory().inUse;
}

extern "C" int qd_show_system_option(const char* name, char* buffer, int size) {
  std::string n = NormName(Str(name));
  std::string v;
  if (n == "c string length")
    v = T().cStringLength ? "c string length=" + std::to_string(T().cStringLength) : "no c string length";
  else
    v = ShowErrorOption(n);
  return CopyOut(v, buffer, size);
}

extern "C" void qd_define_alias(const char* alias, const char* expansion) {
  ApiScope scope("qd_define_alias");
  std::string a = NormName(Str(alias));
  // A name needs the question mark, at least one more character and no slash: "?picture" passes,
  // "?" and "?a/b" are reported.
  if (a.size() < 2 || a[0] != '?' || a.find('/') != std::string::npos)
    return ReportError(err::kSegment, err::kBadPath, std::string("\"").append(Str(alias)).append("\" is not an alias name."));
  // The expansion is kept as text and not resolved here, so its path need not exist yet. Defining
  // a name again replaces its expansion.
  T().aliases[a] = Trim(Str(expansion));
}

// Removing an alias that is not defined does nothing and reports nothing.
extern "C" void qd_undefine_alias(const char* alias) { T().aliases.erase(NormName(Str(alias))); }

extern "C" int qd_show_alias(const char* alias, char* buffer, int size) {
  auto it = T().aliases.find(NormName(Str(alias)));
  // The result tells an undefined alias from one whose expansion is empty; the buffer alone would
  // look the same.
  if (it == T().aliases.end()) {
    CopyOut("", buffer, size);
    return 0;
  }
  CopyOut(it->second, buffer, size);
  return 1;
}

// ---- Opening and closing ------------------------------------------------------------

static Segment* OpenOrCreate(std::string_view path) {
  // Because a blank path makes a new child on each call, two such calls give two segments, while a
  // named path leads back to the same one.
  if (TrimView(path).empty()) return NewPointChild(CurrentOrRoot());  // a new anonymous segment
  return Resolve(path, true);
}

extern "C" qd_key qd_open_segment(const char* path) {
  ApiScope scope("qd_open_segment");
  Segment* s = OpenOrCreate(View(path));
  if (!s) return 0;
  // The open segments form a stack. Opening a segment twice pushes it twice, and each push needs
  // its own qd_close_segment.
  T().open.push_back(s);
  return s->key;
}

extern "C" int qd_open_segment_by_key(qd_key key) {
  ApiScope scope("qd_open_segment_by_key");
  Entity e = FindKey(key);
  if (!e) return 0;
  // A key may also belong to geometry, which cannot go on the stack of open segments.
  if (!e.seg) {
    ReportError(err::kKey, err::kWrongKeyType, "Key " + std::to_string(key) + " is not a segment.");
    return 0;
  }
  T().open.push_back(e.seg);
  return 1;
}

extern "C" void qd_close_segment(void) {
  ApiScope scope("qd_close_segment");
  if (T().open.empty()) return ReportError(err::kUsage, err::kNoOpenSegment, "No segment is open.");
  T().open.pop_back();
}

extern "C" qd_key qd_show_open_key(void) {
  const std::vector<Segment*>& open = T().open;
  return open.empty() ? 0 : open.back()->key;
}

extern "C" qd_key qd_create_segment(const char* path) {
  ApiScope scope("qd_create_segment");
  // Finds or makes the segment as qd_open_segment does, but leaves the stack of open segments
  // alone.
  Segment* s = OpenOrCreate(View(path));
  return s ? s->key : 0;
}

// ---- Deleting and renaming -------------------------------------------------------------

static void DeleteOne(Segment* s) {
  // T().open holds plain pointers, so deleting an open segment would leave the stack pointing at
  // freed memory.
  if (SegmentIsOpen(s))
    return ReportError(err::kSegment, err::kSegmentOpen,
                       "Segment \"" + PathOf(s) + "\" is open and cannot be deleted.");
  DeleteSegmentTree(s);
}

extern "C" void qd_delete_segment(const char* path) {
  ApiScope scope("qd_delete_segment");
  std::string p = Str(path);
  if (!HasWildcards(p)) {
    if (Segment* s = Resolve(p, false)) DeleteOne(s);
    return;
  }
  // Every match, deepest first by key lookup (a match may lie below another).
  std::vector<qd_key> keys;
  for (Segment* s : MatchSegments(p)) keys.push_back(s->key);
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    Entity e = LookupKey(*it);
    // A match that went with the tree of an earlier one has no segment here and is skipped. An
    // open match is reported, and the loop goes on with the others.
    if (e.seg) DeleteOne(e.seg);
  }
}

extern "C" void qd_delete_by_key(qd_key key) {
  ApiScope scope("qd_delete_by_key");
  Entity e = FindKey(key);
  if (e.seg) DeleteOne(e.seg);
  else if (e.geom) DeleteGeometry(e.geom);
}

// The new path names the new owner and the new name; missing owner levels are
// made. A pattern moves every match: "a/*" to "b/*" keeps each match's name.
extern "C" void qd_rename_segment(const char* old_path, const char* new_path) {
  ApiScope scope("qd_rename_segment");
  std::string from = Str(old_path), to = Trim(Str(new_path));
  std::vector<std::string> parts = SplitTopLevel(to, '/');
  std::string last = NormName(parts.back());
  // Cuts the last name off the path: "a/b/c" leaves "a/b/", and the next line drops the slash to
  // give "a/b". For "/c" the lone "/" stays, because an empty owner path means the open segment or
  // root instead.
  std::string ownerPath = to.substr(0, to.size() - Trim(parts.back()).size());
  if (!ownerPath.empty() && ownerPath.back() == '/' && ownerPath.size() > 1) ownerPath.pop_back();
  // A star is accepted only as the entire last name, where it means "keep the name"; "x*" is
  // refused.
  if (last.empty() || HasWildcards(ownerPath) || (last.find('*') != std::string::npos && last != "*"))
    return ReportError(err::kSegment, err::kBadPath, "\"" + to + "\" is not a new segment name.");
  std::vector<Segment*> matches;
  if (HasWildcards(from)) {
    matches = MatchSegments(from);
  } else if (Segment* s = Resolve(from, false)) {
    matches.push_back(s);
  }
  if (matches.empty()) {
    // Only a pattern is reported here; a plain path that fails has already been through Resolve,
    // which makes its own report.
    if (HasWildcards(from)) ReportError(err::kSegment, err::kMissingPath, "No segment matches \"" + from + "\".");
    return;
  }
  // Several matches cannot all take one name. This is checked before the owner is resolved, so a
  // refused rename creates no owner levels.
  if (matches.size() > 1 && last != "*")
    return ReportError(err::kSegment, err::kBadPath, "\"" + from + "\" matches several segments.");
  Segment* owner = ownerPath.empty() ? CurrentOrRoot() : Resolve(ownerPath, true);
  if (!owner) return;
  for (Segment* s : matches) MoveSegment(s, owner, last == "*" ? NameOf(s) : last);
}

// ---- Includes, styles, order ------------------------------------------------------------

static Segment* SegmentByKey(qd_key key) {
  // Null for an unknown key as well as for a geometry key; only the latter is reported as the
  // wrong type here.
  Entity e = FindKey(key);
  if (e && !e.seg)
    ReportError(err::kKey, err::kWrongKeyType, "Key " + std::to_string(key) + " is not a segment.");
  return e.seg;
}

extern "C" void qd_include_segment(const char* path) {
  ApiScope scope("qd_include_segment");
  Segment* open = OpenOrReport();
  // The target is looked up only when a segment is open, so a call without one does not also
  // complain about the path. The three calls below keep the same order.
  Segment* target = open ? Resolve(View(path), false) : nullptr;
  if (target) AddInclude(open, target);
}

extern "C" void qd_include_segment_by_key(qd_key key) {
  ApiScope scope("qd_include_segment_by_key");
  Segment* open = OpenOrReport();
  Segment* target = open ? SegmentByKey(key) : nullptr;
  if (target) AddInclude(open, target);
}

extern "C" void qd_style_segment(const char* path) {
  ApiScope scope("qd_style_segment");
  Segment* open = OpenOrReport();
  Segment* style = open ? Resolve(View(path), false) : nullptr;
  if (style) AddStyle(open, style);
}

extern "C" void qd_style_segment_by_key(qd_key key) {
  ApiScope scope("qd_style_segment_by_key");
  Segment* open = OpenOrReport();
  Segment* style = open ? SegmentByKey(key) : nullptr;
  if (style) AddStyle(open, style);
}

static void SegmentToFront(Segment* s) {
  Segment* parent = s->parent;
  // The root has no siblings to be moved among.
  if (!parent) return;
  UnlinkChild(s);
  // The end of the child list is the front, so moving to it means unlinking and linking again
  // under the same parent.
  LinkChildAtEnd(parent, s);
}

extern "C" void qd_bring_to_front(const char* path) {
  ApiScope scope("qd_bring_to_front");
  if (Segment* s = Resolve(View(path), false)) SegmentToFront(s);
}

extern "C" void qd_bring_to_front_by_key(qd_key key) {
  ApiScope scope("qd_bring_to_front_by_key");
  Entity e = FindKey(key);
  if (e.seg) SegmentToFront(e.seg);
  else if (e.geom) BringGeometryToFront(e.geom);
}

// ---- Flushing ------------------------------------------------------------------------------

namespace {
// Everything starts off, so an empty list of kinds flushes nothing.
struct FlushKinds {
  uint32_t geometry = 0;  // bit per GeomType
  bool segments = false, attributes = false, includes = false, styles = false;
};

// Words apply from left to right, each adding to or taking from what is already chosen.
// "everything, no segments" spares the subsegments, while "no segments, everything" deletes them.
// An unknown word gives false with k possibly half filled, so the caller must then drop it.
bool ParseFlushKinds(const std::string& text, FlushKinds* k) {
  for (const std::string& raw : SplitTopLevel(text, ',')) {
    std::string w = NormName(raw);
    if (w.empty()) continue;
    bool no = w.rfind("no ", 0) == 0;
    // Removes the three characters of "no ", leaving the kind itself to be looked up.
    if (no) w = w.substr(3);
    FlushKinds m;
    uint32_t geom = 0;
    if (!GeometryKindMask(w, &geom)) {
      if (w == "segment" || w == "segments" || w == "subsegment" || w == "subsegments") m.segments = true;
      else if (w == "attribute" || w == "attributes") m.attributes = true;
      else if (w == "include" || w == "includes") m.includes = true;
      else if (w == "style" || w == "styles") m.styles = true;
      else if (w == "everything") m.segments = m.attributes = m.includes = m.styles = true, geom = ~0u;
      else return false;
    }
    if (no) {
      // Takes away only the kinds this word names; the others keep their state.
      k->geometry &= ~geom;
      k->segments &= !m.segments;
      k->attributes &= !m.attributes;
      k->includes &= !m.includes;
      k->styles &= !m.styles;
    } else {
      k->geometry |= geom;
      k->segments |= m.segments;
      k->attributes |= m.attributes;
      k->includes |= m.includes;
      k->styles |= m.styles;
    }
  }
  return true;
}

void Flush(Segment* s, const FlushKinds& k) {
  SegmentBody& b = Body(s);
  for (Geometry* g = b.firstGeom; g;) {
    // The successor is read first, since g may be gone after DeleteGeometry. The child loop below
    // does the same.
    Geometry* next = g->next;
    // The type's number picks its bit: type 3 is deleted when bit 3 of the mask is set.
    if ((k.geometry >> static_cast<int>(g->type)) & 1u) DeleteGeometry(g);
    g = next;
  }
  if (k.segments) {
    for (Segment* c = b.firstChild; c;) {
      Segment* next = c->next;
      // An open child is kept without a report, as the stack of open segments still points to it.
      if (!SegmentIsOpen(c)) DeleteSegmentTree(c);
      c = next;
    }
  }
  if (k.attributes) b.attrs.reset();
  if (b.refs && (k.includes || k.styles)) {
    Refs& r = *b.refs;
    // References are stored at both ends, so s must also leave each target's includedBy or
    // styledBy list; clearing only its own list would leave targets naming a segment that no
    // longer refers to them. The erase removes all entries for s at once, so a target listed twice
    // is finished on its first turn.
    auto drop = [s](std::vector<Segment*>& mine, bool styles) {
      for (Segment* t : mine) {
        if (!t->body->refs) continue;  // a referred segment is in the general form
        auto& back = styles ? t->body->refs->styledBy : t->body->refs->includedBy;
        back.erase(std::remove(back.begin(), back.end(), s), back.end());
      }
      mine.clear();
    };
    MarksChanged();
    if (k.includes) drop(r.includes, false);
    if (k.styles) drop(r.styles, true);
  }
}
}  // namespace

extern "C" void qd_flush_contents(const char* path, const char* kinds) {
  ApiScope scope("qd_flush_contents");
  FlushKinds k;
  // Checked before any path is resolved, so a misspelt kind flushes nothing at all.
  if (!ParseFlushKinds(Str(kinds), &k)) return ReportOption(Str(kinds));
  std::string p = Str(path);
  std::vector<Segment*> targets;
  if (HasWildcards(p)) targets = MatchSegments(p);
  else if (Segment* s = Resolve(p, false)) targets.push_back(s);
  for (Segment* s : targets) Flush(s, k);
}

// ---- Keys ------------------------------------------------------------------------------------

extern "C" qd_key qd_show_owner_by_key(qd_key key) {
  ApiScope scope("qd_show_owner_by_key");
  Entity e = FindKey(key);
  // Geometry answers with the segment that holds it, a segment with its parent. The root and
  // unknown keys give 0.
  if (e.geom) return e.geom->owner->key;
  if (e.seg && e.seg->parent) return e.seg->parent->key;
  return 0;
}

extern "C" int qd_show_segment(qd_key key, char* buffer, int size) {
  ApiScope scope("qd_show_segment");
  Entity e = FindKey(key);
  // For geometry the path shown is that of its owner; an unknown key gives an empty string.
  Segment* s = e.seg ? e.seg : e.geom ? e.geom->owner : nullptr;
  return CopyOut(s ? PathOf(s) : "", buffer, size);
}

extern "C" int qd_show_key_type(qd_key key, char* buffer, int size) {
  ApiScope scope("qd_show_key_type");
  Entity e = FindKey(key);
  return CopyOut(e.seg ? "segment" : e.geom ? GeomTypeName(e.geom->type) : "", buffer, size);
}

// Scope "local": the new key names the item among its owner's contents while the
// owner is open; "global": the new key must be unused.
extern "C" qd_key qd_renumber_key(qd_key key, qd_key new_key, const char* scope_text) {
  ApiScope scope("qd_renumber_key");
  Entity e = FindKey(key);
  if (!e) return 0;
  std::string sc = NormName(Str(scope_text));
  if (e.seg) Expand(e.seg);  // a point segment's marker key follows from its own
  // Pointing at the key field of whichever item was found lets the rest of the routine treat
  // segments and geometry alike.
  qd_key* slot = e.seg ? &e.seg->key : &e.geom->key;
  if (new_key == 0 || (sc != "local" && sc != "global")) {
    ReportError(err::kUsage, err::kBadArgument, "Cannot renumber a key to " + std::to_string(new_key) + " (" + sc + ").");
    return 0;
  }
  if (sc == "global" && LookupKey(new_key)) {
    ReportError(err::kKey, err::kBadArgument, "Key " + std::to_string(new_key) + " is in use.");
    return 0;
  }
  // Zero was refused above for both scopes; a negative number is refused for a local key only.
  if (sc == "local" && new_key < 0) {
    ReportError(err::kUsage, err::kBadArgument, "A local key must be positive.");
    return 0;
  }
  // inkKey is a copy of a geometry's key, so it has to follow the change. The comparison needs the
  // old key and must come before *slot is overwritten.
  if (e.geom && e.geom->owner->body->inkKey == *slot) e.geom->owner->body->inkKey = new_key;
  // The old entry is erased while *slot still holds its key; after the assignment it could no
  // longer be found this way.
  T().keys.Erase(*slot);
  *slot = new_key;
  // A global key goes into the table of keys. A local one is not entered here: a segment is passed
  // to NoteLocalKey, and geometry just carries its new number.
  if (sc == "global") T().keys.Set(new_key, e);
  else if (e.seg) NoteLocalKey(e.seg);
  return new_key;
}
