// The table of keys: which segment or geometry item each key names. The keys the
// tree hands out count down from -16, so they are kept in pages indexed by the key
// (no node or hash per key); renumbered keys elsewhere go to a map. Keys of even
// and odd rank have pages of their own: a plot's point segments take every other
// key (the one between is their marker's, core.h, which needs no entry), so only
// half the pages are written. A page that empties is freed: keys are not used
// again, and a tree drawn again takes new ones.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "qvxdraw.h"

namespace qd {

struct Segment;
struct Geometry;

struct Entity {
  Segment* seg = nullptr;
  Geometry* geom = nullptr;
  explicit operator bool() const { return seg || geom; }
};

class KeyTable {
 public:
  // The entity the key names, or an empty one.
  Entity Find(qd_key key) const;
  void Set(qd_key key, Entity e);
  void Erase(qd_key key);
  // Forgets every key; the pages stay for the next tree.
  void Clear();

 private:
  static constexpr int kPageBits = 12;
  static constexpr size_t kPageSize = size_t{1} << kPageBits;
  static constexpr int64_t kDenseKeys = int64_t{1} << 26;
  // A slot holds the segment's address, or the geometry's with its lowest bit set
  // (both are aligned), or 0.
  struct Page {
    uintptr_t slot[kPageSize] = {};
    uint32_t live = 0;  // slots that are not 0
  };
  static uintptr_t Pack(Entity e) {
    return e.seg ? reinterpret_cast<uintptr_t>(e.seg) : e.geom ? reinterpret_cast<uintptr_t>(e.geom) | 1u : 0;
  }
  static Entity Unpack(uintptr_t v) {
    if (v & 1u) return Entity{nullptr, reinterpret_cast<Geometry*>(v & ~uintptr_t{1})};
    return Entity{reinterpret_cast<Segment*>(v), nullptr};
  }
  // The rank of a key the pages hold; -1 for others.
  static int64_t Index(qd_key key) {
    int64_t i = -16 - static_cast<int64_t>(key);
    return (i >= 0 && i < kDenseKeys) ? i : -1;
  }
  // The slot of a key of rank `i`, null when its page is not there; Set makes it.
  uintptr_t* SlotOf(int64_t i, bool make);
  std::vector<std::unique_ptr<Page>> pages_[2];  // by the parity of the rank
  std::unordered_map<qd_key, Entity> others_;
};

}  // namespace qd
