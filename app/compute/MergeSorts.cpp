// The in-place insertion sort of doubles and the stable merge sorts of index vectors
// (SORTD, MSORTIX, MSORTVAL; see MergeSorts.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/UtilityCheck.h"
#include "compute/MergeSorts.h"
#include "compute/WorkIntegers.h"
#include "compute/WorkText.h"
#include "kernels/RadixSort.h"

namespace {

constexpr double kRelative = 1.0E-12;
// 0.01 as the single-precision constant it is, widened: 0.009999999776482582.
constexpr double kToleranceFactor = static_cast<double>(0.01f);

// Merges the runs a(1..na) and b(1..nb) into out(1..nout), taking b's element first
// only when takeSecond(a's element, b's element) holds, so equal keys keep their order.
template <typename TakeSecond>
void Merge(const INT4* a, INT4 na, const INT4* b, INT4 nb, INT4* out, INT4 nout, const char* location,
           const TakeSecond& takeSecond) {
  if (na + nb != nout) {
    UtilityInternalError(location);
    return;
  }
  INT4 i = 0;
  INT4 j = 0;
  INT4 k = 0;
  while (i < na && j < nb) out[k++] = takeSecond(a[i], b[j]) ? b[j++] : a[i++];
  while (i < na) out[k++] = a[i++];
  while (j < nb) out[k++] = b[j++];
}

// Bottom-up merge sort of index(1..n) through a scratch vector of n integers taken
// at the top of the work area and given back at the end.
template <typename TakeSecond>
void MergeSort(INT4 n, INT4* index, WorkArea& WORK, const char* location, const TakeSecond& takeSecond) {
  if (n < 2) return;
  INT4 S = 0;
  WRKGET(n, kWorkIntegers, S, WORK);
  if (Failed()) return;
  INT4* source = index;
  INT4* destination = mWorkInts(WORK, S);
  for (INT4 width = 1; width < n; width *= 2) {
    INT4 lo = 0;
    for (; n - lo >= 2 * width; lo += 2 * width)
      Merge(source + lo, width, source + lo + width, width, destination + lo, 2 * width, location, takeSecond);
    const INT4 rest = n - lo;
    if (rest <= width)
      std::copy(source + lo, source + n, destination + lo);
    else
      Merge(source + lo, width, source + lo + width, rest - width, destination + lo, rest, location, takeSecond);
    std::swap(source, destination);
  }
  if (source != index) std::copy(source, source + n, index);
  if (!Failed()) WRKREL(n, kWorkIntegers, n, WORK);
}

// Whether the tolerant order puts key b (the later row) before key a (the earlier
// row): only when a lies beyond b by more than the tolerance.
inline bool TakesSecond(double a, double b, bool descending, double tol) {
  const double ta = std::fabs(a) * kRelative;
  return descending ? a + ta + tol < b : a - ta - tol > b;
}

struct KeyedPosition {
  double key;
  INT4 position;
};

// The order the bottom-up merge sort with the tolerant comparison gives the rows of
// one run of near-equal keys. Keys outside the run compare the same way with every
// key in it, so merging whole runs and merging only this run's rows give the run's
// rows the same order; a row's run at each width depends only on its position, so
// the merges can be replayed on these rows alone. items come sorted by position.
void ReplayMerges(std::vector<KeyedPosition>& items, size_t count, bool descending, double tol) {
  std::vector<KeyedPosition> merged(items.size());
  const size_t m = items.size();
  for (size_t width = 1; width < count; width *= 2) {
    size_t k = 0;
    for (size_t lo = 0; lo < m;) {
      const size_t block = static_cast<size_t>(items[lo].position) / (2 * width);
      size_t mid = lo;
      while (mid < m && static_cast<size_t>(items[mid].position) / (2 * width) == block &&
             (static_cast<size_t>(items[mid].position) / width) % 2 == 0)
        ++mid;
      size_t hi = mid;
      while (hi < m && static_cast<size_t>(items[hi].position) / (2 * width) == block) ++hi;
      size_t i = lo, j = mid;
      while (i < mid && j < hi) merged[k++] = TakesSecond(items[i].key, items[j].key, descending, tol) ? items[j++] : items[i++];
      while (i < mid) merged[k++] = items[i++];
      while (j < hi) merged[k++] = items[j++];
      lo = hi;
    }
    items.swap(merged);
  }
}

// Insertion sort by mOrderedBits of key(0..s-1) with their positions; stable. Cheap on
// keys that are in order but for short stretches, which is what the bucket pass of
// ValueOrder leaves.
void InsertionOrder(double* key, INT4* pos, size_t s, bool descending) {
  uint64_t previous = s > 0 ? mOrderedBits(key[0], descending) : 0;
  for (size_t i = 1; i < s; ++i) {
    const double k = key[i];
    const uint64_t bits = mOrderedBits(k, descending);
    if (bits >= previous) {
      previous = bits;
      continue;
    }
    const INT4 p = pos[i];
    size_t j = i;
    for (; j > 0 && mOrderedBits(key[j - 1], descending) > bits; --j) {
      key[j] = key[j - 1];
      pos[j] = pos[j - 1];
    }
    key[j] = k;
    pos[j] = p;
  }
}

// Slices at most this long are finished by insertion; ValueOrder's bucket passes go
// this many levels deep before a slice is left to the radix sort (mRadixSortKeyed).
constexpr size_t kInsertionLimit = 32;
constexpr int kBucketLevels = 2;

// The most buckets ValueOrder gives a slice of at most s keys.
size_t MostBuckets(size_t s) { return std::clamp<size_t>(s / 2, 16, size_t{1} << 17); }

// The number of buckets ValueOrder gives a slice of s keys: about two keys a bucket
// while the slice fits the caches; a longer slice goes to 2048 buckets, whose
// scattered writes stay in the caches, and each of those is ordered one level down.
size_t BucketCount(size_t s) { return s > (size_t{1} << 18) ? size_t{1} << 11 : MostBuckets(s); }

// Bucket boundaries of ValueOrder, one vector per level, each room for
// 2 * MostBuckets + 1 integers of the whole sort: work-area scratch, whose pages are
// already in use, rather than a fresh allocation for every sort.
using BucketBounds = std::array<INT4*, kBucketLevels>;

// A stable order of the finite keys src(0..s-1) with positions srcPos by mOrderedBits,
// written to dst/dstPos (src is scratch afterwards). The keys go to buckets by their
// value: bucket (x - low) * scale is monotone in x, since subtraction and
// multiplication by a positive number round monotonically, and equal keys (-0 and +0
// too) share a bucket; a scatter keeps equal keys in order. A bucket longer than the
// insertion limit is ordered the same way one level down (the radix sort below that),
// and one insertion pass over the whole slice finishes the short buckets, no key
// moving past a bucket's boundary. Data whose values crowd into few buckets (one
// value far away from the rest) reach the radix sort after two levels.
void ValueOrder(double* src, INT4* srcPos, double* dst, INT4* dstPos, size_t s, bool descending, int level,
                BucketBounds& bounds) {
  double low = src[0];
  double high = src[0];
  for (size_t i = 1; i < s; ++i) {
    low = std::min(low, src[i]);
    high = std::max(high, src[i]);
  }
  if (descending) std::swap(low, high);
  const double range = high - low;
  const size_t buckets = BucketCount(s);
  const double scale = static_cast<double>(buckets) / range;
  if (low == high || s <= kInsertionLimit || level >= kBucketLevels || !std::isfinite(range) ||
      !std::isfinite(scale)) {
    std::copy(src, src + s, dst);
    std::copy(srcPos, srcPos + s, dstPos);
    if (low == high) return;
    if (s <= kInsertionLimit) return InsertionOrder(dst, dstPos, s, descending);
    return mRadixSortKeyed(dst, dstPos, src, srcPos, s, descending);
  }
  const double last = static_cast<double>(buckets - 1);
  const auto bucketOf = [low, scale, last](double x) { return static_cast<size_t>(std::min(last, (x - low) * scale)); };
  INT4* const start = bounds[static_cast<size_t>(level)];  // the bucket starts, then each bucket's next free place
  std::fill(start, start + buckets + 1, 0);
  INT4* const next = start + buckets + 1;
  for (size_t i = 0; i < s; ++i) ++start[bucketOf(src[i]) + 1];
  for (size_t b = 1; b <= buckets; ++b) start[b] += start[b - 1];
  std::copy(start, start + buckets, next);
  for (size_t i = 0; i < s; ++i) {
    const INT4 to = next[bucketOf(src[i])]++;
    dst[to] = src[i];
    dstPos[to] = srcPos[i];
  }
  for (size_t b = 0; b < buckets; ++b) {
    const size_t first = static_cast<size_t>(start[b]);
    const size_t count = static_cast<size_t>(start[b + 1]) - first;
    if (count <= kInsertionLimit) continue;
    double* const d = dst + first;
    if (std::all_of(d + 1, d + count, [d](double x) { return x == d[0]; })) continue;
    std::copy(d, d + count, src + first);
    std::copy(dstPos + first, dstPos + first + count, srcPos + first);
    ValueOrder(src + first, srcPos + first, d, dstPos + first, count, descending, level + 1, bounds);
  }
  InsertionOrder(dst, dstPos, s, descending);
}

// The order of MergeSort for numeric keys with the tolerance, reached faster: a
// stable sort by the exact value (ValueOrder, or the radix sort when a NaN is present),
// then each run of keys closer than the tolerance (where the tolerant comparison is
// not the exact one and the order depends on the merges made) gets the order the
// merge sort gives it. Without such runs the tolerant order is the exact stable one.
// keys(r) is keys[r - 1]; index(1..n) holds the rows to order and receives them in
// order.
void SortKeyedRows(const double* keys, INT4 n, INT4* index, bool descending, double tol, WorkArea& WORK) {
  if (n < 2) return;
  // Scratch at the top of the work area, given back in stack order: two vectors of
  // keys and two of positions in index, each key moved beside its position so that
  // every pass reads in order.
  INT4 K1 = 0, K2 = 0, P1 = 0, P2 = 0;
  WRKGET(n, kWorkWords, K1, WORK);
  WRKGET(n, kWorkWords, K2, WORK);
  WRKGET(n, kWorkIntegers, P1, WORK);
  WRKGET(n, kWorkIntegers, P2, WORK);
  if (Failed()) return;
  const size_t count = static_cast<size_t>(n);
  double* keyFrom = WORK.Words(K1 + 1);
  double* keyTo = WORK.Words(K2 + 1);
  INT4* posFrom = mWorkInts(WORK, P1 + 1);
  INT4* posTo = mWorkInts(WORK, P2 + 1);

  bool unordered = false;  // a NaN compares equal to everything: no run boundary holds
  for (size_t i = 0; i < count; ++i) {
    const double key = keys[index[i] - 1];
    keyTo[i] = key;
    posTo[i] = static_cast<INT4>(i);
    unordered = unordered || std::isnan(key);
  }
  // The bucket bounds need room in the work area beside the four vectors; a sort
  // that cannot have it (a nearly full work area) takes the digit passes instead.
  const INT4 room = static_cast<INT4>(2 * MostBuckets(count) + 1);
  const INT4 bucketInts = room * kBucketLevels;
  if (unordered || WRKLIM(WORK) - WRKTOP(WORK) < bucketInts / 2 + 2) {
    std::copy(keyTo, keyTo + count, keyFrom);
    std::copy(posTo, posTo + count, posFrom);
    mRadixSortKeyed(keyFrom, posFrom, keyTo, posTo, count, descending);
  } else {
    INT4 B = 0;
    WRKGET(bucketInts, kWorkIntegers, B, WORK);
    if (Failed()) return;
    BucketBounds bounds{};
    for (size_t level = 0; level < bounds.size(); ++level)
      bounds[level] = mWorkInts(WORK, B + 1) + level * static_cast<size_t>(room);
    ValueOrder(keyTo, posTo, keyFrom, posFrom, count, descending, 0, bounds);
    WRKREL(bucketInts, kWorkIntegers, bucketInts, WORK);
  }

  // Runs of neighbours that are equal or nearer than the tolerance; a run with a
  // near pair gets the merge sort's own order.
  std::vector<KeyedPosition> run;
  for (size_t first = 0; first < count;) {
    size_t last = first;
    bool near = unordered;
    while (last + 1 < count) {
      const double a = keyFrom[last];
      const double b = keyFrom[last + 1];
      if (a != b && !unordered && TakesSecond(b, a, descending, tol)) break;
      near = near || a != b;
      ++last;
    }
    if (near) {
      run.clear();
      for (size_t k = first; k <= last; ++k) run.push_back({keyFrom[k], posFrom[k]});
      std::sort(run.begin(), run.end(),
                [](const KeyedPosition& x, const KeyedPosition& y) { return x.position < y.position; });
      ReplayMerges(run, count, descending, tol);
      for (size_t k = first; k <= last; ++k) posFrom[k] = run[k - first].position;
    }
    first = last + 1;
  }
  for (size_t k = 0; k < count; ++k) posTo[k] = index[posFrom[k]];
  std::copy(posTo, posTo + count, index);
  WRKREL(n, kWorkIntegers, n, WORK);
  WRKREL(n, kWorkIntegers, n, WORK);
  WRKREL(n, kWorkWords, n, WORK);
  WRKREL(n, kWorkWords, n, WORK);
}

}  // namespace

void SORTD(double* a, const INT4& n) {
  if (n < 1) {
    UtilityInternalError("060800");
    return;
  }
  for (INT4 i = 1; i < n; ++i) {
    const double v = a[i];
    if (!(v < a[i - 1])) continue;
    INT4 j = i;
    while (j > 0 && v < a[j - 1]) {
      a[j] = a[j - 1];
      --j;
    }
    a[j] = v;
  }
}

void MSORTIX(const INT4& keybase, const INT4& n, INT4* index, const INT4& desc, WorkArea& WORK, WorkArea& IWORK) {
  const INT4 base = keybase;
  const bool descending = desc != 0;
  MergeSort(n, index, WORK, "210400", [&IWORK, base, descending](INT4 x, INT4 y) {
    const INT4 kx = IWORK.Int(base + x);
    const INT4 ky = IWORK.Int(base + y);
    return descending ? ky > kx : ky < kx;
  });
}

void MSORTVAL(const INT4& keybase, const INT4& n, const INT4& width, INT4* index, const INT4& desc,
              const INT4& nocase, const INT4&, WorkArea& WORK, WorkArea&) {
  const INT4 base = keybase;
  const bool descending = desc != 0;
  if (width == 0) {
    double vmin = 0.0;
    double vmax = 0.0;
    if (n > 0) XMINMX(WORK.Words(base + 1), n, vmin, vmax);
    const double tol = std::max(vmax, -vmin) * kRelative * kToleranceFactor;
    SortKeyedRows(WORK.Words(base + 1), n, index, descending, tol, WORK);
    return;
  }
  const INT4 textWidth = width;
  const bool ignoreCase = nocase == 1;
  MergeSort(n, index, WORK, "186400", [&WORK, base, n, textWidth, descending, ignoreCase](INT4 rx, INT4 ry) {
    const INT4 unused = 0;
    INT4 result = 0;
    TXTCMP(base, n, textWidth, rx, ry, unused, result, WORK);
    if (descending) result = -result;
    if (ignoreCase) result /= 2;
    return result >= 1;
  });
}
