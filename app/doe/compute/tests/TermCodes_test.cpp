// Term codes and word letters of the two-level factorial designs, by hand from the
// rule: factor numbers as digits (two for 10 to 15), negated when the first is 10
// or more.
#include <gtest/gtest.h>

#include "doe/compute/TwoLevelFactorial.h"

namespace termcodes_test {

FactorWord Word(std::initializer_list<INT4> factors) {
  FactorWord w = 0;
  for (const INT4 f : factors) w |= FactorWord{1} << (f - 1);
  return w;
}

TEST(TermCodes, DigitsOfTheFactors) {
  struct Case {
    std::initializer_list<INT4> factors;
    INT4 code;
    const char* letters;
  };
  const Case cases[] = {{{1, 2}, 12, "AB"},          {{1, 3, 5}, 135, "ACE"},   {{1, 10}, 110, "AK"},
                        {{10, 11}, -1011, "KL"},     {{1, 3, 12}, 1312, "ACM"}, {{10, 12}, -1012, "KM"},
                        {{9, 15}, 915, "JP"},        {{1, 2, 3, 4, 5, 6}, 123456, "ABCDEF"}};
  for (const Case& c : cases) {
    EXPECT_EQ(mTermCode(Word(c.factors)), c.code) << c.letters;
    EXPECT_EQ(mWordLetters(Word(c.factors)), c.letters);
  }
}

}  // namespace termcodes_test
