// The value of a decimal number (qvxdecimal.h): the exact case that a single
// division settles gives the same double as the full conversion, and the texts it
// does not take go to the full conversion unchanged.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "qvxdecimal.h"

namespace decimal_test {

std::uint64_t Bits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Texts with the bits of their nearest double in the IEEE 754 binary64 layout, as
// Python's float() of the same texts gives them (0.1 and 0.3 as every table of the
// format has them; 2^53 = 0x4340000000000000).
// Which cases the exact path takes: at most 19 digits, their integer at most 2^53,
// at most 22 after the point, no exponent.
TEST(DecimalValue, ExactCasesAndTheirBits) {
  const struct {
    const char* text;
    bool exact;
    std::uint64_t bits;
  } cases[] = {
      {"0.1", true, 0x3FB999999999999AULL},
      {"0.3", true, 0x3FD3333333333333ULL},
      {"-0.3", true, 0xBFD3333333333333ULL},
      {"1.5", true, 0x3FF8000000000000ULL},
      {"5.", true, 0x4014000000000000ULL},
      {".5", true, 0x3FE0000000000000ULL},
      {"-0", true, 0x8000000000000000ULL},
      {"0.000", true, 0x0000000000000000ULL},
      {"9007199254740992", true, 0x4340000000000000ULL},
      // 2^53 + 1 lies halfway between 2^53 and 2^53 + 2: the even one, 2^53.
      {"9007199254740993", false, 0x4340000000000000ULL},
      // 22 digits after the point is the most the exact path takes.
      {"0.0000000000000000000001", false, 0x3B5E392010175EE6ULL},
      {"1e1", false, 0x4024000000000000ULL},
  };
  for (const auto& c : cases) {
    double exact = -7.0;
    EXPECT_EQ(mDecimalValueExact(c.text, exact), c.exact) << c.text;
    double value = -7.0;
    ASSERT_TRUE(mDecimalValue(c.text, value)) << c.text;
    EXPECT_EQ(Bits(value), c.bits) << c.text;
    if (c.exact) {
      EXPECT_EQ(Bits(exact), c.bits) << c.text;
    }
  }
  // Texts that are no number are refused by both, and the value is left alone.
  for (const char* text : {"", "-", ".", "-.", "1.2.3", "--1", "+1", "1-", "1 ", "a"}) {
    double value = -7.0;
    EXPECT_FALSE(mDecimalValueExact(text, value)) << text;
    EXPECT_FALSE(mDecimalValue(text, value)) << text;
    EXPECT_EQ(value, -7.0) << text;
  }
}

// Random numbers of up to 19 digits with up to 22 of them after the point, as data
// files hold them: wherever the exact path takes one, its value has the bits the
// standard library's conversion gives the same text.
TEST(DecimalValue, TheExactPathAgreesWithTheFullConversion) {
  std::mt19937_64 random(20261218);
  int taken = 0;
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 19);
    const int point = static_cast<int>(random() % (digits + 1));
    std::string text = random() % 2 ? "-" : "";
    for (int k = 0; k < digits; ++k) {
      if (k == point && k > 0) text.push_back('.');
      text.push_back(static_cast<char>('0' + random() % 10));
    }
    double exact = 0.0;
    if (!mDecimalValueExact(text, exact)) continue;
    ++taken;
    double expected = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(error, std::errc()) << text;
    ASSERT_EQ(end, text.data() + text.size()) << text;
    ASSERT_EQ(Bits(exact), Bits(expected)) << text;
  }
  // Most numbers of this kind are exact cases (all of at most 15 digits).
  EXPECT_GT(taken, 100000);
}

}  // namespace decimal_test
