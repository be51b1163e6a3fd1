// The stable index sort (see StableIndexSort.h).
#include "kernels/StableIndexSort.h"

#include <algorithm>
#include <cstdint>

namespace {

// Merges the ordered runs from[lo, mid) and from[mid, hi) into to[lo, hi); on equal
// values the entry of the first run goes first, which keeps the sort stable.
void MergeRuns(const double* X, const INT4* from, INT4* to, INT4 lo, INT4 mid, INT4 hi) {
  INT4 a = lo;
  INT4 b = mid;
  for (INT4 k = lo; k < hi; ++k) {
    if (a < mid && (b >= hi || X[from[b] - 1] >= X[from[a] - 1])) to[k] = from[a++];
    else to[k] = from[b++];
  }
}

}  // namespace

void OMSORT(const double* X, INT4* IDX, INT4* IWORK, const INT4& N) {
  if (N < 2) return;
  INT4* from = IDX;
  INT4* to = IWORK;
  const int64_t n = N;  // wide enough that the run bounds never overflow
  for (int64_t width = 1; width < n; width *= 2) {
    for (int64_t lo = 0; lo < n; lo += 2 * width) {
      const int64_t mid = std::min(lo + width, n);
      const int64_t hi = std::min(lo + 2 * width, n);
      MergeRuns(X, from, to, static_cast<INT4>(lo), static_cast<INT4>(mid), static_cast<INT4>(hi));
    }
    std::swap(from, to);
  }
  if (from != IDX) std::copy(from, from + N, IDX);
}
