// RAND's generators against the distribution functions of CDF and PDF: at a fixed
// base, so every test is deterministic, each continuous distribution's sample has a
// Kolmogorov distance to its distribution function below 1.63 / sqrt(n) (the 1%
// point of the Kolmogorov distribution, so a right generator passes at almost every
// base and a wrong one fails at almost all), and each discrete distribution's
// frequencies match its probabilities within 4 standard errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "stats/basic/tests/command_session_test_support.h"

namespace {

constexpr INT4 kSample = 100000;

class RandomDataTest : public stattest::CommandSessionTest {
 protected:
  // The Kolmogorov distance of the probabilities F(x) of a sample to the uniform.
  static double KolmogorovDistance(std::vector<double> F) {
    std::sort(F.begin(), F.end());
    const double n = static_cast<double>(F.size());
    double d = 0.0;
    for (size_t i = 0; i < F.size(); ++i)
      d = std::max({d, F[i] - static_cast<double>(i) / n, static_cast<double>(i + 1) / n - F[i]});
    return d;
  }
};

// Each subcommand line serves RAND and then CDF on the sample.
TEST_F(RandomDataTest, ContinuousSamplesFollowTheirDistributionFunctions) {
  const char* cases[] = {
      "NORM.", "NORM 5 2.", "LOGN.", "LOGN 1 0.5.", "UNIF 2 5.", "EXPO 2.", "CAUC 1 3.", "LAPL -1 2.",
      "LOGI 3 0.5.", "EXTR 2 4.", "WEIB 0.5 2.", "WEIB 3 1.", "LAMB 0.14.", "LAMB 0 2.", "LAMB 1.", "LAMB 2.",
      "LAMB 0.5 1 2.", "LAMB 5.",
      // Cheng's BB (both shapes above 1) and BC, small shapes included.
      "BETA 2 3.", "BETA 10 20.", "BETA 0.5 0.5.", "BETA 0.01 5.", "BETA 5 0.8.", "BETA 1 1.",
      "F 3 10.", "F 0.5 3.", "F 20 40.", "T 1.", "T 0.5.", "T 5.", "STUD 30.",
      // The gamma methods: exponential, GS, the flat-and-exponential rejection, GO.
      "GAMM 1 2.", "GAMM 0.01 1.", "GAMM 0.5 3.", "GAMM 1.5 1.", "GAMM 3 1.", "GAMM 4 2.", "GAMM 4.5 1.",
      "GAMM 10 1.", "GAMM 100 0.5.", "CHIS 4.", "CHIS 1.",
  };
  // Each case at a base of its own, so that the cases do not share their draws.
  INT4 base = 2026;
  for (const char* subcommand : cases) {
    SCOPED_TRACE(subcommand);
    Run({"BASE " + std::to_string(++base), "RAND " + std::to_string(kSample) + " C1;", subcommand, "CDF C1 C2;", subcommand});
    const std::vector<double> x = Values(1);
    const std::vector<double> F = Values(2);
    ASSERT_EQ(x.size(), static_cast<size_t>(kSample));
    ASSERT_EQ(F.size(), x.size());
    EXPECT_EQ(std::count(x.begin(), x.end(), worktest::kMissing), 0);
    EXPECT_LT(KolmogorovDistance(F), 1.63 / std::sqrt(static_cast<double>(kSample)));
  }
}

// Small shapes keep their extreme values: Beta(0.01, 5) puts half its mass below
// 1E-30 (I(1E-30; 0.01, 5) = 0.5117, mpmath.betainc regularized), and shapes of
// 1E-12 give 0 or 1, each half the time, without running for ever.
TEST_F(RandomDataTest, BetaWithSmallShapesKeepsItsMassNearTheEnds) {
  Run({"BASE 777", "RAND 100000 C1;", "BETA 0.01 5.", "RAND 20000 C2;", "BETA 0.000000000001 0.000000000001."});
  const std::vector<double> small = Values(1);
  const double below = static_cast<double>(std::count_if(small.begin(), small.end(), [](double v) { return v < 1e-30; }));
  EXPECT_NEAR(below / 100000.0, 0.5117, 4.0 * std::sqrt(0.25 / 100000.0));
  const std::vector<double> tiny = Values(2);
  ASSERT_EQ(tiny.size(), 20000u);
  const double ones = static_cast<double>(std::count(tiny.begin(), tiny.end(), 1.0));
  const double zeros = static_cast<double>(std::count(tiny.begin(), tiny.end(), 0.0));
  EXPECT_EQ(ones + zeros, 20000.0);
  EXPECT_NEAR(ones / 20000.0, 0.5, 4.0 * std::sqrt(0.25 / 20000.0));
}

// Frequencies of the values lo..hi against PDF's probabilities (a Bernoulli's are
// those of one binomial trial), within 4 standard errors each where at least 10
// values are expected.
TEST_F(RandomDataTest, DiscreteFrequenciesMatchTheirProbabilities) {
  struct Case {
    const char* subcommand;
    const char* probabilities;
    INT4 lo, hi;
  } cases[] = {
      {"BINO 10 0.3.", "BINO 10 0.3.", 0, 10}, {"POIS 0.5.", "POIS 0.5.", 0, 8}, {"POIS 5.", "POIS 5.", 0, 20},
      {"POIS 50.", "POIS 50.", 20, 90},        {"INTE -3 4.", "INTE -3 4.", -3, 4}, {"BERN 0.3.", "BINO 1 0.3.", 0, 1},
      {"BTRI 0.85.", "BINO 1 0.85.", 0, 1},
  };
  INT4 base = 4242;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subcommand);
    Run({"BASE " + std::to_string(++base), "RAND " + std::to_string(kSample) + " C1;", c.subcommand, "SET C3",
         std::to_string(c.lo) + ":" + std::to_string(c.hi), "END", "PDF C3 C4;", c.probabilities});
    const std::vector<double> x = Values(1);
    const std::vector<double> p = Values(4);
    ASSERT_EQ(p.size(), static_cast<size_t>(c.hi - c.lo + 1));
    double covered = 0.0;
    for (INT4 v = c.lo; v <= c.hi; ++v) {
      const double expected = p[static_cast<size_t>(v - c.lo)];
      covered += expected;
      if (expected * kSample < 10.0) continue;
      const double seen = static_cast<double>(std::count(x.begin(), x.end(), static_cast<double>(v))) / kSample;
      EXPECT_NEAR(seen, expected, 4.0 * std::sqrt(expected * (1.0 - expected) / kSample) + 1e-12) << v;
    }
    EXPECT_GT(covered, 0.9999);
  }
}

// DISC with probabilities 0.1, 0.1, 0.2 (RAND takes them as they are) draws the
// third value half the time; POIS never goes past 499.
TEST_F(RandomDataTest, DiscreteTableAndPoissonLimit) {
  Run({"SET C1", "7 8 9", "END", "SET C2", "0.1 0.1 0.2", "END", "BASE 99", "RAND 100000 C3;", "DISC C1 C2.",
       "RAND 1000 C4;", "POIS 50."});
  const std::vector<double> x = Values(3);
  const double third = static_cast<double>(std::count(x.begin(), x.end(), 9.0)) / 100000.0;
  EXPECT_NEAR(third, 0.5, 4.0 * std::sqrt(0.25 / 100000.0));
  EXPECT_EQ(std::count(x.begin(), x.end(), 7.0) + std::count(x.begin(), x.end(), 8.0) +
                std::count(x.begin(), x.end(), 9.0),
            100000);
  const std::vector<double> p = Values(4);
  EXPECT_LE(*std::max_element(p.begin(), p.end()), 499.0);
}

// The base 26714392508949 makes the next uniform 0.49999999999998462 (seeds 1373,
// 7047 and 7454 after the draw, found by a search over the seed triples), within
// 1E-12 of one half: CAUC, LAPL, LAMB and LOGI then give the location itself.
TEST_F(RandomDataTest, AUniformAtOneHalfGivesTheLocation) {
  const char* cases[] = {"CAUC 3 2.", "LAPL 3 2.", "LOGI 3 2.", "LAMB 0.5 3 2.", "LAMB 0 3 2."};
  for (const char* subcommand : cases) {
    SCOPED_TRACE(subcommand);
    Run({"BASE 26714392508949", "RAND 1 C1;", subcommand});
    EXPECT_EQ(Values(1), std::vector<double>{3.0});
  }
  // Without the rule the Cauchy value would be 3 + 2 tan(pi (u - 0.5)).
  Run({"BASE 26714392508949", "RAND 1 C1;", "UNIF."});
  EXPECT_EQ(Values(1), std::vector<double>{0.49999999999998462});
}

}  // namespace

namespace {

// The normals of BASE 1 value by value against the same generator written in R
// (R 4.2: the three multiplicative generators from seeds 1 1 2, the polar method
// with R's log and sqrt), to 1e-15 relative: the logarithm on the double
// precision path keeps every value to its last bits or one away.
TEST_F(RandomDataTest, NormalsAgainstTheSameGeneratorInR) {
  Run({"BASE 1", "RAND 1000 C1"});
  const std::vector<double> z = Values(1);
  ASSERT_EQ(z.size(), 1000u);
  const std::pair<size_t, double> rows[] = {
      {1, 0.030638030897073645},   {2, -0.23680066435492134},  {3, -1.1919820207019995},
      {50, -1.0700557366554579},   {199, -0.063764600941793981}, {200, 1.2351161726105222},
      {999, -0.17284825045184712}, {1000, -0.99565954872046336}};
  for (const auto& [row, expected] : rows)
    EXPECT_NEAR(z[row - 1], expected, 1e-15 * std::fabs(expected)) << "row " << row;
}

}  // namespace
