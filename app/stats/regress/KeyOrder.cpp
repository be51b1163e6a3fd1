// The stable order by one key (see KeyOrder.h).
#include "stats/regress/KeyOrder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "compute/ScratchBlocks.h"

namespace {

// Fewer items than this are sorted by comparisons.
constexpr size_t kRadixLeast = 256;

// The keys are ordered 11 bits at a time from the lowest, six passes covering 64.
constexpr int kDigitBits = 11;
constexpr int kPasses = 6;
constexpr size_t kBuckets = size_t{1} << kDigitBits;

// An unsigned integer that orders as the double does: -0.0 taken as +0.0, the
// sign bit set for non-negative values, every bit flipped for negative ones.
uint64_t OrderBits(double x) {
  if (x == 0.0) x = 0.0;
  uint64_t u = 0;
  std::memcpy(&u, &x, sizeof u);
  return (u >> 63) != 0 ? ~u : u | (uint64_t{1} << 63);
}

unsigned Digit(uint64_t u, int pass) { return static_cast<unsigned>(u >> (pass * kDigitBits)) & (kBuckets - 1); }

}  // namespace

bool mStableKeyOrder(const double* key, std::span<INT4> items) {
  const size_t n = items.size();
  for (const INT4 i : items)
    if (std::isnan(key[i - 1])) return false;
  if (n < kRadixLeast) {
    std::stable_sort(items.begin(), items.end(), [key](INT4 a, INT4 b) { return key[a - 1] < key[b - 1]; });
    return true;
  }
  ScratchVector<uint64_t> bits(n), bitsOut(n);
  ScratchVector<INT4> itemsOut(n);
  std::vector<std::array<size_t, kBuckets>> counts(kPasses);
  for (auto& c : counts) c.fill(0);
  for (size_t j = 0; j < n; ++j) {
    const uint64_t u = OrderBits(key[items[j] - 1]);
    bits[j] = u;
    for (int pass = 0; pass < kPasses; ++pass) ++counts[static_cast<size_t>(pass)][Digit(u, pass)];
  }
  // Each pass moves the items stably by one digit; a pass whose digit is the same
  // for every item would leave them as they are and is skipped.
  INT4* from = items.data();
  INT4* to = itemsOut.data();
  uint64_t* bitsFrom = bits.data();
  uint64_t* bitsTo = bitsOut.data();
  for (int pass = 0; pass < kPasses; ++pass) {
    std::array<size_t, kBuckets>& c = counts[static_cast<size_t>(pass)];
    if (c[Digit(bitsFrom[0], pass)] == n) continue;
    size_t start = 0;
    for (size_t& count : c) {
      const size_t here = count;
      count = start;
      start += here;
    }
    for (size_t j = 0; j < n; ++j) {
      const size_t at = c[Digit(bitsFrom[j], pass)]++;
      bitsTo[at] = bitsFrom[j];
      to[at] = from[j];
    }
    std::swap(from, to);
    std::swap(bitsFrom, bitsTo);
  }
  if (from != items.data()) std::copy(from, from + n, items.data());
  return true;
}
