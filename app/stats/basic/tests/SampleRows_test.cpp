// SAMP: the rows drawn after a base (the uniforms 0.018 0.707 0.563 0.011 0.256
// after BASE 1 put rows 2, 3, 5 first), and what the targets take over from the
// sources besides their rows: value order and value labels (legal values).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "compute/ColumnValueLists.h"
#include "stats/basic/tests/command_session_test_support.h"

namespace {

class SampleRowsTest : public stattest::CommandSessionTest {};

TEST_F(SampleRowsTest, TargetsTakeTheSourcesValueOrderAndLabels) {
  RunCommand({"SET C1", "10 20 30 40 50", "END"});
  const double order[] = {50, 40, 30, 20, 10};
  mSetColNumberOrder(1, order, 5);
  const double legal[] = {10, 20, 30, 40, 50};
  Column(1)->cmVarData.mSetLegalNumbers(legal, 5, MFALSE);
  RunCommand({"BASE 1"});
  RunCommand({"SAMP 3 C1 C2"});
  EXPECT_EQ(Values(2), (std::vector<double>{20, 30, 50}));
  double* copied = nullptr;
  INT4 count = 0;
  mGetColNumberOrder(2, copied, count);
  ASSERT_EQ(count, 5);
  EXPECT_EQ(std::vector<double>(copied, copied + count), (std::vector<double>{50, 40, 30, 20, 10}));
  delete[] copied;
  double* labels = nullptr;
  count = 0;
  Column(2)->cmVarData.mGetLegalNumbers(labels, count);
  ASSERT_EQ(count, 5);
  EXPECT_EQ(std::vector<double>(labels, labels + count), (std::vector<double>{10, 20, 30, 40, 50}));
  delete[] labels;
}

// The same base draws the same rows; a sample of every row is a permutation.
TEST_F(SampleRowsTest, SameBaseSameRows) {
  Run({"SET C1", "1:10", "END", "BASE 31", "SAMP 10 C1 C2", "BASE 31", "SAMP 10 C1 C3"});
  std::vector<double> drawn = Values(2);
  EXPECT_EQ(drawn, Values(3));
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, Values(1));
}

}  // namespace
