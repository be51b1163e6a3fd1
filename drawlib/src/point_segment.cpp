// Segments in the point form and their expansion into the general form (core.h).
#include "point_segment.h"

#include <cstring>
#include <limits>
#include <vector>

namespace qd {

static_assert(sizeof(Segment) <= 48, "a point segment fits in 48 bytes");

namespace {

// Marker attributes shared by the point segments that set the same ones, found
// by their number; freed when the last lets go.
struct PointAttrs {
  AttrSet attrs;  // colour, marker size and symbol only
  uint32_t uses = 0;
  uint32_t number = 0;
};

constexpr uint32_t kPointAttrMask = (1u << kColor) | (1u << kMarkerSize) | (1u << kMarkerSymbol);
constexpr uint32_t kMostShared = (1u << 24) - 1;  // the numbers a segment can hold

struct SharedTable {
  std::vector<PointAttrs*> byNumber{nullptr};  // number 0: none
  std::vector<uint32_t> free;
};

SharedTable& Shared() {
  static SharedTable table;
  return table;
}

PointAttrs* At(uint32_t number) { return number ? Shared().byNumber[number] : nullptr; }

void Hold(uint32_t number) {
  if (number) ++At(number)->uses;
}

void Release(uint32_t number) {
  PointAttrs* p = At(number);
  if (!p || --p->uses > 0) return;
  SharedTable& t = Shared();
  t.byNumber[number] = nullptr;
  t.free.push_back(number);
  PoolOf<PointAttrs>().Delete(p);
}

void CopyPointAttrs(const AttrSet& from, AttrSet& to) {
  to.set = (to.set & ~kPointAttrMask) | from.set;
  to.marker = from.marker;
  to.markerSize = from.markerSize;
  to.colors.Share(from.colors);
}

// Equal as far as a point segment's attributes go, values not set included (a
// set is shared only where the general form would hold the very same).
bool SameAttrs(const AttrSet& a, const AttrSet& b) {
  return a.set == b.set && a.marker == b.marker &&
         std::memcmp(&a.markerSize, &b.markerSize, sizeof a.markerSize) == 0 && a.colors.get() == b.colors.get();
}

// The sets made last, held so that the points of a plot, which set their
// attributes one at a time, find each stage's set made already.
constexpr int kRecent = 8;
uint32_t g_recent[kRecent] = {};
int g_nextRecent = 0;

// The number of the shared set equal to `want`, made when none is; 0 when every
// number is in use.
uint32_t Find(const AttrSet& want, const Segment* s) {
  if (s->prev && s->prev->point && s->prev->shared && SameAttrs(At(s->prev->shared)->attrs, want))
    return s->prev->shared;
  for (uint32_t n : g_recent)
    if (n && SameAttrs(At(n)->attrs, want)) return n;
  SharedTable& t = Shared();
  uint32_t number = 0;
  if (!t.free.empty()) {
    number = t.free.back();
    t.free.pop_back();
  } else if (t.byNumber.size() <= kMostShared) {
    number = static_cast<uint32_t>(t.byNumber.size());
    t.byNumber.push_back(nullptr);
  } else {
    return 0;
  }
  PointAttrs* made = PoolOf<PointAttrs>().New();
  made->number = number;
  t.byNumber[number] = made;
  CopyPointAttrs(want, made->attrs);
  Hold(number);
  Release(g_recent[g_nextRecent]);
  g_recent[g_nextRecent] = number;
  g_nextRecent = (g_nextRecent + 1) % kRecent;
  return number;
}

}  // namespace

Segment::Segment() : body(PoolOf<SegmentBody>().New()) {}

Segment::Segment(PointForm) : point(1), pt{{0, 0, 0}, 0} {}

Segment::~Segment() {
  if (point) Release(shared);
  else PoolOf<SegmentBody>().Delete(body);
}

void Expand(Segment* s) {
  if (!s->point) return;
  const uint32_t shared = s->shared;
  const float at[3] = {s->pt.at[0], s->pt.at[1], s->pt.at[2]};
  const int32_t value = s->pt.value;
  const bool marker = s->hasMarker, hasValue = s->hasValue;
  s->point = s->hasMarker = s->hasValue = 0;
  s->shared = 0;
  s->body = PoolOf<SegmentBody>().New();
  SegmentBody& b = *s->body;
  if (shared || hasValue) {
    b.attrs = MakePooled<AttrSet>();
    if (shared) CopyPointAttrs(At(shared)->attrs, *b.attrs);
    if (hasValue) {
      b.attrs->userValue = value;
      b.attrs->Mark(kUserValue);
    }
  }
  Release(shared);
  if (marker) {
    Geometry* g = PoolOf<Geometry>().New();
    g->key = s->key - 1;
    g->type = GeomType::Marker;
    g->owner = s;
    g->points.assign(at, at + 3);
    b.firstGeom = b.lastGeom = g;
    b.geomCount = 1;
    T().keys.Set(g->key, Entity{nullptr, g});
  }
}

SegmentBody& Body(Segment* s) {
  Expand(s);
  return *s->body;
}

const SegmentBody& Body(const Segment* s) { return Body(const_cast<Segment*>(s)); }

const std::string& NameOf(const Segment* s) {
  static const std::string kNone;
  return s->point ? kNone : s->body->name;
}

const AttrSet* OwnAttrs(const Segment* s) {
  if (s->point) return s->shared ? &At(s->shared)->attrs : nullptr;
  return s->body->attrs.get();
}

Segment* NewPointChild(Segment* parent) {
  Segment* s = PoolOf<Segment>().New(Segment::PointForm{});
  s->key = NewKey();
  T().keys.Set(s->key, Entity{s, nullptr});
  LinkChildAtEnd(parent, s);
  return s;
}

void AppendPointCopies(Segment* owner, int count, const float* points, const int32_t* values) {
  SegmentBody& b = *owner->body;
  const uint32_t shared = b.lastChild->shared;
  KeyTable& keys = T().keys;
  for (int i = 0; i < count; ++i) {
    Segment* s = PoolOf<Segment>().New(Segment::PointForm{});
    s->key = NewKey();
    keys.Set(s->key, Entity{s, nullptr});
    s->parent = owner;
    s->prev = b.lastChild;
    b.lastChild->next = s;
    b.lastChild = s;
    ++b.childCount;
    Hold(shared);
    s->shared = shared;
    if (values) {
      s->pt.value = values[i];
      s->hasValue = 1;
    }
    NewKey();  // the marker's: the segment's key less one (no entry, as InsertPointMarker)
    const float* at = points + 3 * static_cast<size_t>(i);
    s->pt.at[0] = at[0], s->pt.at[1] = at[1], s->pt.at[2] = at[2];
    s->hasMarker = 1;
  }
  // The marks that each point's calls set: a copy has no references, so its
  // drivers are its owner's, the same for every copy.
  MarksChanged();
  Touch(b.lastChild);
}

bool IsPointAttr(int id) { return ((kPointAttrMask >> id) & 1u) != 0; }

namespace {
bool g_copyLent = false;
}  // namespace

PointAttrsCopy::PointAttrsCopy(const Segment* s) : lent_(!g_copyLent) {
  // Never destroyed: its colours live in a pool that may be gone at exit.
  static AttrSet& copy = *new AttrSet;
  attrs_ = lent_ ? &copy : new AttrSet;
  g_copyLent = true;
  if (s->shared) {
    CopyPointAttrs(At(s->shared)->attrs, *attrs_);
  } else {
    attrs_->set = 0;
    attrs_->marker = 0;
    attrs_->markerSize = 1;
    attrs_->colors.reset();
  }
}

PointAttrsCopy::~PointAttrsCopy() {
  if (lent_) g_copyLent = false;
  else delete attrs_;
}

void SetPointAttrs(Segment* s, const AttrSet& attrs) {
  Touch(s);
  uint32_t now = (attrs.set == 0 && !attrs.colors) ? 0 : Find(attrs, s);
  if (now == 0 && (attrs.set != 0 || attrs.colors)) {  // no number left: the general form
    Expand(s);
    if (!s->body->attrs) s->body->attrs = MakePooled<AttrSet>();
    CopyPointAttrs(attrs, *s->body->attrs);
    return;
  }
  if (now == s->shared) return;
  Hold(now);
  Release(s->shared);
  s->shared = now;
}

bool SetPointValue(Segment* s, int64_t value) {
  if (!s->point || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return false;
  Touch(s);
  s->pt.value = static_cast<int32_t>(value);
  s->hasValue = 1;
  return true;
}

bool InsertPointMarker(Segment* s, double x, double y, double z, qd_key* key) {
  if (!s->point || s->hasMarker || int64_t{T().nextKey} != int64_t{s->key} - 1) return false;
  Touch(s);
  *key = NewKey();
  s->pt.at[0] = static_cast<float>(x);
  s->pt.at[1] = static_cast<float>(y);
  s->pt.at[2] = static_cast<float>(z);
  s->hasMarker = 1;  // the key needs no entry (LookupKey)
  return true;
}

}  // namespace qd
