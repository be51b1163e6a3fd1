// The confidence level of the comparisons: a fraction or, from 1 on, a percentage,
// turned into the family error rate 1 - level.
#include <gtest/gtest.h>

#include "stats/glm/GlmCompare.h"

namespace glm_compare_test {

TEST(GlmCompare, ConfidenceLevelsGiveTheFamilyErrorRate) {
  struct Case {
    double confidence;
    bool ok;
    double rate;
  };
  const Case cases[] = {
      {95, true, 0.05}, {0.95, true, 0.05}, {95.0, true, 0.05}, {1, true, 0.99},
      {0.001, true, 0.999}, {100, false, 0.0}, {0.0005, false, 0.0}, {-5, false, 0.0},
  };
  for (const Case& c : cases) {
    double rate = 0.0;
    EXPECT_EQ(mGlmFamilyRate(c.confidence, rate), c.ok) << c.confidence;
    EXPECT_NEAR(rate, c.rate, 1e-12) << c.confidence;
  }
}

}  // namespace glm_compare_test
