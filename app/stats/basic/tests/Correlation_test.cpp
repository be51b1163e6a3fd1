// CORRELATION of columns long enough to be read in several blocks of rows, some
// blocks with missing values and unselected rows, some without: every pair keeps
// to its own complete, selected rows. Expected values from R,
// cor(m, use = "pairwise.complete.obs") on the same integers.
#include <gtest/gtest.h>

#include <vector>

#include "stats/basic/tests/command_session_test_support.h"
#include "worksheet/SystemConstants.h"

namespace {

constexpr INT4 kRows = 10000;

class CorrelationTest : public stattest::CommandSessionTest {
 protected:
  // In R: r <- 1:10000; x <- (r*37) %% 101; y <- x + ((r*53) %% 97)/4;
  // z <- x - y/2 + (r*r) %% 89; w <- r %% 7 + (r %% 13)/2 + z/10; then x missing where
  // r < 3000 and r %% 97 == 5 (31 rows), y missing where r > 9000 and r %% 11 == 0
  // (91 rows).
  void MakeData() {
    std::vector<double> x(kRows), y(kRows), z(kRows), w(kRows);
    for (INT4 r = 1; r <= kRows; ++r) {
      const size_t i = static_cast<size_t>(r - 1);
      x[i] = (r * 37) % 101;
      y[i] = x[i] + ((r * 53) % 97) / 4.0;
      z[i] = x[i] - y[i] / 2 + (r * r) % 89;
      w[i] = r % 7 + (r % 13) / 2.0 + z[i] / 10;
    }
    for (INT4 r = 1; r <= kRows; ++r) {
      if (r < 3000 && r % 97 == 5) x[static_cast<size_t>(r - 1)] = kMissingValue;
      if (r > 9000 && r % 11 == 0) y[static_cast<size_t>(r - 1)] = kMissingValue;
    }
    MakeColumn(1, x);
    MakeColumn(2, y);
    MakeColumn(3, z);
    MakeColumn(4, w);
  }

  // The stored matrix's lower triangle, column by column.
  std::vector<double> LowerTriangle() {
    const auto& m = worksheet_->mGetVariable(1, VT_MAT)->cmVarData;
    std::vector<double> values;
    for (INT4 j = 1; j <= 4; ++j)
      for (INT4 i = j + 1; i <= 4; ++i) values.push_back(m.mGetNumericValue(i, j));
    return values;
  }

  static void ExpectNear(const std::vector<double>& got, const std::vector<double>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], expected[k], 1e-13) << "pair " << k;
  }
};

TEST_F(CorrelationTest, PairsKeepToTheirCompleteRowsAcrossBlocks) {
  MakeData();
  RunCommand({"CORRELATION C1 C2 C3 C4 M1"});
  ExpectNear(LowerTriangle(), {0.97235317552037026, 0.46290819955609153, 0.34979515604225636, 0.42500252457621818,
                               0.32005928593319494, 0.7537387455699277});
}

// Rows 2000 to 2999 left out of the subset (R: the same on m[-(2000:2999), ]).
TEST_F(CorrelationTest, RowSubsetAcrossBlocks) {
  MakeData();
  std::vector<double> selected(kRows, 1.0);
  for (INT4 r = 2000; r <= 2999; ++r) selected[static_cast<size_t>(r - 1)] = 0.0;
  MakeColumn(9, selected);
  RunCommand({"AAAA C9"});
  RunCommand({"CORRELATION C1 C2 C3 C4 M1"});
  ExpectNear(LowerTriangle(), {0.97235567078549279, 0.46453500339176201, 0.35159953042379283, 0.42647121632863738,
                               0.32171123356871079, 0.7533574994637553});
}

}  // namespace
