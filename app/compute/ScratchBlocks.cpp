// The reusable memory of large command arrays (see ScratchBlocks.h).
#include "compute/ScratchBlocks.h"

#include <algorithm>

namespace {

// Blocks are made in whole 64 KB steps, so that arrays of nearly the same length
// (a pattern more or fewer) share them.
constexpr size_t kStep = size_t{64} << 10;

}  // namespace

ScratchBlocks& ScratchBlocks::operator=(ScratchBlocks&& other) noexcept {
  if (this == &other) return *this;
  releaseKept();
  kept_ = std::move(other.kept_);
  keptBytes_ = other.keptBytes_;
  keptMost_ = other.keptMost_;
  // Blocks still in use are forgotten: when their arrays give them back, give
  // releases what it does not know.
  inUse_.clear();
  other.kept_.clear();
  other.inUse_.clear();
  other.keptBytes_ = 0;
  return *this;
}

ScratchBlocks::~ScratchBlocks() { releaseKept(); }

void ScratchBlocks::releaseKept() noexcept {
  for (const Block& b : kept_) ::operator delete(b.address);
  kept_.clear();
  keptBytes_ = 0;
}

void* ScratchBlocks::take(size_t bytes) {
  const size_t need = bytes <= std::numeric_limits<size_t>::max() - kStep ? (bytes + kStep - 1) / kStep * kStep : bytes;
  auto best = kept_.end();
  for (auto it = kept_.begin(); it != kept_.end(); ++it)
    if (it->bytes >= need && it->bytes / 2 <= need && (best == kept_.end() || it->bytes < best->bytes)) best = it;
  Block b{};
  if (best != kept_.end()) {
    b = *best;
    keptBytes_ -= b.bytes;
    kept_.erase(best);
  } else {
    b = Block{::operator new(need), need};
  }
  try {
    inUse_.push_back(b);
  } catch (...) {
    ::operator delete(b.address);
    throw;
  }
  return b.address;
}

void ScratchBlocks::give(void* block, size_t) noexcept {
  if (block == nullptr) return;
  const auto it = std::find_if(inUse_.begin(), inUse_.end(), [block](const Block& b) { return b.address == block; });
  if (it == inUse_.end()) {
    ::operator delete(block);
    return;
  }
  const Block b = *it;
  inUse_.erase(it);
  if (b.bytes > keptMost_) {
    ::operator delete(b.address);
    return;
  }
  while (keptBytes_ + b.bytes > keptMost_ && !kept_.empty()) {
    ::operator delete(kept_.front().address);
    keptBytes_ -= kept_.front().bytes;
    kept_.erase(kept_.begin());
  }
  try {
    kept_.push_back(b);
    keptBytes_ += b.bytes;
  } catch (...) {
    ::operator delete(b.address);
  }
}

ScratchBlocks& mScratchBlocks() {
  static ScratchBlocks blocks;
  return blocks;
}
