// The weighted median of a TABL cell: half the total weight t = W / 2, a whole
// target (within 0.09 of a whole number) averaging the two values around it, any
// other target taking the first value whose cumulative weight reaches it. Every
// expected value is worked by hand from that rule (with unit weights it is the
// ordinary median, as R's median() gives).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "qvxconsts.h"
#include "stats/tables/TableCells.h"

namespace table_median_test {

struct Case {
  const char* what;
  std::vector<std::pair<double, double>> values;  // (value, weight)
  double median;
};

TEST(TableMedian, FollowsTheWeightedRule) {
  const Case cases[] = {
      {"four values", {{4, 1}, {2, 1}, {1, 1}, {3, 1}}, 2.5},
      {"three values", {{3, 1}, {1, 1}, {2, 1}}, 2.0},
      {"weights 1, 1, 2: W 4, t 2 whole, the cut between 2 and 3", {{1, 1}, {2, 1}, {3, 2}}, 2.5},
      {"weights 1, 3: the cut lies inside the heavy value", {{2, 1}, {3, 3}}, 3.0},
      {"weights 1, 1: t 1 whole", {{1.5, 1}, {6, 1}}, 3.75},
      {"weights 1, 2.05: t 1.525 not whole, the first value reaching it", {{1, 1}, {2, 2.05}}, 2.0},
      {"a weight below 0.09 is passed over: W 2.05, t 1.025 whole, 1 and 9 around it", {{1, 1}, {4, 0.05}, {9, 1}}, 5.0},
      {"a single value", {{7.25, 1}}, 7.25},
      {"equal values", {{2, 1}, {2, 1}, {2, 1}, {2, 1}}, 2.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(mTableMedian(c.values), c.median) << c.what;
}

TEST(TableMedian, OfNothingIsMissing) { EXPECT_EQ(mTableMedian({}), kMissingValue); }

}  // namespace table_median_test
