// The in-place insertion sort of doubles and the stable merge sorts of index vectors
// (SORTD, MSORTIX, MSORTVAL; see MergeSorts.h).
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/UtilityCheck.h"
#include "compute/MergeSorts.h"
#include "compute/WorkIntegers.h"
#include "compute/WorkText.h"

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

// The bottom-up merge sort of MergeSort for numeric keys with the tolerance: the
// same runs, the same merges and the same comparisons (so the same order, since
// the tolerance makes the comparison intransitive), with each row's key moved
// beside it so that the merge passes read keys in order rather than through the
// index. keys(r) is keys[r - 1]; index(1..n) receives the row numbers in order.
void SortKeyedRows(const double* keys, INT4 n, INT4* index, bool descending, double tol, WorkArea& WORK) {
  if (n < 2) return;
  // Scratch at the top of the work area, given back in stack order: two key
  // vectors and a row vector (the index itself is the other).
  INT4 K1 = 0, K2 = 0, R = 0;
  WRKGET(n, kWorkWords, K1, WORK);
  WRKGET(n, kWorkWords, K2, WORK);
  WRKGET(n, kWorkIntegers, R, WORK);
  if (Failed()) return;
  const size_t count = static_cast<size_t>(n);
  double* keyFrom = WORK.Words(K1 + 1);
  double* keyTo = WORK.Words(K2 + 1);
  INT4* rowFrom = index;
  INT4* rowTo = mWorkInts(WORK, R + 1);
  for (size_t i = 0; i < count; ++i) keyFrom[i] = keys[index[i] - 1];
  // An earlier row a gives way to a later row b only when a lies beyond b by more
  // than the tolerance.
  for (size_t width = 1; width < count; width *= 2) {
    for (size_t lo = 0; lo < count; lo += 2 * width) {
      const size_t mid = std::min(lo + width, count);
      const size_t hi = std::min(lo + 2 * width, count);
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) {
        const double a = keyFrom[i];
        const double b = keyFrom[j];
        const double ta = std::fabs(a) * kRelative;
        const bool second = descending ? a + ta + tol < b : a - ta - tol > b;
        const size_t from = second ? j++ : i++;
        keyTo[k] = keyFrom[from];
        rowTo[k++] = rowFrom[from];
      }
      for (; i < mid; ++i, ++k) {
        keyTo[k] = keyFrom[i];
        rowTo[k] = rowFrom[i];
      }
      for (; j < hi; ++j, ++k) {
        keyTo[k] = keyFrom[j];
        rowTo[k] = rowFrom[j];
      }
    }
    std::swap(keyFrom, keyTo);
    std::swap(rowFrom, rowTo);
  }
  if (rowFrom != index) std::copy(rowFrom, rowFrom + count, index);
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
