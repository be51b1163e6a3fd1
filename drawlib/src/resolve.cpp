// Attribute resolution, the rule that drawing uses:
//   start from the state inherited from the owner; apply the styles (live, in
//   order); apply the segment's own attributes, except the kinds that a style
//   locks (a style's locked kinds beat the styled segment's own values); then,
//   unless the segment sets an attribute lock of its own (even "no attribute
//   lock"), the kinds that the owner locks keep the owner's values, overriding
//   both styled and own values.
#include "attrs.h"

#include <optional>
#include <vector>

namespace qd {
namespace {

bool Locked(const Lock& l, int id) { return (l.attrs >> id) & 1u; }

// A list attribute's options merged into the state's list: all of them, or only
// those named `only` when it is not empty.
void MergeList(OptList* into, const std::unique_ptr<OptList>& add, std::string_view only) {
  if (!add) return;
  if (only.empty()) MergeOptions(into, *add);
  else MergeOptionsNamed(into, *add, only);
}

void ApplyOwn(NetState& st, const AttrSet& a, const Lock& skip, uint32_t kinds, std::string_view only) {
  for (int id = 0; id < kAttrCount; ++id) {
    if (!a.Has(id) || !((kinds >> id) & 1u)) continue;
    if (id != kColor && id != kVisibility && id != kSelectability && Locked(skip, id)) continue;
    switch (id) {
      case kColor:
        for (int k = 0; k < kColorKinds; ++k)
          if (a.colors && a.colors[k].mode && !((skip.color >> k) & 1u)) st.colors[k] = a.colors[k];
        break;
      case kVisibility:
      case kSelectability: {
        const uint8_t* src = id == kVisibility ? a.vis : a.sel;
        uint8_t* dst = id == kVisibility ? st.vis : st.sel;
        uint32_t m = id == kVisibility ? skip.vis : skip.sel;
        for (int k = 0; k < kVisKinds; ++k)
          if (src[k] && !((m >> k) & 1u)) dst[k] = src[k];
        break;
      }
      case kColorMap: if (a.colorMap) st.colorMap = *a.colorMap; break;
      case kLinePattern: st.linePattern = a.linePattern; break;
      case kEdgePattern: st.edgePattern = a.edgePattern; break;
      case kFacePattern: st.facePattern = a.facePattern; break;
      case kWindowPattern: st.windowPattern = a.windowPattern; break;
      case kMarkerSymbol: st.marker = a.marker; break;
      case kLineWeight: st.lineWeight = a.lineWeight; break;
      case kEdgeWeight: st.edgeWeight = a.edgeWeight; break;
      case kMarkerSize: st.markerSize = a.markerSize; break;
      case kTextAlignment: st.alignment[0] = a.alignment[0], st.alignment[1] = a.alignment[1]; break;
      case kTextPath: for (int i = 0; i < 3; ++i) st.textPath[i] = a.textPath[i]; break;
      case kWindow: for (int i = 0; i < 4; ++i) st.window[i] = a.window[i]; break;
      case kWindowFrame: st.windowFrame = a.windowFrame; break;
      case kCamera: if (a.camera) st.camera = *a.camera; break;
      case kModelling: if (a.modelling) st.modelling = Multiply(*a.modelling, st.modelling); break;
      case kUserValue: st.userValue = a.userValue; break;
      case kTextFont: MergeList(&st.textFont, a.textFont, only); break;
      case kHeuristics: MergeList(&st.heuristics, a.heuristics, only); break;
      case kRendering: MergeList(&st.rendering, a.rendering, only); break;
      case kDriver: MergeList(&st.driver, a.driver, only); break;
      case kUserOptions: MergeList(&st.userOptions, a.userOptions, only); break;
      default: break;
    }
  }
}

// Puts back the owner's values of the kinds that the owner locks.
void RestoreLocked(NetState& st, const NetState& owner, const Lock& l, uint32_t kinds) {
  if ((kinds >> kColor) & 1u)
    for (int k = 0; k < kColorKinds; ++k)
      if ((l.color >> k) & 1u) st.colors[k] = owner.colors[k];
  for (int k = 0; k < kVisKinds; ++k) {
    if (((kinds >> kVisibility) & 1u) && ((l.vis >> k) & 1u)) st.vis[k] = owner.vis[k];
    if (((kinds >> kSelectability) & 1u) && ((l.sel >> k) & 1u)) st.sel[k] = owner.sel[k];
  }
  for (int id = 0; id < kAttrCount; ++id) {
    if (!Locked(l, id) || !((kinds >> id) & 1u)) continue;
    switch (id) {
      case kColorMap: st.colorMap = owner.colorMap; break;
      case kLinePattern: st.linePattern = owner.linePattern; break;
      case kEdgePattern: st.edgePattern = owner.edgePattern; break;
      case kFacePattern: st.facePattern = owner.facePattern; break;
      case kWindowPattern: st.windowPattern = owner.windowPattern; break;
      case kMarkerSymbol: st.marker = owner.marker; break;
      case kLineWeight: st.lineWeight = owner.lineWeight; break;
      case kEdgeWeight: st.edgeWeight = owner.edgeWeight; break;
      case kMarkerSize: st.markerSize = owner.markerSize; break;
      case kTextAlignment: st.alignment[0] = owner.alignment[0], st.alignment[1] = owner.alignment[1]; break;
      case kTextPath: for (int i = 0; i < 3; ++i) st.textPath[i] = owner.textPath[i]; break;
      case kWindowFrame: st.windowFrame = owner.windowFrame; break;
      case kModelling: st.modelling = owner.modelling; break;
      case kCamera: st.camera = owner.camera; break;
      case kUserValue: st.userValue = owner.userValue; break;
      case kTextFont: st.textFont = owner.textFont; break;
      case kHeuristics: st.heuristics = owner.heuristics; break;
      case kDriver: st.driver = owner.driver; break;
      case kUserOptions: st.userOptions = owner.userOptions; break;
      default: break;
    }
  }
}

// A style's own styles come first, then its own attributes. Depth-limited, so a
// style that styles itself cannot loop.
void ApplyStyles(NetState& st, const Segment* s, Lock* styleLocks, int depth, uint32_t kinds, std::string_view only) {
  const Refs* refs = RefsIf(s);
  if (!refs || depth > 8) return;
  for (const Segment* style : refs->styles) {
    ApplyStyles(st, style, styleLocks, depth + 1, kinds, only);
    const AttrSet* a = OwnAttrs(style);
    if (!a) continue;
    ApplyOwn(st, *a, Lock{}, kinds, only);
    if (a->lockSet) styleLocks->Add(a->lock);
  }
}

// One step in place: `st` holds the owner's state on entry and the segment's on
// return. The owner's values are copied only when the owner locks some kind that
// the segment would have to take back (it sets no lock of its own). Only the
// attribute kinds in `kinds` (bits of AttrId) are resolved; the locks always are.
// With `only`, list attributes take only the options of that name.
void NetStepInPlace(NetState& st, const Segment* s, uint32_t kinds, std::string_view only = {}) {
  const Lock ownerLock = st.lock;
  const bool ownerLockSet = st.lockSet;
  const AttrSet* a = OwnAttrs(s);
  const bool ownLock = a && a->lockSet;
  std::optional<NetState> owner;
  if (!ownLock && !ownerLock.Empty()) owner.emplace(st);
  Lock styleLocks;
  ApplyStyles(st, s, &styleLocks, 0, kinds, only);
  if (a) ApplyOwn(st, *a, styleLocks, kinds, only);
  // A point segment keeps its user value beside its shared attributes.
  if (s->point && s->hasValue && !Locked(styleLocks, kUserValue)) st.userValue = s->pt.value;
  if (ownLock) {
    st.lock = a->lock;
    st.lock.Add(styleLocks);
    st.lockSet = true;
  } else {
    if (owner) RestoreLocked(st, *owner, ownerLock, kinds);
    st.lock = ownerLock;
    st.lock.Add(styleLocks);
    st.lockSet = ownerLockSet || !styleLocks.Empty();
  }
}

// The state every resolution starts from, made once; a resolution of some kinds
// only starts without the colour map or the text font when it does not resolve
// them (their copies are the costly part of the start).
const NetState& RootDefaults(uint32_t kinds) {
  static const NetState defaults;
  static const NetState withoutMap = [] {
    NetState st = defaults;
    st.colorMap.clear();
    return st;
  }();
  static const NetState withoutMapOrFont = [] {
    NetState st = withoutMap;
    st.textFont.clear();
    return st;
  }();
  if ((kinds >> kColorMap) & 1u) return defaults;
  return ((kinds >> kTextFont) & 1u) ? withoutMap : withoutMapOrFont;
}

}  // namespace

NetState NetStep(const NetState& owner, const Segment* s) {
  NetState st = owner;
  NetStepInPlace(st, s, kAllKinds);
  return st;
}

NetState NetOf(const Segment* s, uint32_t kinds, std::string_view onlyOption) {
  // The chain from the root down, on the stack for the usual depths.
  constexpr int kShort = 32;
  const Segment* shortChain[kShort];
  std::vector<const Segment*> longChain;
  int depth = 0;
  for (const Segment* p = s; p; p = p->parent) {
    if (depth < kShort) {
      shortChain[depth] = p;
    } else {
      if (longChain.empty()) longChain.assign(shortChain, shortChain + kShort);
      longChain.push_back(p);
    }
    ++depth;
  }
  const Segment* const* chain = longChain.empty() ? shortChain : longChain.data();
  NetState st = RootDefaults(kinds);
  for (int i = depth - 1; i >= 0; --i) NetStepInPlace(st, chain[i], kinds, onlyOption);
  return st;
}

NetState InheritedOf(const Segment* s) { return s->parent ? NetOf(s->parent) : NetState(); }

}  // namespace qd
