// Shared colour arrays (ColorsRef in attrs.h): one array per distinct set of
// colours in use, found by its bytes, freed when the last segment lets go of it.
#include <cstring>
#include <unordered_map>

#include "attrs.h"

namespace qd {

struct SharedColors {
  ColorArray colors;
  size_t hash = 0;
  uint32_t users = 0;
};

namespace {

size_t HashOf(const ColorArray& c) {
  // Over the bytes, a word at a time: equal bytes are equal colours (ColorVal has
  // no padding).
  static_assert(sizeof(ColorVal) == 16 && sizeof(ColorArray) % 8 == 0, "ColorVal is packed without padding");
  const unsigned char* p = reinterpret_cast<const unsigned char*>(&c);
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < sizeof c; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 1099511628211ull;
    h ^= h >> 29;
  }
  return static_cast<size_t>(h);
}

std::unordered_multimap<size_t, SharedColors*>& Arrays() {
  static std::unordered_multimap<size_t, SharedColors*> arrays;
  return arrays;
}

}  // namespace

const ColorVal* ColorsRef::get() const { return shared_ ? shared_->colors.kind : nullptr; }

ColorArray ColorsRef::Copy() const { return shared_ ? shared_->colors : ColorArray{}; }

void ColorsRef::Assign(const ColorArray& colors) {
  const size_t hash = HashOf(colors);
  if (shared_ && shared_->hash == hash && std::memcmp(&shared_->colors, &colors, sizeof colors) == 0) return;
  SharedColors* found = nullptr;
  auto range = Arrays().equal_range(hash);
  for (auto it = range.first; it != range.second && !found; ++it)
    if (std::memcmp(&it->second->colors, &colors, sizeof colors) == 0) found = it->second;
  if (!found) {
    found = PoolOf<SharedColors>().New();
    found->colors = colors;
    found->hash = hash;
    Arrays().emplace(hash, found);
  }
  ++found->users;
  reset();
  shared_ = found;
}

void ColorsRef::Share(const ColorsRef& other) {
  if (other.shared_ == shared_) return;
  if (other.shared_) ++other.shared_->users;
  reset();
  shared_ = other.shared_;
}

void ColorsRef::reset() {
  if (!shared_) return;
  SharedColors* s = shared_;
  shared_ = nullptr;
  if (--s->users > 0) return;
  auto range = Arrays().equal_range(s->hash);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second == s) {
      Arrays().erase(it);
      break;
    }
  }
  PoolOf<SharedColors>().Delete(s);
}

}  // namespace qd
