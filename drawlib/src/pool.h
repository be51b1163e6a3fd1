// Node pools: objects of one type carved from big blocks that live as long as the
// process. A freed node goes on a free list and is reused before the blocks grow,
// so a tree that is deleted and built again (a graph drawn once more) reuses pages
// already in memory, and a tree of a million small nodes costs one allocation per
// block instead of one per node.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace qd {

// What the pools and the point lists hold: bytes taken from the heap and bytes in
// live objects (the memory report shows both).
struct MemoryFigures {
  int64_t allocated = 0, inUse = 0;
};
inline MemoryFigures& Memory() {
  static MemoryFigures figures;
  return figures;
}

template <typename T>
class NodePool {
 public:
  template <typename... Args>
  T* New(Args&&... args) {
    return new (Take()) T(std::forward<Args>(args)...);
  }
  void Delete(T* p) {
    if (!p) return;
    Memory().inUse -= static_cast<int64_t>(sizeof(Slot));
    p->~T();
    Slot* s = reinterpret_cast<Slot*>(p);
    s->next = free_;
    free_ = s;
  }

 private:
  union Slot {
    Slot* next;
    alignas(T) unsigned char bytes[sizeof(T)];
  };
  // Blocks grow from 64 KB to 4 MB; only the nodes handed out are ever touched.
  static constexpr size_t kFirstBlock = (64 << 10) / sizeof(Slot) + 1;
  static constexpr size_t kLargestBlock = (4 << 20) / sizeof(Slot) + 1;

  void* Take() {
    Memory().inUse += static_cast<int64_t>(sizeof(Slot));
    if (free_) {
      Slot* s = free_;
      free_ = s->next;
      return s;
    }
    if (left_ == 0) {
      size_t count = blocks_.empty() ? kFirstBlock : std::min(2 * lastCount_, kLargestBlock);
      blocks_.emplace_back(static_cast<Slot*>(::operator new(count * sizeof(Slot))));
      Memory().allocated += static_cast<int64_t>(count * sizeof(Slot));
      next_ = blocks_.back().get();
      left_ = lastCount_ = count;
    }
    --left_;
    return next_++;
  }

  struct BlockFree {
    void operator()(Slot* p) const { ::operator delete(p); }
  };
  std::vector<std::unique_ptr<Slot, BlockFree>> blocks_;
  Slot* free_ = nullptr;
  Slot* next_ = nullptr;
  size_t left_ = 0, lastCount_ = 0;
};

// The pool of each node type (the tree is single-threaded, as the whole library).
template <typename T>
NodePool<T>& PoolOf() {
  static NodePool<T> pool;
  return pool;
}

// A deleter that returns a node to its pool, for owning pointers.
struct PoolDelete {
  template <typename T>
  void operator()(T* p) const {
    PoolOf<T>().Delete(p);
  }
};
template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDelete>;

template <typename T, typename... Args>
PoolPtr<T> MakePooled(Args&&... args) {
  return PoolPtr<T>(PoolOf<T>().New(std::forward<Args>(args)...));
}

// Large heap blocks given back, kept by their size for the next block of that size.
// A graph's long lines come in pieces of one size; a graph drawn again (or the next
// one) takes the pieces of the last, where handing each back to the heap and asking
// anew costs the heap's giving memory back to the system and taking it again, page
// by page. At most kMostKept bytes are kept; the rest go back to the heap.
class KeptBlocks {
 public:
  static constexpr size_t kLeast = 16 << 10;      // smaller blocks go back at once
  static constexpr int64_t kMostKept = 64 << 20;  // bytes kept at most
  void* Take(size_t bytes) {
    for (Entry& e : entries_) {
      if (e.bytes != bytes || e.blocks.empty()) continue;
      void* p = e.blocks.back();
      e.blocks.pop_back();
      kept_ -= static_cast<int64_t>(bytes);
      return p;
    }
    return nullptr;
  }
  // Gives every kept block back to the heap.
  void Release() {
    for (Entry& e : entries_) {
      for (void* p : e.blocks) ::operator delete(p);
      Memory().allocated -= static_cast<int64_t>(e.bytes * e.blocks.size());
    }
    entries_.clear();
    kept_ = 0;
  }
  bool Keep(void* p, size_t bytes) {
    if (kept_ + static_cast<int64_t>(bytes) > kMostKept) return false;
    Entry* entry = nullptr;
    for (Entry& e : entries_)
      if (e.bytes == bytes) entry = &e;
    if (!entry) {
      if (entries_.size() >= kSizes) return false;
      entry = &entries_.emplace_back(Entry{bytes, {}});
    }
    entry->blocks.push_back(p);
    kept_ += static_cast<int64_t>(bytes);
    return true;
  }

 private:
  static constexpr size_t kSizes = 8;  // sizes kept at once
  struct Entry {
    size_t bytes;
    std::vector<void*> blocks;
  };
  std::vector<Entry> entries_;
  int64_t kept_ = 0;
};
inline KeptBlocks& Kept() {
  static KeptBlocks* kept = new KeptBlocks;  // never destroyed: point lists may outlive statics
  return *kept;
}

// An allocator for short lists: up to 16 bytes (a marker's one point) come from a
// pool, longer ones from the heap, and large ones given back are kept for reuse
// (KeptBlocks; the memory figures count a kept block as allocated, not in use).
template <typename T>
struct ShortListAlloc {
  using value_type = T;
  ShortListAlloc() = default;
  template <typename U>
  ShortListAlloc(const ShortListAlloc<U>&) {}
  T* allocate(size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes <= sizeof(Short)) return reinterpret_cast<T*>(PoolOf<Short>().New());
    if (bytes >= KeptBlocks::kLeast) {
      if (void* p = Kept().Take(bytes)) {
        Memory().inUse += static_cast<int64_t>(bytes);
        return static_cast<T*>(p);
      }
    }
    T* p = static_cast<T*>(::operator new(bytes));
    Memory().allocated += static_cast<int64_t>(bytes);
    Memory().inUse += static_cast<int64_t>(bytes);
    return p;
  }
  void deallocate(T* p, size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes <= sizeof(Short)) {
      PoolOf<Short>().Delete(reinterpret_cast<Short*>(p));
      return;
    }
    Memory().inUse -= static_cast<int64_t>(bytes);
    if (bytes >= KeptBlocks::kLeast && Kept().Keep(p, bytes)) return;
    ::operator delete(p);
    Memory().allocated -= static_cast<int64_t>(bytes);
  }
  template <typename U>
  bool operator==(const ShortListAlloc<U>&) const {
    return true;
  }

 private:
  struct Short {
    alignas(16) unsigned char bytes[16];
  };
};

}  // namespace qd
