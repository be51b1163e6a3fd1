// The stable order by one key (see KeyOrder.h).
#include "stats/regress/KeyOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "compute/ScratchBlocks.h"

namespace {

// Fewer items than this are sorted by comparisons.
constexpr size_t kRadixLeast = 256;

// The radix passes order the items by the upper 32 bits of their keys' order
// bits, 16 at a time; the items whose upper bits agree are then put in order by
// their keys. For the probabilities and the covariate values of the fits these
// runs hold a few items at most.
constexpr size_t kBuckets = size_t{1} << 16;

// An unsigned integer that orders as the double does: -0.0 taken as +0.0, the
// sign bit set for non-negative values, every bit flipped for negative ones.
uint64_t OrderBits(double x) {
  if (x == 0.0) x = 0.0;
  uint64_t u = 0;
  std::memcpy(&u, &x, sizeof u);
  return (u >> 63) != 0 ? ~u : u | (uint64_t{1} << 63);
}

}  // namespace

uint32_t mUpperKeyBits(double x) { return static_cast<uint32_t>(OrderBits(x) >> 32); }

namespace {

// One stable pass by the 16 bits of mUpperKeyBits from bit `shift`, from `from` into `to`;
// counts holds the number of items of each digit.
void Pass(const double* key, const INT4* from, INT4* to, size_t n, int shift, ScratchVector<uint32_t>& counts) {
  uint32_t start = 0;
  for (uint32_t& count : counts) {
    const uint32_t here = count;
    count = start;
    start += here;
  }
  for (size_t j = 0; j < n; ++j) {
    const INT4 item = from[j];
    to[counts[(mUpperKeyBits(key[item - 1]) >> shift) & (kBuckets - 1)]++] = item;
  }
}

}  // namespace

bool mStableUpperKeyOrder(const double* key, std::span<INT4> items) {
  const size_t n = items.size();
  for (const INT4 i : items)
    if (std::isnan(key[i - 1])) return false;
  if (n < kRadixLeast || n > UINT32_MAX) {
    std::stable_sort(items.begin(), items.end(), [key](INT4 a, INT4 b) { return key[a - 1] < key[b - 1]; });
    return true;
  }
  // The items move between the caller's array and one of the same size; the
  // keys are read where they are (an array of key bits beside them would
  // double the memory the sort needs). The arrays are kept between commands
  // (a million items' are megabytes of pages).
  ScratchVector<uint32_t> low(kBuckets, 0), high(kBuckets, 0);
  for (const INT4 i : items) {
    const uint32_t u = mUpperKeyBits(key[i - 1]);
    ++low[u & (kBuckets - 1)];
    ++high[u >> 16];
  }
  ScratchVector<INT4> moved(n);
  Pass(key, items.data(), moved.data(), n, 0, low);
  Pass(key, moved.data(), items.data(), n, 16, high);
  return true;
}

bool mStableKeyOrder(const double* key, std::span<INT4> items) {
  if (!mStableUpperKeyOrder(key, items)) return false;
  const size_t n = items.size();
  if (n < kRadixLeast || n > UINT32_MAX) return true;
  const auto less = [key](INT4 a, INT4 b) { return key[a - 1] < key[b - 1]; };
  for (size_t b = 0; b < n;) {
    const uint32_t u = mUpperKeyBits(key[items[b] - 1]);
    size_t e = b + 1;
    while (e < n && mUpperKeyBits(key[items[e] - 1]) == u) ++e;
    if (e - b > 1)
      std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(b), items.begin() + static_cast<std::ptrdiff_t>(e),
                       less);
    b = e;
  }
  return true;
}
