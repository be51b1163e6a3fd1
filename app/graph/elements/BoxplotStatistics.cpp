// The statistics of one box (see BoxplotStatistics.h).
#include "graph/elements/BoxplotStatistics.h"

#include <algorithm>
#include <numeric>
#include <vector>

// Sorts the values and their rows together through an index order, so each row stays beside its
// value, then works on the sorted copy with ranks counted from 1. The median and quartiles come
// first, because the fences that limit the whiskers depend on them.
void GBOXSTAT(double* y, INT4 n, INT4* rows, BoxStatistics& out) {
  out = BoxStatistics{};
  if (n < 1) return;
  const size_t count = static_cast<size_t>(n);
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [y](size_t a, size_t b) { return y[a] < y[b]; });
  std::vector<double> values(count);
  std::vector<INT4> sortedRows(count);
  for (size_t i = 0; i < count; ++i) {
    values[i] = y[order[i]];
    if (rows != nullptr) sortedRows[i] = rows[order[i]];
  }
  std::copy(values.begin(), values.end(), y);
  if (rows != nullptr) std::copy(sortedRows.begin(), sortedRows.end(), rows);
  // Sorted value i, counted from 1.
  const auto v = [&values](INT4 i) { return values[static_cast<size_t>(i - 1)]; };
  // For n = 4, m is 3 and ranks 2 and 3 are averaged; for n = 5 both ranks are 3.
  const INT4 m = n / 2 + 1;
  out.median = (v(n - m + 1) + v(m)) * 0.5;
  if (n + 1 < 4) {
    out.q1 = v(1);
    out.q3 = v(n);
  } else {
    // For n = 6, k = 1 and f = 0.75: q1 lies three quarters from rank 1 to 2, q3 from rank 6 down
    // to 5.
    const INT4 k = (n + 1) / 4;
    const double f = ((n + 1) % 4) * 0.25;
    out.q1 = v(k) + f * (v(k + 1) - v(k));
    out.q3 = v(n + 1 - k) + f * (v(n - k) - v(n + 1 - k));
  }
  out.step = 1.5 * (out.q3 - out.q1);
  const double upperFence = out.q3 + out.step, lowerFence = out.q1 - out.step;
  const double t = std::max(upperFence, -lowerFence) * 1.0e-12;
  out.lowerRank = 1;
  while (out.lowerRank < n && v(out.lowerRank) < lowerFence - t) ++out.lowerRank;
  out.upperRank = n;
  while (out.upperRank > 1 && v(out.upperRank) > upperFence + t) --out.upperRank;
  out.lowerWhisker = v(out.lowerRank);
  out.upperWhisker = v(out.upperRank);
}
