// Reusable memory for the large arrays of a command.
//
// A command over a million rows builds arrays of megabytes (copies of its columns,
// sort keys, observation patterns, estimates) and gives them back when it ends. The
// system returns blocks of that size to the operating system at once, so the next
// command touches fresh pages, and the first touch of a fresh page costs about ten
// times a write to memory already in use: for such commands more than the
// computation itself. The scratch blocks keep given-back blocks and hand them out
// again, so a repeated command works in memory already touched, as the work area's
// warm reserve does for the worksheet's columns.
//
// Arrays reach the blocks through ScratchAllocator (ScratchVector<T> is a
// std::vector that uses it); arrays smaller than kScratchLeast bytes go to the
// ordinary heap. At most kScratchKeptMost bytes of unused blocks are kept; the
// record's reset (RESTART, the tests) releases them. The record belongs to the
// command thread, as the work area does.
#pragma once
#include <cstddef>
#include <limits>
#include <new>
#include <vector>

constexpr size_t kScratchLeast = size_t{256} << 10;
constexpr size_t kScratchKeptMost = size_t{512} << 20;

class ScratchBlocks {
 public:
  ScratchBlocks() = default;
  // Keeps at most keptMost bytes of unused blocks.
  explicit ScratchBlocks(size_t keptMost) : keptMost_(keptMost) {}
  ScratchBlocks(const ScratchBlocks&) = delete;
  ScratchBlocks& operator=(const ScratchBlocks&) = delete;
  // The record's reset assigns a fresh one: the unused blocks held are released and
  // blocks still in use go back to the system when their arrays give them back.
  ScratchBlocks& operator=(ScratchBlocks&& other) noexcept;
  ~ScratchBlocks();

  // A block of at least `bytes` bytes: the smallest unused block that is large
  // enough and not more than twice the size, else a new one.
  void* take(size_t bytes);
  // Gives back a block that take returned (`bytes` as asked of take); it is kept
  // for the next take while the unused blocks stay within the kept most, the
  // oldest unused ones released first. A block this record did not hand out goes
  // back to the system.
  void give(void* block, size_t bytes) noexcept;

  size_t keptBytes() const { return keptBytes_; }     // unused blocks held
  size_t blocksInUse() const { return inUse_.size(); }

 private:
  struct Block {
    void* address;
    size_t bytes;
  };
  void releaseKept() noexcept;
  std::vector<Block> kept_;   // unused, oldest first
  std::vector<Block> inUse_;  // handed out, with their real sizes
  size_t keptBytes_ = 0;
  size_t keptMost_ = kScratchKeptMost;
};

ScratchBlocks& mScratchBlocks();

// The standard allocator interface over mScratchBlocks() for arrays of `Least`
// bytes or more (kScratchLeast unless the user of the vector asks for less: the
// arrays of a command repeated over a few thousand values, which the heap would
// otherwise give back and take fresh at every run).
template <class T, size_t Least = kScratchLeast>
struct ScratchAllocator {
  using value_type = T;
  template <class U>
  struct rebind {
    using other = ScratchAllocator<U, Least>;
  };
  ScratchAllocator() noexcept = default;
  template <class U>
  ScratchAllocator(const ScratchAllocator<U, Least>&) noexcept {}
  T* allocate(size_t n) {
    if (n > std::numeric_limits<size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    const size_t bytes = n * sizeof(T);
    if (bytes < Least) return static_cast<T*>(::operator new(bytes));
    return static_cast<T*>(mScratchBlocks().take(bytes));
  }
  void deallocate(T* p, size_t n) noexcept {
    const size_t bytes = n * sizeof(T);
    if (bytes < Least) {
      ::operator delete(p);
      return;
    }
    mScratchBlocks().give(p, bytes);
  }
  template <class U>
  bool operator==(const ScratchAllocator<U, Least>&) const noexcept {
    return true;
  }
};

template <class T, size_t Least = kScratchLeast>
using ScratchVector = std::vector<T, ScratchAllocator<T, Least>>;
