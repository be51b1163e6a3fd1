// The simplex centroid and lattice points against their worked orders and the
// counts of combinations (choose(q, k) subsets; choose(q + m - 1, m) lattice
// points), and the bounds and scales against worked examples computed by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "doe/compute/MixtureDesign.h"

namespace mixturedesign_test {

std::vector<double> Row(const MixtureMatrix& d, INT4 i) {
  std::vector<double> r;
  for (INT4 j = 1; j <= d.q; ++j) r.push_back(d.at(i, j));
  return r;
}

void ExpectRows(const MixtureMatrix& d, const std::vector<std::vector<double>>& expected) {
  ASSERT_EQ(d.n, static_cast<INT4>(expected.size()));
  for (INT4 i = 1; i <= d.n; ++i)
    for (INT4 j = 1; j <= d.q; ++j)
      EXPECT_NEAR(d.at(i, j), expected[static_cast<size_t>(i - 1)][static_cast<size_t>(j - 1)], 1e-15)
          << "run " << i << ", component " << j;
}

double Choose(INT4 n, INT4 k) {
  double c = 1;
  for (INT4 i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

constexpr double k1 = 1.0, kH = 0.5, kT = 1.0 / 3.0, k2T = 2.0 / 3.0, k6 = 1.0 / 6.0;

TEST(MixturePoints, CentroidOfThreeInTheWorkedOrderWithAxialBlends) {
  ExpectRows(SCBUILD(3, true), {{k1, 0, 0}, {0, k1, 0}, {0, 0, k1}, {kH, kH, 0}, {kH, 0, kH}, {0, kH, kH},
                                {kT, kT, kT}, {k2T, k6, k6}, {k6, k2T, k6}, {k6, k6, k2T}});
}

TEST(MixturePoints, LatticeOfDegreeThreeInTheWorkedOrder) {
  // Augmented: q = m, so no second centroid; the axial blends follow.
  ExpectRows(SLBUILD(3, 3, true), {{k1, 0, 0}, {0, k1, 0}, {0, 0, k1}, {k2T, kT, 0}, {k2T, 0, kT}, {0, k2T, kT},
                                   {kT, k2T, 0}, {kT, 0, k2T}, {0, kT, k2T}, {kT, kT, kT},
                                   {k2T, k6, k6}, {k6, k2T, k6}, {k6, k6, k2T}});
  ExpectRows(SLBUILD(2, 1, true), {{1, 0}, {0, 1}, {0.5, 0.5}, {0.75, 0.25}, {0.25, 0.75}});
}

// Every run a blend adding up to 1, no run twice, and as many runs as there are
// subsets (centroid) or lattice points (choose(q + m - 1, m)), plus q + 1 check
// blends when augmented (q when q = m).
TEST(MixturePoints, RunCountsMatchTheCombinations) {
  struct Case { INT4 q, m; };  // m 0: the centroid design
  std::vector<Case> cases;
  for (INT4 q = 2; q <= 7; ++q) cases.push_back({q, 0});
  for (INT4 q = 2; q <= 15; ++q) cases.push_back({q, 1}), cases.push_back({q, 2});
  for (INT4 q = 3; q <= 8; ++q) cases.push_back({q, 3});
  for (const Case c : cases)
    for (const bool augment : {false, true}) {
      SCOPED_TRACE(testing::Message() << "q " << c.q << ", degree " << c.m << (augment ? ", augmented" : ""));
      const MixtureMatrix d = c.m == 0 ? SCBUILD(c.q, augment) : SLBUILD(c.q, c.m, augment);
      double expected = c.m == 0 ? std::pow(2.0, c.q) - 1 : Choose(c.q + c.m - 1, c.m);
      if (augment) expected += c.q + (c.m == 0 || c.q == c.m ? 0 : 1);
      EXPECT_EQ(d.n, static_cast<INT4>(expected));
      std::set<std::vector<double>> distinct;
      for (INT4 i = 1; i <= d.n; ++i) {
        const std::vector<double> r = Row(d, i);
        double sum = 0;
        for (const double v : r) sum += v;
        EXPECT_NEAR(sum, 1.0, 1e-14) << "run " << i;
        distinct.insert(r);
      }
      EXPECT_EQ(static_cast<INT4>(distinct.size()), d.n);
    }
}

TEST(MixtureSteps, TolerantComparison) {
  EXPECT_EQ(CMPTOL(1.0, 1.0 + 1e-13), 0);
  EXPECT_EQ(CMPTOL(1.0, 1.0 + 1e-11), 2);
  EXPECT_EQ(CMPTOL(1.0 + 1e-11, 1.0), 1);
  EXPECT_EQ(CMPTOL(0.0, 0.0), 0);
}

MIXOPT Options(std::vector<double> lower, double total, INT4 scale) {
  MIXOPT o;
  o.factors = 3;
  o.lowerGiven = !lower.empty();
  o.lower = lower.empty() ? std::vector<double>(3, 0.0) : lower;
  o.upper.assign(3, 1.0);
  o.total = total;
  o.scale = scale;
  return o;
}

// Lower 0.1 0.2 0.3: x (1 - 0.6) + l; vertex 1 (0.5, 0.2, 0.3), centroid
// (0.4/3 + 0.1, 0.4/3 + 0.2, 0.4/3 + 0.3); implied upper bounds 1 - 0.5, 1 - 0.4,
// 1 - 0.3, adjusted from 1.
TEST(MixtureSteps, LowerBoundsMoveThePointsIntoTheRegion) {
  MIXOPT o = Options({0.1, 0.2, 0.3}, 1.0, 1);
  ASSERT_TRUE(MIXBNDCHK(o));
  MixtureMatrix d = SCBUILD(3, false);
  EXPECT_TRUE(MIXTRANS(o, d));
  ExpectRows(d, {{0.5, 0.2, 0.3}, {0.1, 0.6, 0.3}, {0.1, 0.2, 0.7}, {0.3, 0.4, 0.3}, {0.3, 0.2, 0.5},
                 {0.1, 0.4, 0.5}, {0.4 / 3 + 0.1, 0.4 / 3 + 0.2, 0.4 / 3 + 0.3}});
  EXPECT_NEAR(o.upper[0], 0.5, 1e-15);
  EXPECT_NEAR(o.upper[1], 0.6, 1e-15);
  EXPECT_NEAR(o.upper[2], 0.7, 1e-15);
}

// Amounts: Lower 1 2 3 with Total 10 are proportions 0.1 0.2 0.3 of it; the runs
// add up to 10, the bounds show 1 2 3 and 5 6 7. Lower 0 0 0: no adjustment with
// the total 1, an adjustment with Total 10 (the upper bounds held 0.1), upper 10.
// Proportions of Total 10: the runs add up to 1 and the total becomes 1. Pseudo-
// components: the plain simplex and no bounds.
TEST(MixtureSteps, ScalesAndTotals) {
  MIXOPT amounts = Options({1, 2, 3}, 10.0, 1);
  ASSERT_TRUE(MIXBNDCHK(amounts));
  MixtureMatrix d = SCBUILD(3, false);
  EXPECT_TRUE(MIXTRANS(amounts, d));
  EXPECT_NEAR(d.at(1, 1), 5.0, 1e-14);
  EXPECT_NEAR(d.at(7, 1) + d.at(7, 2) + d.at(7, 3), 10.0, 1e-13);
  EXPECT_EQ(amounts.total, 10.0);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(amounts.lower[i], i + 1.0, 1e-14);
    EXPECT_NEAR(amounts.upper[i], i + 5.0, 1e-14);
  }

  MIXOPT zero = Options({0, 0, 0}, 1.0, 1);
  ASSERT_TRUE(MIXBNDCHK(zero));
  d = SCBUILD(3, false);
  EXPECT_FALSE(MIXTRANS(zero, d));
  EXPECT_EQ(zero.upper, std::vector<double>(3, 1.0));
  MIXOPT zeroOfTen = Options({0, 0, 0}, 10.0, 1);
  ASSERT_TRUE(MIXBNDCHK(zeroOfTen));
  d = SCBUILD(3, false);
  EXPECT_TRUE(MIXTRANS(zeroOfTen, d));
  EXPECT_NEAR(zeroOfTen.upper[0], 10.0, 1e-14);
  EXPECT_NEAR(d.at(1, 1), 10.0, 1e-14);

  MIXOPT proportions = Options({}, 10.0, 2);
  ASSERT_TRUE(MIXBNDCHK(proportions));
  d = SCBUILD(3, false);
  MIXTRANS(proportions, d);
  EXPECT_EQ(proportions.total, 1.0);
  EXPECT_EQ(d.at(1, 1), 1.0);

  MIXOPT pseudo = Options({0.1, 0.2, 0.3}, 1.0, 3);
  ASSERT_TRUE(MIXBNDCHK(pseudo));
  d = SCBUILD(3, false);
  MIXTRANS(pseudo, d);
  EXPECT_FALSE(pseudo.lowerGiven);
  EXPECT_EQ(pseudo.upper, std::vector<double>(3, 1.0));
  ExpectRows(d, {{k1, 0, 0}, {0, k1, 0}, {0, 0, k1}, {kH, kH, 0}, {kH, 0, kH}, {0, kH, kH}, {kT, kT, kT}});
}

}  // namespace mixturedesign_test
