// The stable radix sorts of doubles (see RadixSort.h).
#include "kernels/RadixSort.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Orders doubles by the digits of their mOrderedBits patterns, with straight insertion on the same
// patterns for short arrays. The entry points share one template, which sorts values alone or keys
// with positions; the row order comes from sorting a copy of the keys with positions 1..N. Passes
// alternate between the caller's arrays and scratch of equal length.
constexpr int kDigitBits = 11;
constexpr int kDigits = 6;  // 66 bits: the 64 of a double
constexpr size_t kBuckets = size_t{1} << kDigitBits;
// Below this many values straight insertion beats six passes over 2048 buckets.
constexpr size_t kInsertionLimit = 32;

// Straight insertion by OrderedBits; stable.
template <bool kCarry>
void InsertionSort(double* key, INT4* pos, size_t n, bool descending) {
  for (size_t i = 1; i < n; ++i) {
    const double k = key[i];
    const uint64_t bits = mOrderedBits(k, descending);
    INT4 p = 0;
    if constexpr (kCarry) p = pos[i];
    size_t j = i;
    // The strict > stops at an equal pattern, which keeps ties in order.
    for (; j > 0 && mOrderedBits(key[j - 1], descending) > bits; --j) {
      key[j] = key[j - 1];
      if constexpr (kCarry) pos[j] = pos[j - 1];
    }
    key[j] = k;
    if constexpr (kCarry) pos[j] = p;
  }
}

// The least-significant-digit passes; with kCarry the positions move with the keys.
// The result ends in key (and pos).
template <bool kCarry>
void DigitPasses(double* key, INT4* pos, double* keyTmp, INT4* posTmp, size_t n, bool descending) {
  if (n < 2) return;
  if (n <= kInsertionLimit) return InsertionSort<kCarry>(key, pos, n, descending);
  // Counts and offsets are 32-bit, so n must stay below 2^32.
  std::vector<uint32_t> counts(kDigits * kBuckets, 0);
  // One read fills all six histograms; they stay valid because scattering only reorders the keys.
  for (size_t i = 0; i < n; ++i) {
    const uint64_t bits = mOrderedBits(key[i], descending);
    for (int d = 0; d < kDigits; ++d) ++counts[d * kBuckets + ((bits >> (d * kDigitBits)) & (kBuckets - 1))];
  }
  double* keyFrom = key;
  INT4* posFrom = pos;
  double* keyTo = keyTmp;
  INT4* posTo = posTmp;
  for (int d = 0; d < kDigits; ++d) {
    uint32_t* bucket = counts.data() + d * kBuckets;
    // Must run before the counts become offsets; skipping also leaves the from and to arrays
    // unswapped.
    if (std::find(bucket, bucket + kBuckets, static_cast<uint32_t>(n)) != bucket + kBuckets) continue;  // one bucket holds all
    uint32_t offset = 0;
    // Turns counts into starting offsets: 3, 0, 2 becomes 0, 3, 3.
    for (size_t b = 0; b < kBuckets; ++b) offset += std::exchange(bucket[b], offset);
    const int shift = d * kDigitBits;
    // Going front to back keeps equal digits in their earlier order, on which each later pass
    // relies.
    for (size_t i = 0; i < n; ++i) {
      const uint32_t to = bucket[(mOrderedBits(keyFrom[i], descending) >> shift) & (kBuckets - 1)]++;
      keyTo[to] = keyFrom[i];
      if constexpr (kCarry) posTo[to] = posFrom[i];
    }
    std::swap(keyFrom, keyTo);
    if constexpr (kCarry) std::swap(posFrom, posTo);
  }
  // After an odd number of passes actually made, the result lies in the scratch.
  if (keyFrom != key) {
    std::copy(keyFrom, keyFrom + n, key);
    if constexpr (kCarry) std::copy(posFrom, posFrom + n, pos);
  }
}

}  // namespace

void mRadixSortValues(double* x, double* tmp, size_t n) { DigitPasses<false>(x, nullptr, tmp, nullptr, n, false); }

void mRadixSortKeyed(double* key, INT4* pos, double* keyTmp, INT4* posTmp, size_t n, bool descending) {
  DigitPasses<true>(key, pos, keyTmp, posTmp, n, descending);
}

void mRadixOrder(const double* X, INT4 N, INT4* P) {
  if (N <= 0) return;
  const size_t n = static_cast<size_t>(N);
  // The sort moves its keys, so it works on a copy and X stays unchanged.
  std::vector<double> key(X, X + n);
  const auto keyTmp = std::make_unique_for_overwrite<double[]>(n);
  const auto posTmp = std::make_unique_for_overwrite<INT4[]>(n);
  std::iota(P, P + n, 1);
  mRadixSortKeyed(key.data(), P, keyTmp.get(), posTmp.get(), n, false);
}
