// Exact selection among the Walsh averages (see WalshAverages.h).
#include "stats/tables/WalshAverages.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "stats/tables/Nonparm.h"

void MED3(double a, double b, double c, double& m) {
  if (a > c) std::swap(a, c);
  m = std::min(std::max(a, b), c);
}

// Both boundaries are walked down once for the whole call, so a count costs O(n) steps instead of
// a search per row; x must be ascending. With x = {1, 2, 4}, s = 5 and no tolerance, the sums 2,
// 3, 5, 4, 6, 8 give below 3, within 1 and above 2.
WalshCounts WALSHCNT(const double* x, INT4 n, double s, double tolerance, const std::vector<INT4>& first,
                     const std::vector<INT4>& last, std::vector<INT4>& belowEnd, std::vector<INT4>& aboveStart) {
  WalshCounts counts;
  // As i grows x(i) grows, so both boundaries move down monotonically.
  INT4 b = n;  // first j with x(i) + x(j) >= s - tolerance
  INT4 a = n;  // first j with x(i) + x(j) > s + tolerance
  for (INT4 i = 0; i < n; ++i) {
    const double xi = x[i];
    while (b > 0 && xi + x[b - 1] >= s - tolerance) --b;
    while (a > 0 && xi + x[a - 1] > s + tolerance) --a;
    const INT4 lo = first[static_cast<size_t>(i)];
    const INT4 hi = last[static_cast<size_t>(i)];
    // Row i starts at j = i, so a boundary left of the diagonal is pulled back to it. Both are
    // stored before the empty-row test because WALSHSEL reads them for every row.
    const INT4 bi = std::max(b, i);
    const INT4 ai = std::max(a, i);
    belowEnd[static_cast<size_t>(i)] = bi;
    aboveStart[static_cast<size_t>(i)] = ai;
    if (lo > hi) continue;
    const INT4 nb = std::clamp(bi, lo, hi + 1) - lo;
    const INT4 na = hi + 1 - std::clamp(ai, lo, hi + 1);
    counts.below += nb;
    counts.above += na;
    counts.within += (hi - lo + 1) - nb - na;
  }
  return counts;
}

bool WMEDSEL(std::vector<double>& values, std::vector<double>& weights, double target, double& value) {
  size_t begin = 0;
  size_t end = values.size();
  for (size_t pass = 0; pass <= values.size(); ++pass) {
    if (begin >= end) break;
    double pivot = 0.0;
    // The pivot is one of the remaining values, so a pass either returns or drops at least that
    // value, which bounds the loop.
    MED3(values[begin], values[begin + (end - begin) / 2], values[end - 1], pivot);
    // Three-way split of the remaining candidates around the pivot.
    size_t lt = begin, i = begin, gt = end;
    double wBelow = 0.0, wEqual = 0.0;
    while (i < gt) {
      if (values[i] < pivot) {
        wBelow += weights[i];
        std::swap(values[i], values[lt]);
        std::swap(weights[i++], weights[lt++]);
      } else if (values[i] > pivot) {
        // The value swapped in from the end is still unexamined, so i stays put.
        --gt;
        std::swap(values[i], values[gt]);
        std::swap(weights[i], weights[gt]);
      } else {
        wEqual += weights[i++];
      }
    }
    if (target <= wBelow) {
      end = lt;
    } else if (target <= wBelow + wEqual) {
      value = pivot;
      return true;
    } else {
      // The weight discarded below comes off target, which stays relative to the values kept.
      target -= wBelow + wEqual;
      begin = gt;
    }
  }
  mNonparmCheck("396800");
  return false;
}

bool WALSHSEL(const double* x, INT4 n, double r, double start, double eps, double& value) {
  const size_t rows = static_cast<size_t>(n);
  std::vector<INT4> first(rows), last(rows, n - 1), belowEnd(rows), aboveStart(rows);
  for (INT4 i = 0; i < n; ++i) first[static_cast<size_t>(i)] = i;
  std::vector<double> middles, weights;
  middles.reserve(rows);
  weights.reserve(rows);
  double s = 2.0 * start;
  const double passes = n % 2 == 0 ? static_cast<double>(n) * (n + 1) : static_cast<double>(n) * (n + 1) / 2.0;
  for (double pass = 0; pass < passes; ++pass) {
    const WalshCounts c = WALSHCNT(x, n, s, eps, first, last, belowEnd, aboveStart);
    double remaining = 0.0;
    if (r <= c.below) {
      // The wanted sum lies below s, so its rank r is unchanged and only the row ends shrink.
      for (size_t i = 0; i < rows; ++i) last[i] = std::min(last[i], belowEnd[i] - 1);
      remaining = c.below;
    } else {
      r -= c.below;
      if (r <= c.within) {
        value = s / 2.0;
        return true;
      }
      r -= c.within;
      for (size_t i = 0; i < rows; ++i) first[i] = std::max(first[i], aboveStart[i]);
      remaining = c.above;
    }
    middles.clear();
    weights.clear();
    for (size_t i = 0; i < rows; ++i) {
      if (first[i] > last[i]) continue;
      // Each row offers its middle candidate, weighted by its candidate count. The weighted median
      // of these has at least a quarter of the candidates on either side or equal to it, so the
      // next pass discards at least that share.
      middles.push_back(x[i] + x[static_cast<size_t>((first[i] + last[i]) / 2)]);
      weights.push_back(last[i] - first[i] + 1);
    }
    if (!WMEDSEL(middles, weights, std::floor((remaining + 1) / 2), s)) return false;
  }
  mNonparmCheck("357200");
  return false;
}
