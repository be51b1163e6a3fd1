// The process-wide segment tree: keys, aliases, path resolution, children,
// geometry lists and include/style references.
#include <algorithm>
#include <cstdlib>

#include "attrs.h"
#include "core.h"

namespace qd {

Segment::Segment() = default;
Segment::~Segment() = default;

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
  t.root.attrs.reset();
  t.root.refs.reset();
  t.root.names.reset();
  t.open.clear();
  t.keys.Clear();
  t.aliases.clear();
  DefaultAliases(t);
  t.nextKey = -16;
  t.cStringLength = 0;
}

qd_key NewKey() {
  Tree& t = T();
  qd_key k = t.nextKey--;
  if (t.nextKey > -16) t.nextKey = -16;  // wrapped after 2^31 keys: start again
  return k;
}

Entity LookupKey(qd_key key) {
  Tree& t = T();
  if (Entity e = t.keys.Find(key)) return e;
  // A renumbered (local) key is found among the contents of the open segment.
  Segment* open = OpenSegment();
  if (key > 0 && open) {
    for (Geometry* g = open->firstGeom; g; g = g->next)
      if (g->key == key) return Entity{nullptr, g};
    for (Segment* c = open->firstChild; c; c = c->next)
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
  return t.open.empty() ? nullptr : t.open.back();
}

Segment* OpenOrReport() {
  Segment* s = OpenSegment();
  if (!s) ReportError(err::kUsage, err::kNoOpenSegment, "No segment is open.");
  return s;
}

Segment* CurrentOrRoot() {
  Segment* s = OpenSegment();
  return s ? s : &T().root;
}

AttrSet& AttrsOf(Segment* s) {
  Touch(s);
  if (!s->attrs) s->attrs = MakePooled<AttrSet>();
  return *s->attrs;
}

// ---- Paths -------------------------------------------------------------------------

std::string ExpandAliases(const std::string& path, bool* ok) {
  std::string p = Trim(path);
  *ok = true;
  for (int round = 0; round < 16 && !p.empty() && p[0] == '?'; ++round) {
    size_t slash = p.find('/');
    std::string name = NormName(p.substr(0, slash));
    auto it = T().aliases.find(name);
    if (it == T().aliases.end()) {
      *ok = false;
      return name;
    }
    p = Trim(it->second) + (slash == std::string::npos ? "" : p.substr(slash));
  }
  if (!p.empty() && p[0] == '?') *ok = false;  // aliases that expand into each other
  return p;
}

bool HasWildcards(const std::string& path) {
  if (path.find('*') != std::string::npos) return true;
  for (const std::string& part : SplitTopLevel(path, '/'))
    if (Trim(part) == "...") return true;
  return false;
}

std::string ComponentName(const Segment* s) {
  if (!s->name.empty()) return s->name;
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

Segment* FindChild(const Segment* parent, const std::string& name) {
  if (name.size() > 1 && name[0] == '@') {
    char* end = nullptr;
    long k = std::strtol(name.c_str() + 1, &end, 10);
    if (end && *end == 0) {
      for (Segment* c = parent->firstChild; c; c = c->next)
        if (c->key == k) return c;
    }
  }
  if (!parent->names) return nullptr;
  auto it = parent->names->find(name);
  return it == parent->names->end() ? nullptr : it->second;
}

void LinkChildAtEnd(Segment* parent, Segment* s) {
  s->parent = parent;
  s->prev = parent->lastChild;
  s->next = nullptr;
  if (parent->lastChild) parent->lastChild->next = s;
  else parent->firstChild = s;
  parent->lastChild = s;
  ++parent->childCount;
  Touch(parent);
  if (!s->name.empty()) {
    if (!parent->names) parent->names = std::make_unique<std::unordered_map<std::string, Segment*>>();
    (*parent->names)[s->name] = s;
  }
}

void UnlinkChild(Segment* s) {
  Segment* parent = s->parent;
  if (!parent) return;
  Touch(parent);
  if (s->prev) s->prev->next = s->next;
  else parent->firstChild = s->next;
  if (s->next) s->next->prev = s->prev;
  else parent->lastChild = s->prev;
  --parent->childCount;
  if (!s->name.empty() && parent->names) parent->names->erase(s->name);
  s->parent = s->prev = s->next = nullptr;
}

Segment* NewChild(Segment* parent, const std::string& name) {
  Segment* s = PoolOf<Segment>().New();
  s->key = NewKey();
  s->name = name;
  T().keys.Set(s->key, Entity{s, nullptr});
  LinkChildAtEnd(parent, s);
  return s;
}

// Resolves a path without wildcards. With `create`, missing levels are made.
Segment* Resolve(const std::string& path, bool create, bool quiet) {
  bool ok = true;
  std::string p = ExpandAliases(path, &ok);
  if (!ok) {
    if (!quiet)
      ReportError(err::kSegment, err::kUnknownAlias, "Alias \"" + p + "\" is not defined (in \"" + path + "\").");
    return nullptr;
  }
  if (HasWildcards(p)) {
    if (!quiet) ReportError(err::kSegment, err::kBadPath, "Wildcards are not allowed in \"" + path + "\".");
    return nullptr;
  }
  Segment* s = (!p.empty() && p[0] == '/') ? &T().root : CurrentOrRoot();
  for (const std::string& raw : SplitTopLevel(p, '/')) {
    std::string part = NormName(raw);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!s->parent) {
        if (!quiet) ReportError(err::kSegment, err::kBadPath, "\"" + path + "\" leads above the root.");
        return nullptr;
      }
      s = s->parent;
      continue;
    }
    Segment* c = FindChild(s, part);
    if (!c) {
      if (!create || part[0] == '@') {
        if (!quiet) ReportError(err::kSegment, err::kMissingPath, "Segment \"" + path + "\" does not exist.");
        return nullptr;
      }
      c = NewChild(s, part);
    }
    s = c;
  }
  return s;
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
  if (!s->refs) return;
  Refs& r = *s->refs;
  for (Segment* t : r.includes)
    if (t->refs) EraseFrom(t->refs->includedBy, s);
  for (Segment* t : r.styles)
    if (t->refs) EraseFrom(t->refs->styledBy, s);
  for (Segment* o : r.includedBy)
    if (o->refs) EraseFrom(o->refs->includes, s);
  for (Segment* o : r.styledBy)
    if (o->refs) EraseFrom(o->refs->styles, s);
  s->refs.reset();
}

// Removes a key from the table when it names this object (a renumbered local
// key is not in the table).
static void ForgetKey(qd_key key, const Segment* s, const Geometry* g) {
  Entity e = T().keys.Find(key);
  if (e.seg == s && e.geom == g && e) T().keys.Erase(key);
}

static void FreeGeometry(Segment* s) {
  for (Geometry* g = s->firstGeom; g;) {
    Geometry* next = g->next;
    ForgetKey(g->key, nullptr, g);
    PoolOf<Geometry>().Delete(g);
    g = next;
  }
  s->firstGeom = s->lastGeom = nullptr;
  s->geomCount = 0;
}

// Frees everything below `s` (not `s` itself), without recursion.
static void FreeChildren(Segment* s) {
  std::vector<Segment*> work;
  for (Segment* c = s->firstChild; c; c = c->next) work.push_back(c);
  FreeGeometry(s);
  s->firstChild = s->lastChild = nullptr;
  s->childCount = 0;
  s->names.reset();
  while (!work.empty()) {
    Segment* c = work.back();
    work.pop_back();
    for (Segment* g = c->firstChild; g; g = g->next) work.push_back(g);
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
    if (c == s || (c->refs && (!c->refs->includedBy.empty() || !c->refs->styledBy.empty()))) Touch(c);
    for (Segment* g = c->firstChild; g; g = g->next) work.push_back(g);
  }
  if (!s->parent) {  // the root: empty it
    FreeChildren(s);
    DropRefs(s);
    s->attrs.reset();
    return;
  }
  UnlinkChild(s);
  FreeChildren(s);
  DropRefs(s);
  ForgetKey(s->key, s, nullptr);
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
  s->name = newName;
  LinkChildAtEnd(newParent, s);
  return true;
}

// ---- Geometry lists -------------------------------------------------------------------

Geometry* AddGeometry(Segment* owner, GeomType type) {
  Touch(owner);
  Geometry* g = PoolOf<Geometry>().New();
  g->key = NewKey();
  g->type = type;
  g->owner = owner;
  g->prev = owner->lastGeom;
  if (owner->lastGeom) owner->lastGeom->next = g;
  else owner->firstGeom = g;
  owner->lastGeom = g;
  ++owner->geomCount;
  T().keys.Set(g->key, Entity{nullptr, g});
  return g;
}

static void UnlinkGeometry(Geometry* g) {
  Segment* o = g->owner;
  if (g->prev) g->prev->next = g->next;
  else o->firstGeom = g->next;
  if (g->next) g->next->prev = g->prev;
  else o->lastGeom = g->prev;
  --o->geomCount;
  g->prev = g->next = nullptr;
}

void DeleteGeometry(Geometry* g) {
  Touch(g->owner);
  UnlinkGeometry(g);
  if (g->owner->inkKey == g->key) g->owner->inkKey = 0;
  ForgetKey(g->key, nullptr, g);
  PoolOf<Geometry>().Delete(g);
}

void BringGeometryToFront(Geometry* g) {
  Segment* o = g->owner;
  Touch(o);
  UnlinkGeometry(g);
  g->prev = o->lastGeom;
  if (o->lastGeom) o->lastGeom->next = g;
  else o->firstGeom = g;
  o->lastGeom = g;
  ++o->geomCount;
}

// ---- References ---------------------------------------------------------------------

static Refs& RefsOf(Segment* s) {
  if (!s->refs) s->refs = std::make_unique<Refs>();
  return *s->refs;
}

void AddInclude(Segment* owner, Segment* target) {
  Touch(owner);
  RefsOf(owner).includes.push_back(target);
  RefsOf(target).includedBy.push_back(owner);
}

void AddStyle(Segment* owner, Segment* style) {
  Touch(owner);
  RefsOf(owner).styles.push_back(style);
  RefsOf(style).styledBy.push_back(owner);
}

}  // namespace qd
