// The means part of the factorial analysis's output, from values worked out by
// hand: the least squares means and corner means of the model A B C ABC fitted to
// the 2^3 design of the factorial transcript with four centre points (y 60 62 71
// 66): coefficients 69, 10.8125, 1.5625, 4.9375 and 0.9375 (solved by hand from the
// orthogonal columns), residual mean square 3578.25 / 15 = 238.55, so a level of A
// has standard error sqrt(238.55 (1/20 + 1/16)) = 5.180432.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doe/compute/tests/printed_lines_test_support.h"
#include "doe/compute/FactorialMeansPrint.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "qvxconsts.h"

namespace factorialmeansprint_test {

using Lines = std::vector<std::string>;

class FactorialMeansPrintTest : public doetest::PrintedLinesTest {};

FactorialMeansPrint Design() {
  FactorialMeansPrint p;
  p.response = "Yield";
  p.factorNames = {"Temp", "Time", "Conc"};
  return p;
}

// Values not all whole take the decimals that show each with 4 significant digits
// (0.5 as 0.5000, 12.5 as 12.50), at most 4.
TEST_F(FactorialMeansPrintTest, LevelWidths) {
  const struct {
    double low, high;
    INT4 width, decimals;
  } cases[] = {
      {1.0, 5.0, 1, 0},       {10.0, 20.0, 2, 0},   {100.0, 999.0, 3, 0},  {-5.0, 5.0, 2, 0},
      {1000.0, 9999.0, 4, 0}, {0.5, 1.5, 6, 4},     {-0.25, 0.25, 7, 4},   {12.5, 100.0, 6, 2},
  };
  for (const auto& c : cases) {
    const auto [w, d] = FFACLEVWID(c.low, c.high);
    EXPECT_EQ(w, c.width) << c.low << " " << c.high;
    EXPECT_EQ(d, c.decimals) << c.low << " " << c.high;
  }
}

// A main effect in uncoded units and the three-factor term in coded ones; the
// centre points' mean is (60 + 62 + 71 + 66) / 4 = 64.75.
TEST_F(FactorialMeansPrintTest, MeansAndCentrePoint) {
  FactorialMeansPrint p = Design();
  p.uncoded = {{150.0, 200.0}, {10.0, 20.0}, {0.5, 1.5}};
  p.meanTerms = {{1}};
  p.means = {58.1875, 79.8125};
  p.sds = {5.180431931798738, 5.180431931798738};
  p.centreValues = {60.0, 62.0, 71.0, 66.0};
  const Lines expected = {
      "Least Squares Means for Yield",
      "",
      "                  Mean     StDev",
      "Temp",
      "150              58.19     5.180",
      "200              79.81     5.180",
      "",
      "Mean for Center Point =     64.75",
      "",
  };
  double centre = 0.0;
  EXPECT_EQ(Shown([&] { centre = FFACCENTER(p, FFACMEANS(p).first); }), expected);
  EXPECT_EQ(centre, 64.75);
}

// Without residual degrees of freedom the table has no StDev column; a text
// factor shows its level texts and widens its column.
TEST_F(FactorialMeansPrintTest, TextLevelsAndNoStandardDeviations) {
  FactorialMeansPrint p = Design();
  p.textLevels = {{"", ""}, {"Short", "Long"}, {"", ""}};
  p.meanTerms = {{1, 2}};
  p.means = {50.0, 70.0, 52.5, 72.5};
  p.hasSd = false;
  const Lines expected = {
      "Least Squares Means for Yield",
      "",
      "                  Mean",
      "Temp*Time",
      "-1   Short       50.00",
      " 1   Short       70.00",
      "-1   Long        52.50",
      " 1   Long        72.50",
      "",
  };
  EXPECT_EQ(Shown([&] { FFACMEANS(p); }), expected);
}

// Seven covariates: rows of 4 and 3 in two groups. The means take the decimals of
// 1.5 with 4 significant digits (3; 7.5 with 6 would take 5), the standard
// deviations those of 0.25 (4).
TEST_F(FactorialMeansPrintTest, SevenCovariatesInTwoGroups) {
  FactorialMeansPrint p = Design();
  p.covariateNames = {"X1", "X2", "X3", "X4", "X5", "X6", "X7"};
  p.covariateMeans = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5};
  p.covariateSds = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75};
  const Lines expected = {
      "Means for Covariates",
      "",
      "Covariate      Mean     StDev          Covariate      Mean     StDev",
      "X1            1.500    0.2500          X5            5.500    1.2500",
      "X2            2.500    0.5000          X6            6.500    1.5000",
      "X3            3.500    0.7500          X7            7.500    1.7500",
      "X4            4.500    1.0000",
      "",
  };
  const Lines shown = Shown([&] { FFACMEANS(p); });
  ASSERT_GE(shown.size(), expected.size());
  EXPECT_EQ(Lines(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

// Pseudo centre points: the centre rows' means per group of the text factors (the
// first grouping factor the lowest bit), "*" for a group without rows; no
// centre mean is kept for the cube.
TEST_F(FactorialMeansPrintTest, PseudoCentrePoints) {
  FactorialMeansPrint p = Design();
  p.factorNames = {"Temp", "Catalyst"};
  p.textLevels = {{"Low", "High"}, {"Alpha", "Beta"}};
  p.pseudoCentre = true;
  p.groupingFactors = {2};
  p.centreValues = {60.0, 64.0, 70.0};
  p.centreGroups = {0, 0, 1};
  const Lines one = {
      "Means for Pseudo Center Points",
      "",
      "Catalyst",
      "Alpha" + std::string(13, ' ') + "62.00",
      "Beta" + std::string(14, ' ') + "70.00",
      "",
  };
  double centre = 0.0;
  EXPECT_EQ(Shown([&] { centre = FFACCENTER(p, 2); }), one);
  EXPECT_EQ(centre, kMissingValue);
  p.groupingFactors = {1, 2};
  p.centreValues = {10.0, 20.0, 30.0};
  p.centreGroups = {0, 1, 3};
  const Lines two = {
      "Means for Pseudo Center Points",
      "",
      "Temp*Catalyst",
      "Low  Alpha" + std::string(13, ' ') + "10.00",
      "High Alpha" + std::string(13, ' ') + "20.00",
      "Low  Beta" + std::string(18, ' ') + "*",
      "High Beta" + std::string(14, ' ') + "30.00",
      "",
  };
  EXPECT_EQ(Shown([&] { FFACCENTER(p, 2); }), two);
}

// The corner means m0..m7 of A*B*C (first factor fastest): 50.75, 74.25, 55.75,
// 75.5, 62.5, 82.25, 63.75 and 87.25.
const std::vector<double> kCorners = {50.75, 74.25, 55.75, 75.5, 62.5, 82.25, 63.75, 87.25};

TEST_F(FactorialMeansPrintTest, CubeWithCentreValue) {
  FactorialMeansPrint p = Design();
  p.cubeTerms = {{1, 2, 3}};
  p.corners = kCorners;
  const Lines expected = {
      "CUBE Temp*Time*Conc",
      "",
      "               63.75000________87.25000",
      "                 /|               /|",
      "                / |              / |",
      "               /  |             /  |",
      "              /   |            /   |",
      "    +1   55.75000________75.50000  |",
      "            |     |          |     |",
      "            |     | 64.75000 |     |",
      "            |  62.50000|_____|_82.25000   +1",
      "  Time      |    /     |     |    /",
      "            |   /      |     |   /   Conc",
      "            |  /             |  /",
      "            | /              | /",
      "    -1   50.75000________74.25000   -1",
      "",
      "           -1    Temp       +1",
      "",
  };
  EXPECT_EQ(Shown([&] { FFACCUBE(p, 64.75); }), expected);
}

// Without a centre value the marks under it go: the edge is drawn through.
TEST_F(FactorialMeansPrintTest, CubeWithoutCentre) {
  FactorialMeansPrint p = Design();
  p.cubeTerms = {{1, 2, 3}};
  p.corners = kCorners;
  const Lines shown = Shown([&] { FFACCUBE(p, kMissingValue); });
  ASSERT_EQ(shown.size(), 19U);
  EXPECT_EQ(shown[9], "            |     |          |     |");
  EXPECT_EQ(shown[10], "            |  62.50000______|_82.25000   +1");
  EXPECT_EQ(shown[11], "  Time      |    /           |    /");
  EXPECT_EQ(shown[12], "            |   /            |   /   Conc");
}

// A square and a cube one after the other take their corners in turn.
TEST_F(FactorialMeansPrintTest, SquareThenCube) {
  FactorialMeansPrint p = Design();
  p.cubeTerms = {{1, 3}, {1, 2, 3}};
  p.corners = {1.0, 2.0, 3.0, 4.0};
  p.corners.insert(p.corners.end(), kCorners.begin(), kCorners.end());
  const Lines expected = {
      "CUBE Temp*Conc",
      "",
      "    +1   3.000000________4.000000",
      "            |                |",
      "            |                |",
      "            |                |",
      "  Conc      |    12.50000    |",
      "            |                |",
      "            |                |",
      "            |                |",
      "    -1   1.000000________2.000000",
      "",
      "           -1    Temp       +1",
      "",
  };
  const Lines shown = Shown([&] { FFACCUBE(p, 12.5); });
  ASSERT_EQ(shown.size(), expected.size() + 19);
  EXPECT_EQ(Lines(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
  EXPECT_EQ(shown[expected.size() + 2], "               63.75000________87.25000");
}

}  // namespace factorialmeansprint_test
