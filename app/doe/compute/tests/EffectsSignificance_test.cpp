// Significance of factorial effects: Lenth's margin of the worked example
// (effects 10, -8, 1, 0.5, -0.4, 0.3, 0.2: median of the absolute values 0.5,
// s0 0.75, trimmed set below 1.875 {1, 0.5, 0.4, 0.3, 0.2}, PSE 1.5 x 0.4 = 0.6,
// d = 2, ME = t(0.95; 2) x 0.6 with t(0.95; 2) = 2.919986 from R's qt), the
// graphs' ranges worked by hand with the single-precision 0.05, and the Pareto
// reference value against qt(1 - alpha/2, df).
#include <gtest/gtest.h>

#include <vector>

#include "doe/compute/EffectsPlot.h"
#include "doe/compute/EffectsSignificance.h"
#include "qvxconsts.h"
#include "stats/tables/MedianIndex.h"

namespace effectssignificance_test {

const std::vector<double> kExample = {10.0, -8.0, 1.0, 0.5, -0.4, 0.3, 0.2};

TEST(EffectsSignificance, MedianOfNonMissingValues) {
  const struct {
    std::vector<double> x;
    double median;
  } cases[] = {
      {{3.0, 1.0, 2.0}, 2.0},
      {{4.0, 1.0, 3.0, 2.0}, 2.5},
      {{kMissingValue, 5.0, 1.0}, 3.0},
      {{kMissingValue}, kMissingValue},
      {{}, kMissingValue},
  };
  for (const auto& c : cases) EXPECT_EQ(MEDIANIX(c.x.data(), static_cast<INT4>(c.x.size())), c.median);
}

TEST(EffectsSignificance, LenthExample) {
  const LenthMargin m = mLenthMargin(kExample, 0.1);
  ASSERT_TRUE(m.exists);
  EXPECT_NEAR(m.pse, 0.6, 1e-15);
  EXPECT_NEAR(m.me, 2.919985580 * 0.6, 1e-8);
}

// No margin: fewer than 3 effects (d = 0), a median absolute effect of 0 (the
// trimmed set is empty), or a pseudo standard error of 0.
TEST(EffectsSignificance, LenthMarginThatDoesNotExist) {
  const std::vector<std::vector<double>> cases = {
      {5.0, -3.0},
      {0.0, 0.0, 0.0, 0.0},
      {0.0, 0.0, 0.0, 0.0, 7.0},
      {0.0, 0.0, 0.0, 1.0, 1.0, 100.0},  // median 0.5, trimmed {0, 0, 0, 1, 1}: PSE 0
  };
  for (const std::vector<double>& effects : cases) {
    const LenthMargin m = mLenthMargin(effects, 0.1);
    EXPECT_FALSE(m.exists) << effects.size();
    EXPECT_EQ(m.me, kMissingValue);
  }
}

// A level of 0 (GEFF 0) has no t quantile: no margin and no reference line.
TEST(EffectsSignificance, LevelZeroHasNoReference) {
  EXPECT_FALSE(mLenthMargin(kExample, 0.0).exists);
  EXPECT_FALSE(PARETOREF({5.0, 1.0, 0.5}, true, 4, 0.0).drawReference);
}

TEST(EffectsSignificance, AlphaInTitles) {
  EXPECT_EQ(mAlphaText(0.05), ".05");
  EXPECT_EQ(mAlphaText(0.1), ".10");
  EXPECT_EQ(mAlphaText(0.025), ".025");
}

// Plain effects: the range -8 .. 10 holds the line ends 0.6 z; widened by 5 percent
// each end (-8 - 0.05 x 18, then 10 + 0.05 x 18.9), the line runs at 0.6 times the
// widened scores.
TEST(EffectsSignificance, NormalPlotRangesOfPlainEffects) {
  const std::vector<double> scores = mEffectScores(kExample);
  const EffectsPlotRanges r = EFFNPREF(kExample, scores, false, 0.1);
  EXPECT_NEAR(r.x1, -8.900000013411045, 1e-12);
  EXPECT_NEAR(r.x2, 10.94500001475215, 1e-12);
  EXPECT_NEAR(r.y1, -1.5010447811326015, 1e-12);
  EXPECT_NEAR(r.y2, 1.5078677121500281, 1e-12);
  EXPECT_NEAR(r.lineX1, -0.9006268686795609, 1e-12);
  EXPECT_NEAR(r.lineX2, 0.9047206272900168, 1e-12);
  EXPECT_NEAR(r.lineY1, r.y1, 1e-12);
  EXPECT_NEAR(r.lineY2, r.y2, 1e-12);
  EXPECT_NEAR(r.me, 2.919985580 * 0.6, 1e-8);
  EXPECT_FALSE(r.lenthMissing);
}

// Every effect 0: no line, the note's flag, and a value axis of at least -1 .. 1
// (widened: -1 - 0.1 = -1.1, then 1 + 0.05 x 2.1 = 1.105), with no missing value
// in a range.
TEST(EffectsSignificance, NormalPlotOfZeroEffects) {
  const std::vector<double> effects = {0.0, 0.0, 0.0, 0.0};
  const EffectsPlotRanges r = EFFNPREF(effects, mEffectScores(effects), false, 0.1);
  EXPECT_TRUE(r.lenthMissing);
  EXPECT_EQ(r.lineX1, kMissingValue);
  EXPECT_NEAR(r.x1, -1.1, 1e-7);
  EXPECT_NEAR(r.x2, 1.105, 1e-7);
  EXPECT_LT(r.y1, r.y2 + 1e-300);
}

// Standardized effects: the effect range takes in the scores; the line is effect =
// score.
TEST(EffectsSignificance, NormalPlotRangesOfStandardizedEffects) {
  const std::vector<double> t = {0.2, 0.5, 0.9};
  const std::vector<double> z = {-0.9, 0.0, 0.9};
  const EffectsPlotRanges r = EFFNPREF(t, z, true, 0.05);
  EXPECT_NEAR(r.x1, -0.9 - 0.05 * 1.8, 1e-8);
  EXPECT_EQ(r.lineX1, -0.9);
  EXPECT_EQ(r.lineY2, 0.9);
  EXPECT_EQ(r.me, kMissingValue);
}

// The t reference with the fit's residual degrees of freedom (qt(0.95, 4) =
// 2.131847, qt(0.975, 4) = 2.776445); the bars shown and the value axis.
TEST(EffectsSignificance, ParetoReference) {
  const std::vector<double> t = {5.0, -2.5, 1.0, 0.4};
  const ParetoRanges a = PARETOREF(t, true, 4, 0.1);
  EXPECT_NEAR(a.reference, 2.131847, 1e-6);
  EXPECT_NEAR(a.valueHigh, 5.125000001862645, 1e-12);
  EXPECT_EQ(a.categoryLow, 0.5);
  EXPECT_EQ(a.categoryHigh, 4.5);
  EXPECT_TRUE(a.drawReference);
  const ParetoRanges b = PARETOREF(t, true, 4, 0.05);
  EXPECT_NEAR(b.reference, 2.776445, 1e-6);
  // Every bar shorter than the reference: no line.
  const ParetoRanges c = PARETOREF({1.0, -0.5, 0.2}, true, 4, 0.05);
  EXPECT_FALSE(c.drawReference);
}

// 31 effects: the category axis shows the 30 largest (from 31 - 29.4).
TEST(EffectsSignificance, ParetoOfThirtyOneEffects) {
  std::vector<double> effects;
  for (int i = 1; i <= 31; ++i) effects.push_back(i % 2 == 0 ? i : -i);
  const ParetoRanges r = PARETOREF(effects, false, 0, 0.1);
  EXPECT_NEAR(r.categoryLow, 1.6000003814697266, 1e-12);
  EXPECT_EQ(r.categoryHigh, 31.5);
  EXPECT_FALSE(r.lenthMissing);
}

TEST(EffectsSignificance, ParetoOfPlainEffectsUsesLenth) {
  const ParetoRanges r = PARETOREF(kExample, false, 0, 0.1);
  EXPECT_NEAR(r.reference, 2.919985580 * 0.6, 1e-8);
  EXPECT_TRUE(r.drawReference);
  const ParetoRanges zero = PARETOREF({0.0, 0.0, 0.0}, false, 0, 0.1);
  EXPECT_TRUE(zero.lenthMissing);
  EXPECT_FALSE(zero.drawReference);
  EXPECT_EQ(zero.valueHigh, 1.0);
}

}  // namespace effectssignificance_test
