// The process-wide segment tree: keys, aliases, path resolution, children,
// geometry lists and include/style references.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "attrs.h"
#include "core.h"

namespace qd {

static Tree* g_tree = nullptr;

static void DefaultAliases(Tree& t) {
  t.aliases["?picture"] = "/driver/msw/window0";
  t.aliases["?driver"] = "/driver";
  t.aliases["?include library"] = "/include library";
  t.aliases["?style library"] = "/style library";
}

Tree& T() {
  if (!g_tree) {
    g_tree = new Tree;
    DefaultAliases(*g_tree);
  }
  return *g_tree;
}

static void FreeChildren(Segment* s);

void ResetTree() {
  Tree& t = T();
  FreeChildren(&t.root);
  t.root.body->attrs.reset();
  t.root.body->refs.reset();
  t.root.body->names.reset();
  t.root.body->stems.reset();
  t.open.clear();
  t.keys.Clear();
  t.aliases.clear();
  DefaultAliases(t);
  t.nextKey = -16;
  t.cStringLength = 0;
  t.selection = Selection{};
}

qd_key NewKey() {
  Tree& t = T();
  qd_key k = t.nextKey--;
  if (t.nextKey > -16) t.nextKey = -16;  // wrapped after 2^31 keys: start again
  return k;
}

Entity LookupKey(qd_key key) {
  Tree& t = T();
  Entity e = t.keys.Find(key);
  if (e) return e;
  // The marker of a point segment has no entry: its key is the segment's less
  // one. Asked for, it becomes a geometry item of its own.
  if (key < INT32_MAX) {
    Entity owner = t.keys.Find(key + 1);
    if (owner.seg && owner.seg->point && owner.seg->hasMarker) {
      Expand(owner.seg);
      return t.keys.Find(key);
    }
  }
  // A renumbered (local) key is found among the contents of the open segment (a
  // point segment has none).
  Segment* open = t.open.empty() ? nullptr : t.open.back();
  if (key > 0 && open && !open->point) {
    for (Geometry* g = open->body->firstGeom; g; g = g->next)
      if (g->key == key) return Entity{nullptr, g};
    for (Segment* c = open->body->firstChild; c; c = c->next)
      if (c->key == key) return Entity{c, nullptr};
  }
  return Entity{};
}

Entity FindKey(qd_key key) {
  Entity e = LookupKey(key);
  if (!e) ReportError(err::kKey, err::kUnknownKey, "Key " + std::to_string(key) + " is not valid.");
  return e;
}

Segment* OpenSegment() {
  Tree& t = T();
  Segment* s = t.open.empty() ? nullptr : t.open.back();
  if (s) Expand(s);
  return s;
}

Segment* OpenAsIs() {
  Tree& t = T();
  if (t.open.empty()) ReportError(err::kUsage, err::kNoOpenSegment, "No segment is open.");
  return t.open.empty() ? nullptr : t.open.back();
}

Segment* OpenOrReport() {
  Segment* s = OpenAsIs();
  if (s) Expand(s);
  return s;
}

Segment* CurrentOrRoot() {
  Segment* s = OpenSegment();
  return s ? s : &T().root;
}

AttrSet& AttrsOf(Segment* s) {
  Touch(s);
  SegmentBody& b = Body(s);
  if (!b.attrs) b.attrs = MakePooled<AttrSet>();
  return *b.attrs;
}

// ---- Paths -------------------------------------------------------------------------

namespace {

// The scratch texts of path resolution, kept from call to call: resolving a path
// takes no memory once they have grown to the paths in use.
struct PathScratch {
  std::string expanded, next, name, part;
};
PathScratch& Scratch() {
  static PathScratch scratch;
  return scratch;
}

}  // namespace

bool ExpandAliasesTo(std::string_view path, std::string* out) {
  PathScratch& scratch = Scratch();
  out->assign(TrimView(path));
  for (int round = 0; round < 16 && !out->empty() && (*out)[0] == '?'; ++round) {
    const size_t slash = out->find('/');
    NormNameTo(std::string_view(*out).substr(0, slash), &scratch.name);
    auto it = T().aliases.find(scratch.name);
    if (it == T().aliases.end()) {
      out->assign(scratch.name);
      return false;
    }
    scratch.next.assign(TrimView(it->second));
    if (slash != std::string::npos) scratch.next.append(*out, slash);
    out->swap(scratch.next);
  }
  return out->empty() || (*out)[0] != '?';  // not: aliases that expand into each other
}

std::string ExpandAliases(const std::string& path, bool* ok) {
  std::string p;
  *ok = ExpandAliasesTo(path, &p);
  return p;
}

bool HasWildcards(std::string_view path) {
  if (path.find('*') != std::string_view::npos) return true;
  if (path.find("...") == std::string_view::npos) return false;  // no part can be "..."
  return !ForEachTopLevel(path, '/', [](std::string_view part) { return TrimView(part) != "..."; });
}

std::string ComponentName(const Segment* s) {
  if (!NameOf(s).empty()) return NameOf(s);
  std::string out = "@";
  out.append(std::to_string(s->key));
  return out;
}

std::string PathOf(const Segment* s) {
  if (!s->parent) return "/";
  std::vector<const Segment*> chain;
  for (const Segment* p = s; p->parent; p = p->parent) chain.push_back(p);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) out.append("/").append(ComponentName(*it));
  return out;
}

Segment* FindChild(const Segment* parent, std::string_view name) {
  if (parent->point) return nullptr;  // it has no children
  const SegmentBody& b = *parent->body;
  if (name.size() > 1 && name[0] == '@') {
    const std::string number(name.substr(1));
    char* end = nullptr;
    long k = std::strtol(number.c_str(), &end, 10);
    if (end && *end == 0) {
      if (b.localKeyedChildren) {
        // Several children may hold the same local key: the first one wins.
        for (Segment* c = b.firstChild; c; c = c->next)
          if (c->key == k) return c;
      } else {
        // Every child is named by its key in the key table, and a key names one
        // thing there: the table finds the child without walking a plot's
        // thousands of siblings.
        const Entity e = T().keys.Find(static_cast<qd_key>(k));
        if (e.seg && e.seg->parent == parent && e.seg->key == k) return e.seg;
      }
    }
  }
  if (!b.names) return nullptr;
  auto it = b.names->find(name);
  return it == b.names->end() ? nullptr : it->second;
}

// A child named `name` comes or goes: the counts of the stems it begins with.
static void CountChildName(SegmentBody& parent, const std::string& name, bool comes) {
  if (!parent.stems || name.empty()) return;
  for (StemCount& c : *parent.stems)
    if (name.starts_with(c.stem)) comes ? ++c.count : --c.count;
}

int CountChildrenNamed(Segment* parent, const std::string& stem) {
  SegmentBody& b = Body(parent);
  if (b.stems)
    for (const StemCount& c : *b.stems)
      if (c.stem == stem) return static_cast<int>(c.count);
  uint32_t count = 0;
  for (const Segment* c = b.firstChild; c; c = c->next)
    if (NameOf(c).starts_with(stem)) ++count;
  // A few stems are kept: each child that comes or goes is checked against each.
  constexpr size_t kKeptStems = 8;
  if (!b.stems) b.stems = std::make_unique<StemCounts>();
  if (b.stems->size() < kKeptStems) b.stems->push_back({stem, count});
  return static_cast<int>(count);
}

void NoteLocalKey(Segment* s) {
  if (s->parent) s->parent->body->localKeyedChildren = true;  // an owner is in the general form
}

void LinkChildAtEnd(Segment* parent, Segment* s) {
  MarksChanged();
  SegmentBody& p = Body(parent);
  if (T().keys.Find(s->key).seg != s) p.localKeyedChildren = true;
  s->parent = parent;
  s->prev = p.lastChild;
  s->next = nullptr;
  if (p.lastChild) p.lastChild->next = s;
  else p.firstChild = s;
  p.lastChild = s;
  ++p.childCount;
  Touch(parent);
  if (!NameOf(s).empty()) {
    if (!p.names) p.names = std::make_unique<ChildNames>();
    // The key is the name this child holds: an entry of a child of the same name
    // before it is made again with it.
    const std::string_view name = NameOf(s);
    if (auto it = p.names->find(name); it != p.names->end()) p.names->erase(it);
    p.names->emplace(name, s);
  }
  CountChildName(p, NameOf(s), true);
}

void UnlinkChild(Segment* s) {
  Segment* parent = s->parent;
  if (!parent) return;
  Touch(parent);
  MarksChanged();
  SegmentBody& p = *parent->body;  // an owner is in the general form
  if (s->prev) s->prev->next = s->next;
  else p.firstChild = s->next;
  if (s->next) s->next->prev = s->prev;
  else p.lastChild = s->prev;
  --p.childCount;
  if (!NameOf(s).empty() && p.names) p.names->erase(std::string_view(NameOf(s)));
  CountChildName(p, NameOf(s), false);
  s->parent = s->prev = s->next = nullptr;
}

Segment* NewChild(Segment* parent, const std::string& name) {
  Segment* s = PoolOf<Segment>().New();
  s->key = NewKey();
  s->body->name = name;
  T().keys.Set(s->key, Entity{s, nullptr});
  LinkChildAtEnd(parent, s);
  return s;
}

// Resolves a path without wildcards. With `create`, missing levels are made.
Segment* Resolve(std::string_view path, bool create, bool quiet) {
  PathScratch& scratch = Scratch();
  std::string& p = scratch.expanded;
  if (!ExpandAliasesTo(path, &p)) {
    if (!quiet)
      ReportError(err::kSegment, err::kUnknownAlias,
                  "Alias \"" + p + "\" is not defined (in \"" + std::string(path) + "\").");
    return nullptr;
  }
  if (HasWildcards(p)) {
    if (!quiet) ReportError(err::kSegment, err::kBadPath, "Wildcards are not allowed in \"" + std::string(path) + "\".");
    return nullptr;
  }
  Segment* s = (!p.empty() && p[0] == '/') ? &T().root : CurrentOrRoot();
  const bool found = ForEachTopLevel(p, '/', [&](std::string_view raw) {
    const std::string_view part = NormView(raw, &scratch.part);
    if (part.empty() || part == ".") return true;
    if (part == "..") {
      if (!s->parent) {
        if (!quiet) ReportError(err::kSegment, err::kBadPath, "\"" + std::string(path) + "\" leads above the root.");
        return false;
      }
      s = s->parent;
      return true;
    }
    Segment* c = FindChild(s, part);
    if (!c) {
      if (!create || part[0] == '@') {
        if (!quiet) ReportError(err::kSegment, err::kMissingPath, "Segment \"" + std::string(path) + "\" does not exist.");
        return false;
      }
      c = NewChild(s, std::string(part));
    }
    s = c;
    return true;
  });
  return found ? s : nullptr;
}

// ---- Deleting and moving ------------------------------------------------------------

bool IsAncestorOrSelf(const Segment* ancestor, const Segment* s) {
  for (; s; s = s->parent)
    if (s == ancestor) return true;
  return false;
}

bool SegmentIsOpen(const Segment* s) {
  for (const Segment* o : T().open)
    if (IsAncestorOrSelf(s, o)) return true;
  return false;
}

static void EraseFrom(std::vector<Segment*>& v, const Segment* s) {
  v.erase(std::remove(v.begin(), v.end(), s), v.end());
}

void DropRefs(Segment* s) {
  if (!RefsIf(s)) return;
  MarksChanged();
  Refs& r = *s->body->refs;
  // The other ends hold references, so they are in the general form.
  for (Segment* t : r.includes)
    if (t->body->refs) EraseFrom(t->body->refs->includedBy, s);
  for (Segment* t : r.styles)
    if (t->body->refs) EraseFrom(t->body->refs->styledBy, s);
  for (Segment* o : r.includedBy)
    if (o->body->refs) EraseFrom(o->body->refs->includes, s);
  for (Segment* o : r.styledBy)
    if (o->body->refs) EraseFrom(o->body->refs->styles, s);
  s->body->refs.reset();
}

// Removes a key from the table when it names this object (a renumbered local
// key is not in the table).
static void ForgetKey(qd_key key, const Segment* s, const Geometry* g) {
  Entity e = T().keys.Find(key);
  if (e.seg == s && e.geom == g && e) T().keys.Erase(key);
}

static void FreeGeometry(Segment* s) {
  if (s->point) {  // its marker has no entry
    s->hasMarker = false;
    return;
  }
  SegmentBody& b = *s->body;
  for (Geometry* g = b.firstGeom; g;) {
    Geometry* next = g->next;
    ForgetKey(g->key, nullptr, g);
    PoolOf<Geometry>().Delete(g);
    g = next;
  }
  b.firstGeom = b.lastGeom = nullptr;
  b.geomCount = 0;
}

// Frees everything below `s` (not `s` itself), without recursion.
static void FreeChildren(Segment* s) {
  MarksChanged();  // a freed segment's place is used again
  FreeGeometry(s);
  if (s->point) return;
  std::vector<Segment*> work;
  SegmentBody& b = *s->body;
  for (Segment* c = b.firstChild; c; c = c->next)
    if (!c->point) work.push_back(c);
  // Point segments (a plot's million) are freed as they are met, not stacked.
  for (Segment* c = b.firstChild; c;) {
    Segment* next = c->next;
    if (c->point) {
      FreeGeometry(c);
      ForgetKey(c->key, c, nullptr);
      PoolOf<Segment>().Delete(c);
    }
    c = next;
  }
  b.firstChild = b.lastChild = nullptr;
  b.childCount = 0;
  b.names.reset();
  b.stems.reset();
  while (!work.empty()) {
    Segment* c = work.back();
    work.pop_back();
    for (Segment* g = c->body->firstChild; g;) {
      Segment* next = g->next;
      if (!g->point) {
        work.push_back(g);
      } else {
        FreeGeometry(g);
        ForgetKey(g->key, g, nullptr);
        PoolOf<Segment>().Delete(g);
      }
      g = next;
    }
    FreeGeometry(c);
    DropRefs(c);
    ForgetKey(c->key, c, nullptr);
    PoolOf<Segment>().Delete(c);
  }
}

void DeleteSegmentTree(Segment* s) {
  // Before anything is freed: the drivers that show the segment, or that
  // include or are styled by anything inside it, must draw again.
  std::vector<Segment*> work{s};
  while (!work.empty()) {
    Segment* c = work.back();
    work.pop_back();
    const Refs* r = RefsIf(c);
    if (c == s || (r && (!r->includedBy.empty() || !r->styledBy.empty()))) Touch(c);
    for (Segment* g = FirstChild(c); g; g = g->next)
      if (!g->point) work.push_back(g);  // a point segment is never referred to
  }
  if (!s->parent) {  // the root: empty it
    FreeChildren(s);
    DropRefs(s);
    s->body->attrs.reset();
    return;
  }
  UnlinkChild(s);
  FreeChildren(s);
  DropRefs(s);
  ForgetKey(s->key, s, nullptr);
  MarksChanged();
  PoolOf<Segment>().Delete(s);
}

bool MoveSegment(Segment* s, Segment* newParent, const std::string& newName) {
  if (IsAncestorOrSelf(s, newParent)) {
    ReportError(err::kSegment, err::kBadMove, "Segment \"" + PathOf(s) + "\" cannot move into itself.");
    return false;
  }
  Segment* existing = newName.empty() ? nullptr : FindChild(newParent, newName);
  if (existing && existing != s) {
    ReportError(err::kSegment, err::kSegmentExists,
                "Segment \"" + PathOf(existing) + "\" exists already.");
    return false;
  }
  UnlinkChild(s);
  if (!newName.empty() || !s->point) Body(s).name = newName;  // a point segment stays anonymous
  LinkChildAtEnd(newParent, s);
  return true;
}

// ---- Geometry lists -------------------------------------------------------------------

Geometry* AddGeometry(Segment* owner, GeomType type) {
  Touch(owner);
  SegmentBody& o = Body(owner);
  Geometry* g = PoolOf<Geometry>().New();
  g->key = NewKey();
  g->type = type;
  g->owner = owner;
  g->prev = o.lastGeom;
  if (o.lastGeom) o.lastGeom->next = g;
  else o.firstGeom = g;
  o.lastGeom = g;
  ++o.geomCount;
  T().keys.Set(g->key, Entity{nullptr, g});
  return g;
}

// The owner of a geometry item is in the general form.
static void UnlinkGeometry(Geometry* g) {
  SegmentBody& o = *g->owner->body;
  if (g->prev) g->prev->next = g->next;
  else o.firstGeom = g->next;
  if (g->next) g->next->prev = g->prev;
  else o.lastGeom = g->prev;
  --o.geomCount;
  g->prev = g->next = nullptr;
}

void DeleteGeometry(Geometry* g) {
  Touch(g->owner);
  UnlinkGeometry(g);
  if (g->owner->body->inkKey == g->key) g->owner->body->inkKey = 0;
  ForgetKey(g->key, nullptr, g);
  PoolOf<Geometry>().Delete(g);
}

void BringGeometryToFront(Geometry* g) {
  SegmentBody& o = *g->owner->body;
  Touch(g->owner);
  UnlinkGeometry(g);
  g->prev = o.lastGeom;
  if (o.lastGeom) o.lastGeom->next = g;
  else o.firstGeom = g;
  o.lastGeom = g;
  ++o.geomCount;
}

// ---- References ---------------------------------------------------------------------

static Refs& RefsOf(Segment* s) {
  SegmentBody& b = Body(s);
  if (!b.refs) b.refs = std::make_unique<Refs>();
  return *b.refs;
}

void AddInclude(Segment* owner, Segment* target) {
  Touch(owner);
  MarksChanged();
  RefsOf(owner).includes.push_back(target);
  RefsOf(target).includedBy.push_back(owner);
}

void AddStyle(Segment* owner, Segment* style) {
  Touch(owner);
  MarksChanged();
  RefsOf(owner).styles.push_back(style);
  RefsOf(style).styledBy.push_back(owner);
}

}  // namespace qd
