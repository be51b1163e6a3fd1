// MEDIANX, the median that passes over missing values: worked by hand.
#include "stats/tables/Friedman.h"

#include <gtest/gtest.h>

#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"

namespace {

class MedianIgnoringMissing : public worktest::WorkAreaTest {};

TEST_F(MedianIgnoringMissing, MissingValuesAreLeftOut) {
  const double M = kMissingValue;
  const struct {
    std::vector<double> x;
    double median;
  } cases[] = {
      {{3, M, 1}, 2},          // the two present values' mean
      {{M, M}, M},             // nothing present
      {{7}, 7},
      {{5, 1, 4, 2, 3}, 3},    // odd count
      {{4, M, 1, 3, 2, M}, 2.5},
      {{2, 2, 9, 2}, 2},       // ties in the middle
  };
  for (const auto& c : cases) {
    const INT4 top = WRKTOP(Work());
    EXPECT_EQ(MEDIANX(c.x.data(), static_cast<INT4>(c.x.size()), Work(), Work()), c.median);
    EXPECT_EQ(WRKTOP(Work()), top);  // its scratch space is given back
  }
}

}  // namespace
