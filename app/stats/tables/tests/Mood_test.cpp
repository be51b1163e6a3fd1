// The interval for the difference of two level medians of the Mood median test,
// against values worked by hand from the normal approximation.
#include "stats/tables/Mood.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MoodDifferenceInterval, DepthsClampedForSmallLevels) {
  const double conf = static_cast<double>(0.95F);
  struct Case {
    std::vector<double> a, b;
    double achieved, lower, upper, tolerance;
  } cases[] = {
      // 3 and 4 values: both depths clamp to 1 (aA = 2/sqrt(3), aB = 1.5), so
      // achieved = 1 - 2 Phi(-(1.1547 sqrt(4/7) + 1.5 sqrt(3/7))) = 1 - 2 Phi(-1.8549);
      // the widest intervals (1, 3) and (4, 7) give (1 - 7, 3 - 4).
      {{1, 2, 3}, {4, 5, 6, 7}, 0.936383, -6.0, -1.0, 1e-6},
      // Two levels of 10 reach the wanted confidence exactly (aA = aB = z sqrt(1/2)).
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, conf, 0.0, 0.0, 1e-9},
  };
  for (const Case& c : cases) {
    double lower = 0.0, upper = 0.0, achieved = 0.0;
    ASSERT_TRUE(MEDDIFCI(c.a, c.b, conf, lower, upper, achieved));
    EXPECT_NEAR(achieved, c.achieved, c.tolerance);
    if (c.lower != 0.0 || c.upper != 0.0) {
      EXPECT_DOUBLE_EQ(lower, c.lower);
      EXPECT_DOUBLE_EQ(upper, c.upper);
    }
    EXPECT_LT(lower, upper);
  }
}

}  // namespace

namespace {

// The quoted control level: a doubled quote stands for one quote, the text is cut
// at no more than maxlen characters, and the position ends past the closing quote.
TEST(MoodQuotedText, DoubledQuotesAndLength) {
  struct Case {
    const char* line;
    size_t start;
    int maxlen;
    bool closed;
    const char* text;  // blank padded to maxlen
    size_t end;
  } cases[] = {
      {"CONT 'lo'.", 5, 6, true, "lo    ", 9},
      {"CONT 'it''s'.", 5, 6, true, "it's  ", 12},
      {"CONT ''''.", 5, 3, true, "'  ", 9},
      {"CONT ''.", 5, 2, true, "  ", 7},
      {"CONT 'lo.", 5, 6, false, nullptr, 0},
      {"'abcd'", 0, 4, true, "abcd", 6},
      {"'abcde'", 0, 4, false, nullptr, 0},
  };
  for (const Case& c : cases) {
    std::string text;
    size_t position = c.start;
    EXPECT_EQ(QUOTEDTXT(c.line, text, c.maxlen, position), c.closed) << c.line;
    if (!c.closed) continue;
    EXPECT_EQ(text, c.text) << c.line;
    EXPECT_EQ(position, c.end) << c.line;
  }
}

}  // namespace
