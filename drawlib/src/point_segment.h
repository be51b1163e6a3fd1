// The point form of a segment (core.h): the changes that keep a segment in it.
// Each returns false, changing nothing, when the segment is not a point segment
// or the change does not fit the form; the caller then makes the change on the
// general form (reaching the body expands the segment).
#pragma once

#include "attrs.h"
#include "core.h"

namespace qd {

// Colour, marker size and marker symbol: what a point segment may set.
bool IsPointAttr(int id);

// A copy of a point segment's marker attributes to change and give back with
// SetPointAttrs: the library's one, or a set of its own while that one is lent
// (a change may report to a handler that changes another point).
class PointAttrsCopy {
 public:
  explicit PointAttrsCopy(const Segment* s);
  ~PointAttrsCopy();
  PointAttrsCopy(const PointAttrsCopy&) = delete;
  PointAttrsCopy& operator=(const PointAttrsCopy&) = delete;
  AttrSet& attrs() { return *attrs_; }

 private:
  AttrSet* attrs_;
  bool lent_;
};
void SetPointAttrs(Segment* s, const AttrSet& attrs);

template <typename Fn>
bool ChangePointAttrs(Segment* s, int id, Fn change) {
  if (!s->point || !IsPointAttr(id)) return false;
  PointAttrsCopy copy(s);
  change(copy.attrs());
  SetPointAttrs(s, copy.attrs());
  return true;
}

bool SetPointValue(Segment* s, int64_t value);
// The marker, when the segment has none yet and its key can be the segment's
// key less one (the next key the tree hands out).
bool InsertPointMarker(Segment* s, double x, double y, double z, qd_key* key);
// `count` new point segments at the end of the owner, each with the marker
// attributes of the owner's last child (a point segment), a marker at the next
// x, y, z triple of `points` and, when `values` is given, the user value of the
// same index: what opening an anonymous segment there, setting them, inserting
// the marker and closing makes for each (the same keys, in the same order, and
// the same change marks).
void AppendPointCopies(Segment* owner, int count, const float* points, const int32_t* values);

}  // namespace qd
