// The table of keys: which segment or geometry item each key names. The keys the
// tree hands out count down from -16, so they are kept in pages indexed by the key
// (no node or hash per key); renumbered keys elsewhere go to a map.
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
  Segment* markerOf = nullptr;  // the marker of a point segment (core.h), kept in it
  explicit operator bool() const { return seg || geom || markerOf; }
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
  // A slot holds the segment's address, or the geometry's with its lowest bit set,
  // or the address of the point segment whose marker the key names with the next
  // bit set (all are aligned), or 0.
  struct Page {
    uintptr_t slot[kPageSize];
  };
  static uintptr_t Pack(Entity e) {
    if (e.seg) return reinterpret_cast<uintptr_t>(e.seg);
    if (e.geom) return reinterpret_cast<uintptr_t>(e.geom) | 1u;
    return e.markerOf ? reinterpret_cast<uintptr_t>(e.markerOf) | 2u : 0;
  }
  static Entity Unpack(uintptr_t v) {
    if (v & 1u) return Entity{nullptr, reinterpret_cast<Geometry*>(v & ~uintptr_t{3}), nullptr};
    if (v & 2u) return Entity{nullptr, nullptr, reinterpret_cast<Segment*>(v & ~uintptr_t{3})};
    return Entity{reinterpret_cast<Segment*>(v), nullptr, nullptr};
  }
  // The slot of a key the pages hold; -1 for others.
  static int64_t Index(qd_key key) {
    int64_t i = -16 - static_cast<int64_t>(key);
    return (i >= 0 && i < kDenseKeys) ? i : -1;
  }
  std::vector<std::unique_ptr<Page>> pages_;
  size_t usedPages_ = 0;  // pages written since the last Clear
  std::unordered_map<qd_key, Entity> others_;
};

}  // namespace qd
