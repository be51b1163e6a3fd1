// The sort kernels (see SortKernels.h).
//
// The index quicksort works on a segment [L, R] of positions of P. A partition
// keeps two bounds: lo, the largest key so far placed in the lower part, and hi,
// the smallest key so far placed in the upper part, starting from the keys at the
// two ends. It scans up from L for a key that is not below lo and down from R for
// a key that is not above hi, orders that pair, and widens the bounds; when the
// scans meet, lo is moved to the top of the lower part (position i) and hi to the
// bottom of the upper part (position j = i + 1), which are then final. A run of
// equal keys stops both scans at every element, so it is split near its middle.
//
// Of the two parts left, the smaller is sorted next and the larger deferred on a
// stack of pending segments, so that stack stays shallow (see kPendingCapacity).
//
// Taking the bounds from the ends of the segment makes some orders (ascending
// keys with the smallest one last, for one) shave off only a couple of elements
// per partition, which would take time quadratic in the length. Every segment
// therefore carries its depth below the whole range; a segment deeper than any
// ordinary input reaches (DepthAllowance) is finished by a heapsort of its
// permutation entries, which bounds the whole sort by a multiple of N log N.
// Inputs that never reach that depth are ordered exactly by the quicksort.
#include "kernels/SortKernels.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

using Pos = std::ptrdiff_t;

// The most segments the stack can hold at once when the whole range has n
// elements. A segment is pushed only when both parts of a partition have at least
// two elements, so the partitioned segment had s >= 6 elements and the one sorted
// next, the smaller part, has at most (s - 2) / 2. Every later segment lies inside
// that smaller part until the pushed one is popped again, so the k-th push comes
// from a segment of at most n halved (less 2) k - 1 times.
constexpr int MostPendingSegments(std::int64_t n) {
  int pushes = 0;
  for (; n >= 6; n = (n - 2) / 2) ++pushes;
  return pushes;
}

// Room for any length a 32-bit count can give (29 segments at 2^31 - 1 elements).
constexpr int kPendingCapacity = 32;
static_assert(kPendingCapacity >= MostPendingSegments(INT32_MAX),
              "the stack of pending segments must hold the deepest split of any length");

// Depth below the whole range past which a segment is heapsorted: four times
// log2 N plus a margin, far beyond what the splits of ordinary data reach.
int DepthAllowance(INT4 n) { return 4 * std::bit_width(static_cast<std::uint32_t>(n)) + 16; }

struct Segment {
  Pos left, right;
  int depth;
};

// The keys seen through the permutation: key(p) is the key that P at position p
// names (positions from 0 here, permutation entries from 1).
template <typename Key>
struct IndexedKeys {
  const Key* keys;
  INT4* P;
  Key key(Pos p) const { return keys[P[p] - 1]; }
  void swap(Pos a, Pos b) const { std::swap(P[a], P[b]); }
};

// Partitions [L, R] (R > L) and returns the final positions (i, j), j = i + 1, of
// the two boundary elements: keys in [L, i - 1] are at most key(i), key(i) <=
// key(j), and keys in [j + 1, R] are at least key(j). A segment of two is only
// ordered, with i = L and j = R.
template <typename Key>
std::pair<Pos, Pos> Partition(const IndexedKeys<Key>& s, Pos L, Pos R) {
  if (s.key(R) < s.key(L)) s.swap(L, R);
  if (R - L < 2) return {L, R};
  Key lo = s.key(L), hi = s.key(R);
  Pos loPos = L, hiPos = R, i = L, j = R;
  for (;;) {
    if (++i >= j) break;
    Key ki = s.key(i);
    if (ki < lo) continue;  // stays in the lower part
    bool met = false;
    Key kj{};
    for (;;) {
      if (--j <= i) {
        met = true;
        break;
      }
      kj = s.key(j);
      if (kj <= hi) break;
    }
    if (met) {  // the scans met: the last pair is (i - 1, i)
      j = i--;
      ki = s.key(i);
      kj = s.key(j);
    }
    if (kj < ki) {
      s.swap(i, j);
      std::swap(ki, kj);
    }
    if (ki > lo) {
      lo = ki;
      loPos = i;
    }
    if (kj < hi) {
      hi = kj;
      hiPos = j;
    }
    if (met) break;
  }
  i = j - 1;
  if (i != loPos && s.key(i) != lo) s.swap(i, loPos);
  if (j != hiPos && s.key(j) != hi) s.swap(j, hiPos);
  return {i, j};
}

// Restores the heap order below position root of the heap [base, base + count).
template <typename Key>
void SiftDown(const IndexedKeys<Key>& s, Pos base, Pos root, Pos count) {
  for (Pos child; (child = 2 * root + 1) < count; root = child) {
    if (child + 1 < count && s.key(base + child) < s.key(base + child + 1)) ++child;
    if (!(s.key(base + root) < s.key(base + child))) return;
    s.swap(base + root, base + child);
  }
}

// Orders the permutation entries of [L, R] by heapsort.
template <typename Key>
void HeapSort(const IndexedKeys<Key>& s, Pos L, Pos R) {
  const Pos count = R - L + 1;
  for (Pos root = count / 2; root-- > 0;) SiftDown(s, L, root, count);
  for (Pos last = count - 1; last > 0; --last) {
    s.swap(L, L + last);
    SiftDown(s, L, 0, last);
  }
}

// Orders P(1..n) by the keys it names (n >= 2).
template <typename Key>
void IndexQuickSort(const Key* keys, INT4 n, INT4* P) {
  const IndexedKeys<Key> s{keys, P};
  const int allowance = DepthAllowance(n);
  std::array<Segment, kPendingCapacity> pending;  // fixed storage, no allocation
  int top = 0;
  Segment seg{0, static_cast<Pos>(n) - 1, 0};
  for (;;) {
    if (seg.depth > allowance) {
      HeapSort(s, seg.left, seg.right);
    } else {
      const auto [i, j] = Partition(s, seg.left, seg.right);
      Segment lower{seg.left, i - 1, seg.depth + 1}, upper{j + 1, seg.right, seg.depth + 1};
      if (lower.right - lower.left > upper.right - upper.left) std::swap(lower, upper);
      // lower is now the smaller part, upper the larger.
      if (lower.right > lower.left) {
        pending[static_cast<std::size_t>(top++)] = upper;
        seg = lower;
        continue;
      }
      if (upper.right > upper.left) {
        seg = upper;
        continue;
      }
    }
    if (top == 0) return;
    seg = pending[static_cast<std::size_t>(--top)];
  }
}

}  // namespace

void QSORTIX(const double* X, const INT4& N, INT4* P) {
  for (INT4 i = 0; i < N; ++i) P[i] = i + 1;
  if (N >= 2) IndexQuickSort(X, N, P);
}

void QSORTIXR(const double* X, const INT4& N, INT4* P) { QSORTIX(X, N, P); }

void QSORTIX2(const INT4* K, const INT4& NK, INT4* P, const INT4& N) {
  (void)NK;  // the caller's bound on the entries of P
  if (N >= 2) IndexQuickSort(K, N, P);
}

void ISORTX(const INT4& N, INT4* K, double* V) {
  for (INT4 i = 1; i < N; ++i) {
    for (INT4 j = i; j > 0 && K[j - 1] > K[j]; --j) {
      std::swap(K[j - 1], K[j]);
      std::swap(V[j - 1], V[j]);
    }
  }
}

void NEARSORT(const double& T, const INT4& N, double* V, INT4* P) {
  if (N < 2 || V[0] >= T) return;
  if (V[N - 1] <= T) {
    for (INT4 a = 0, b = N - 1; a < b; ++a, --b) {
      std::swap(V[a], V[b]);
      std::swap(P[a], P[b]);
    }
    return;
  }
  for (INT4 i = 1; i < N; ++i) {
    for (INT4 j = i; j > 0 && std::fabs(V[j] - T) < std::fabs(V[j - 1] - T); --j) {
      std::swap(V[j - 1], V[j]);
      std::swap(P[j - 1], P[j]);
    }
  }
}
