// The statistics of one level of DESC (see DescribeKernels.h).
#include "stats/basic/procedures/DescribeKernels.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kernels/NumberFields.h"
#include "qvxconsts.h"

namespace {

constexpr size_t kEqualPartLimit = 30;

INT4 Decimals(double x, INT4 digits) {
  INT4 before = 0, after = 0;
  OUTDIGITS(x, digits, before, after);
  return after;
}

}  // namespace

double MEDIAN5(double a, double b, double c, double d, double e) {
  double v[5] = {a, b, c, d, e};
  std::nth_element(v, v + 2, v + 5);
  return v[2];
}

void DESCPART(std::span<double> x, INT4 lo, INT4 hi, double pivot, INT4& eqLo, INT4& eqHi) {
  // Dutch national flag: [lo, lt) below, [lt, i) equal, (gt, hi] above.
  INT4 lt = lo, i = lo, gt = hi;
  while (i <= gt) {
    const double v = x[static_cast<size_t>(i)];
    if (v < pivot) {
      std::swap(x[static_cast<size_t>(lt)], x[static_cast<size_t>(i)]);
      ++lt;
      ++i;
    } else if (v > pivot) {
      std::swap(x[static_cast<size_t>(i)], x[static_cast<size_t>(gt)]);
      --gt;
    } else {
      ++i;
    }
  }
  eqLo = lt;
  eqHi = gt;
}

void DESCSELECT(std::span<double> x, std::span<const INT4> ranks, std::span<double> values) {
  const INT4 n = static_cast<INT4>(x.size());
  // Equal parts found so far that lie right of the current rank, nearest last;
  // each bounds the search for the ranks before it.
  std::pair<INT4, INT4> stack[kEqualPartLimit];
  size_t depth = 0;
  INT4 lo = 0;             // every value left of lo is in its final place
  INT4 previous = -1;      // position of the previous rank
  for (size_t i = 0; i < ranks.size(); ++i) {
    const INT4 r = ranks[i] - 1;
    if (r == previous) {
      values[i] = x[static_cast<size_t>(r)];
      continue;
    }
    // Drop the equal parts that end before this rank; one holding it answers it.
    while (depth > 0 && stack[depth - 1].second < r) --depth;
    if (depth > 0 && stack[depth - 1].first <= r) {
      values[i] = x[static_cast<size_t>(r)];
      previous = r;
      continue;
    }
    INT4 hi = depth > 0 ? stack[depth - 1].first - 1 : n - 1;
    for (;;) {
      if (hi - lo < 1) break;  // one value left: it is in place
      const INT4 m = (lo + hi) / 2, q = (lo + m) / 2, q3 = (q + hi) / 2;
      const auto at = [&x](INT4 p) { return x[static_cast<size_t>(p)]; };
      const double pivot = MEDIAN5(at(lo), at(hi), at(m), at(q), at(q3));
      INT4 eqLo = 0, eqHi = 0;
      DESCPART(x, lo, hi, pivot, eqLo, eqHi);
      if (r < eqLo) {
        if (depth == kEqualPartLimit) {
          // A full stack forgets the farthest part; the search then reaches
          // further right for a later rank, which costs time only.
          std::move(stack + 1, stack + depth, stack);
          --depth;
        }
        stack[depth++] = {eqLo, eqHi};
        hi = eqLo - 1;
      } else if (r > eqHi) {
        lo = eqHi + 1;
      } else {
        stack[depth < kEqualPartLimit ? depth++ : depth - 1] = {eqLo, eqHi};
        break;
      }
    }
    values[i] = x[static_cast<size_t>(r)];
    previous = r;
    lo = r + 1;
  }
}

DescStats DescribeLevel(std::span<double> x, INT4 missing, INT4 decimals) {
  double sum = 0.0;
  for (const double v : x) sum += v;
  return DescribeLevel(x, sum, missing, decimals);
}

DescStats DescribeLevel(std::span<double> x, double sum, INT4 missing, INT4 decimals) {
  DescStats s;
  const INT4 n = static_cast<INT4>(x.size());
  s.n = n;
  s.nMissing = missing;
  s.mean = s.median = s.trMean = s.stDev = s.seMean = s.minimum = s.maximum = s.q1 = s.q3 = kMissingValue;
  if (n == 0) {
    s.decimals = decimals >= 0 ? decimals : 2;
    return s;
  }
  if (n == 1) {
    s.mean = s.median = s.trMean = s.minimum = s.maximum = x[0];
    s.decimals = decimals >= 0 ? decimals : Decimals(x[0], 5);
    return s;
  }
  // The sum from the gathering pass, one pass for the deviations; the mean is
  // corrected by the deviations' own sum, which keeps it exact to the last digits
  // for data whose values share many leading digits.
  double mean = sum / n, dev = 0.0, dev2 = 0.0;
  for (const double v : x) {
    const double d = v - mean;
    dev += d;
    dev2 += d * d;
  }
  const double ss = std::max(0.0, dev2 - dev * dev / n);
  mean += dev / n;
  s.mean = mean;
  s.stDev = std::sqrt(ss / (n - 1));
  s.seMean = s.stDev / std::sqrt(static_cast<double>(n));

  // The ranks, ascending: 1, k, j, j + 1, the median's two, N - j, N + 1 - j,
  // N - k + 1, N.
  const INT4 a = (n + 1) / 2, b = a + (n + 1) % 2;
  const double q = (n + 1) / 4.0;
  const INT4 j = static_cast<INT4>(q);
  const double f = q - j;
  const INT4 k = n >= 10 ? (n - 10) / 20 + 1 : 0;
  INT4 ranks[10];
  INT4 count = 0;
  auto add = [&](INT4 r) { ranks[count++] = r; };
  add(1);
  if (k > 0) add(k);
  if (n >= 3) {
    add(j);
    add(f > 0.0 ? j + 1 : j);
  }
  add(a);
  add(b);
  if (n >= 3) {
    add(f > 0.0 ? n - j : n + 1 - j);
    add(n + 1 - j);
  }
  if (k > 0) add(n - k + 1);
  add(n);
  std::sort(ranks, ranks + count);
  double found[10];
  DESCSELECT(x, std::span<const INT4>(ranks, static_cast<size_t>(count)),
             std::span<double>(found, static_cast<size_t>(count)));
  const auto value = [&](INT4 r) { return x[static_cast<size_t>(r - 1)]; };
  s.minimum = value(1);
  s.maximum = value(n);
  s.median = (value(a) + value(b)) / 2.0;
  if (n == 2) {
    s.trMean = s.mean;
  } else {
    if (f == 0.0) {
      s.q1 = value(j);
      s.q3 = value(n + 1 - j);
    } else {
      s.q1 = value(j) + f * (value(j + 1) - value(j));
      s.q3 = value(n - j) + (1.0 - f) * (value(n + 1 - j) - value(n - j));
    }
    if (k > 0) {
      // The values between ranks k and N - k + 1 lie between those positions.
      double middle = 0.0;
      for (INT4 p = k; p < n - k; ++p) middle += x[static_cast<size_t>(p)];
      s.trMean = middle / (n - 2 * k);
    } else {
      s.trMean = s.mean;
    }
  }
  if (decimals >= 0) {
    s.decimals = decimals;
  } else {
    INT4 d = std::min({Decimals(s.mean, 5), Decimals(std::max(s.maximum, -s.minimum), 6), INT4{5}});
    if (s.stDev != 0.0) d = std::min(d, Decimals(s.seMean, 3));
    s.decimals = d;
  }
  return s;
}
