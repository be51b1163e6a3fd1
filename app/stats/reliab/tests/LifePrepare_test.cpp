// The row order and patterns of a prepared problem, on a few rows and on many,
// against a stable sort written here: ascending
// start, then end, failures before censored units of the same time, then row
// number; -0 and +0 are the same time; LTAB's missing starts and ends sort last.
// Patterns: one per distinct (start, end, censoring) with the rows counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"
#include "stats/reliab/LifePrepare.h"
#include "stats/reliab/LifeTestOptions.h"

namespace lifeprepare_test {

class LifePrepareTest : public worktest::WorkAreaTest {};

struct Row {
  double start, end;
  bool failure;
  INT4 row;
};

std::vector<INT4> ExpectedOrder(std::vector<Row> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) {
    if (x.start != y.start) return x.start < y.start;
    if (x.end != y.end) return x.end < y.end;
    return x.failure && !y.failure;
  });
  std::vector<INT4> order;
  for (const Row& r : rows) order.push_back(r.row);
  return order;
}

// 70,000 rows take their arrays from scratch blocks; the second time those hold
// the values the first preparation left there.
TEST_F(LifePrepareTest, ManyCensoredRowsInTimeOrderWithFailuresFirst) {
  for (INT4 n : {50, 20000, 70000, 70000}) {
    SCOPED_TRACE(n);
    std::mt19937 rng(93);
    std::uniform_int_distribution<int> value(-40, 40), coin(0, 1);
    LifeData d;
    d.responses.assign(1, {});
    d.cens.assign(1, {});
    d.censTexts.assign(1, {});
    std::vector<Row> rows;
    for (INT4 i = 1; i <= n; ++i) {
      // Ties everywhere, negative and positive times, both zeros, fractions.
      double t = value(rng) * 0.25;
      if (t == 0.0 && coin(rng) == 1) t = -0.0;
      const bool failure = coin(rng) == 1;
      d.responses[0].push_back(t);
      d.cens[0].push_back(failure ? 1.0 : 0.0);
      rows.push_back({t == 0.0 ? 0.0 : t, t, failure, i});
    }
    d.problems = 1;
    LifeTestOptions s;
    s.responses = {1};
    s.censColumns = {2};
    s.distribution = 1;
    LifeResponse r;
    ASSERT_TRUE(LTPREPARE(s, d, 1, r));
    EXPECT_EQ(std::vector<INT4>(r.rows.begin(), r.rows.end()), ExpectedOrder(rows));
    std::map<std::pair<double, bool>, INT4> cells;
    for (const Row& w : rows) ++cells[{w.start, w.failure}];
    ASSERT_EQ(r.freq.size(), cells.size());
    double total = 0.0;
    for (double f : r.freq) total += f;
    EXPECT_EQ(total, n);
    EXPECT_EQ(r.failures + r.right, n);
    ASSERT_EQ(r.y1.size(), r.freq.size());
    for (size_t i = 0; i < r.freq.size(); ++i) EXPECT_EQ(r.y1[i], r.raw1[i]) << i;  // NORM: the times themselves
  }
}

TEST_F(LifePrepareTest, ManyStartEndRowsInStartThenEndOrder) {
  const INT4 n = 12000;
  std::mt19937 rng(25);
  std::uniform_int_distribution<int> value(0, 30), width(0, 3), kind(0, 9);
  LifeData d;
  d.responses.assign(2, {});
  std::vector<Row> rows;
  for (INT4 i = 1; i <= n; ++i) {
    double a = value(rng), b = a + width(rng);
    const int k = kind(rng);
    if (k == 0) a = kMissingValue;  // left censored
    if (k == 1) b = kMissingValue;  // right censored
    d.responses[0].push_back(a);
    d.responses[1].push_back(b);
    rows.push_back({a, b, false, i});
  }
  d.problems = 1;
  d.pairs = 1;
  LifeTestOptions s;
  s.responses = {1, 2};
  s.startEndForm = 1;
  s.distribution = 1;
  LifeResponse r;
  ASSERT_TRUE(LTPREPARE(s, d, 1, r));
  EXPECT_EQ(std::vector<INT4>(r.rows.begin(), r.rows.end()), ExpectedOrder(rows));
  std::map<std::pair<double, double>, INT4> cells;
  for (const Row& w : rows) ++cells[{w.start, w.end}];
  ASSERT_EQ(r.freq.size(), cells.size());
  size_t i = 0;
  for (const auto& [key, count] : cells) {  // std::map walks them in the same order
    EXPECT_EQ(r.raw1[i], key.first);
    EXPECT_EQ(r.raw2[i], key.second);
    EXPECT_EQ(r.freq[i], count);
    ++i;
  }
}

}  // namespace lifeprepare_test
