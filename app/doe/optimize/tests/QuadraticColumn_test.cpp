// Quadratic columns: which columns are valid, and where each model's coefficients
// land in the common term order. Every expected list is written out by hand from
// the column layout (rows f, b, unused, factors, constant, block effects, linear,
// squared, cross products) and the common order (constant, x, x squared, then the
// pairs (0,1), (0,2), ..., (k-2,k-1)).
#include <gtest/gtest.h>

#include <vector>

#include "doe/optimize/QuadraticColumn.h"
#include "qvxconsts.h"
#include "qvxmessages.h"

namespace {

using Values = std::vector<double>;

TEST(QuadraticColumn, ValidityTable) {
  struct Case {
    const char* what;
    Values column;
    INT4 message;
  } cases[] = {
      {"empty column", {}, msg::kQuadraticLength},
      {"one factor, no blocks", {1, 0, 0, 4, 10, 1, 2}, 0},
      {"b = 1 is as b = 0", {1, 1, 0, 4, 10, 1, 2}, 0},
      {"f = 0", {0, 0, 0, 10}, msg::kQuadraticFactors},
      {"f = 10", {10, 0, 0}, msg::kQuadraticFactors},
      {"f missing", {kMissingValue, 0, 0}, msg::kQuadraticFactors},
      {"f huge, not taken for a count", {1e12, 0, 0}, msg::kQuadraticFactors},
      {"f 1.5 truncates to 1", {1.5, 0, 0, 4, 10, 1, 2}, 0},
      {"only row 1", {1}, msg::kQuadraticLength},
      {"b = -1", {1, -1, 0, 4, 10, 1, 2}, msg::kQuadraticBlocks},
      {"b = 65", {1, 65, 0, 4, 10, 1, 2}, msg::kQuadraticBlocks},
      {"b missing", {1, kMissingValue, 0, 4, 10, 1, 2}, msg::kQuadraticBlocks},
      {"one row too many", {1, 0, 0, 4, 10, 1, 2, 0}, msg::kQuadraticLength},
      {"one row too few", {1, 0, 0, 4, 10, 1}, msg::kQuadraticLength},
      {"b = 3 with its two block rows", {1, 3, 0, 4, 10, -1, -2, 1, 2}, 0},
      {"factor column 0", {1, 0, 0, 0, 10, 1, 2}, msg::kNoDataInColumn},
      {"factor column 1.5", {1, 0, 0, 1.5, 10, 1, 2}, msg::kNoDataInColumn},
      {"factor column 1001", {1, 0, 0, 1001, 10, 1, 2}, msg::kNoDataInColumn},
      {"factor column missing", {1, 0, 0, kMissingValue, 10, 1, 2}, msg::kNoDataInColumn},
      {"factor named twice", {2, 0, 0, 3, 3, 10, 1, 2, 3, 4, 5}, msg::kQuadraticFactors},
  };
  for (const Case& c : cases) EXPECT_EQ(mQuadColumnCheck(c.column), c.message) << c.what;
}

TEST(QuadraticColumn, LengthsAndTermCounts) {
  // f + 3 + max(b, 1) + 2f + f(f-1)/2
  EXPECT_EQ(mQuadColumnLength(1, 0), 7);
  EXPECT_EQ(mQuadColumnLength(2, 0), 11);
  EXPECT_EQ(mQuadColumnLength(3, 3), 3 + 3 + 3 + 6 + 3);
  EXPECT_EQ(mQuadColumnLength(9, 64), 9 + 3 + 64 + 18 + 36);
  EXPECT_EQ(mQuadTermCount(1), 3);
  EXPECT_EQ(mQuadTermCount(3), 10);
  EXPECT_EQ(mQuadTermCount(9), 1 + 18 + 36);
  // k = 4: pairs (0,1)..(2,3) at 9..14
  EXPECT_EQ(mQuadCrossPosition(4, 0, 1), 9);
  EXPECT_EQ(mQuadCrossPosition(4, 0, 3), 11);
  EXPECT_EQ(mQuadCrossPosition(4, 1, 2), 12);
  EXPECT_EQ(mQuadCrossPosition(4, 2, 3), 14);
}

TEST(QuadraticColumn, CommonOrderPlacesEachModel) {
  const Values a = {2, 0, 0, 1, 2, 10, 1, 2, 3, 4, 5};   // C1 C2
  const Values b = {2, 0, 0, 2, 3, 20, 6, 7, 8, 9, 11};  // C2 C3
  std::vector<INT4> common;
  mQuadJoinFactors(a, common);
  mQuadJoinFactors(b, common);
  ASSERT_EQ(common, (std::vector<INT4>{1, 2, 3}));
  ASSERT_EQ(mQuadTermCount(3), 10);
  // const, C1 C2 C3, squares, C1C2 C1C3 C2C3
  EXPECT_EQ(mQuadCoefficients(a, common), (Values{10, 1, 2, 0, 3, 4, 0, 5, 0, 0}));
  EXPECT_EQ(mQuadCoefficients(b, common), (Values{20, 0, 6, 7, 0, 8, 9, 0, 0, 11}));

  struct Case {
    const char* what;
    Values column;
    Values expected;
  } cases[] = {
      // The model lists C3 before C1: its linear, squared and cross terms are moved
      // to the C1, C3 order; the cross product to the (C1, C3) place.
      {"C3 C1", {2, 0, 0, 3, 1, 1, 2, 3, 4, 5, 6}, {1, 3, 2, 5, 4, 6}},
      // b = 3: constant at row f + 4, block rows f + 5 and f + 6 skipped, linear at f + 7.
      {"three blocks", {1, 3, 0, 7, 9, -1, -2, 4, 5}, {9, 4, 5}},
      {"b = 0: linear at f + 5", {1, 0, 0, 7, 9, 4, 5}, {9, 4, 5}},
      {"b = 1: linear at f + 5", {1, 1, 0, 7, 9, 4, 5}, {9, 4, 5}},
  };
  for (const Case& c : cases) {
    std::vector<INT4> own;
    mQuadJoinFactors(c.column, own);
    EXPECT_EQ(mQuadCoefficients(c.column, own), c.expected) << c.what;
  }
}

TEST(QuadraticColumn, TermVector) {
  const Values x = {2, 3, 5};
  Values t(10);
  mQuadTerms(x, t);
  EXPECT_EQ(t, (Values{1, 2, 3, 5, 4, 9, 25, 6, 10, 15}));
}

}  // namespace
