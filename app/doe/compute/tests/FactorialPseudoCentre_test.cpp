// Pseudo centre points of a design whose factor A (C2) is numeric, -1 and +1,
// with the text LEVELS values "low" and "high": the centre rows (B = 0) fall into
// the groups of A's level, and A's rows of the least squares means are labelled
// by its texts. By hand: the centre rows 9-12 have A = -1 -1 1 1 and y = 25 27 31
// 35, so the group means are 26 (low) and 33 (high). A and B are orthogonal over
// all 12 rows, so the fit's constant is the mean 326/12 and A's coefficient
// sum(A y)/12 = 54/12 = 4.5: least squares means 22.6667 (low) and 31.6667 (high),
// printed with two decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "interp/tests/typed_session_test_support.h"

namespace factorialpseudocentre_test {

using Lines = std::vector<std::string>;

class FactorialPseudoCentreTest : public sessiontest::TypedSessionTest {};

// The numbers after the word of the first line after `from` that starts with `word`.
bool Row(const Lines& lines, size_t from, const std::string& word, std::vector<double>& values) {
  for (size_t i = from; i < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    std::string first, w;
    if (!(in >> first) || first != word) continue;
    values.clear();
    while (in >> w) values.push_back(std::stod(w));
    return true;
  }
  return false;
}

size_t Find(const Lines& lines, const std::string& start) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(start, 0) == 0) return i;
  return lines.size();
}

TEST_F(FactorialPseudoCentreTest, NumericFactorWithTextLevels) {
  const size_t before = mSessionTranscript().size();
  const Lines all = Run({"SET C1", "10 20 30 40 12 22 32 42 25 27 31 35", "END", "SET C2",
                         "-1 1 -1 1 -1 1 -1 1 -1 -1 1 1", "END", "SET C3", "-1 -1 1 1 -1 -1 1 1 0 0 0 0", "END",
                         "FFACTORIAL C1 = C2 C3;", "  INUNIT 0;", "  LEVELS \"low\" \"high\" -1 1;", "  MEAN C2."});
  const Lines lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  const size_t means = Find(lines, "Least Squares Means for C1");
  ASSERT_LT(means, lines.size());
  // Each mean with its standard error sqrt(MSE (1/12 + 1/12)), MSE = 56.6667 / 9.
  std::vector<double> low, high;
  ASSERT_TRUE(Row(lines, means, "low", low));
  ASSERT_TRUE(Row(lines, means, "high", high));
  ASSERT_EQ(low.size(), 2u);
  ASSERT_EQ(high.size(), 2u);
  EXPECT_NEAR(low[0], 22.6667, 0.005);
  EXPECT_NEAR(high[0], 31.6667, 0.005);
  EXPECT_NEAR(low[1], 1.0244, 0.0005);
  EXPECT_NEAR(high[1], 1.0244, 0.0005);
  const size_t pseudo = Find(lines, "Means for Pseudo Center Points");
  ASSERT_LT(pseudo, lines.size());
  EXPECT_GT(pseudo, means);
  ASSERT_TRUE(Row(lines, pseudo, "low", low));
  ASSERT_TRUE(Row(lines, pseudo, "high", high));
  EXPECT_EQ(low, std::vector<double>{26.0});
  EXPECT_EQ(high, std::vector<double>{33.0});
  EXPECT_EQ(Find(lines, "Mean for Center Point"), lines.size());
}

}  // namespace factorialpseudocentre_test
