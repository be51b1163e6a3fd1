// The number recogniser: the written forms it reads and those it refuses.
#include "dataedit/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>

#include "qvxbase.h"
#include "qvxconsts.h"

namespace numbertext_test {

// Checks which texts mDEParseNumber takes as numbers, the values it gives and that a refused text
// leaves the output untouched. Ordinary forms are compared within rounding, a second set bit for
// bit, and the last test changes the decimal character and the missing text.
struct Case {
  const char* text;
  bool number;
  double value;
};

TEST(NumberText, ReadsTheWrittenFormsOfNumbers) {
  // The size limit follows the written form as well as the value: 0001e299 is refused although
  // 1e299 is read, and 0e999 is refused although it is zero.
  const Case cases[] = {
      {"12", true, 12.0},      {"-.5", true, -0.5},      {"+.5", false, 0},      {"5.", true, 5.0},
      {"1e+", true, 1.0},      {"1e-", false, 0},        {"1e299", true, 1e299}, {"1e300", false, 0},
      {"0001e298", true, 1e298}, {"0001e299", false, 0}, {"10e299", false, 0},   {"1E-3", true, 0.001},  {"2.5D2", true, 250.0},
      {"0e999", false, 0},     {"0.0e5", true, 0.0},     {"*", true, kMissingValue}, {"*12", true, kMissingValue},
      {"*a", false, 0},        {"1 ", false, 0},         {"", false, 0},         {"C1.5", false, 0},
      {"--1", false, 0},       {"+-1", false, 0},        {".", false, 0},        {"1.2.3", false, 0},
  };
  for (const Case& c : cases) {
    // No case has the value -7, so finding it afterwards proves nothing was stored.
    double value = -7.0;
    EXPECT_EQ(mDEParseNumber(c.text, value) != 0, c.number) << c.text;
    if (c.number) EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    else EXPECT_EQ(value, -7.0) << c.text;
  }
}

// The value is the nearest double, as the standard library's std::from_chars gives it.
TEST(NumberText, ValuesAreTheNearestDouble) {
  // std::from_chars takes neither a leading plus nor a D exponent, hence the second spelling.
  // 9007199254740995 lies halfway between two doubles and goes to the even one, 9007199254740996.
  struct Exact {
    const char* text;
    const char* same;  // the C spelling of its value
  } cases[] = {{"0.3", "0.3"},   {"-0.412292951137", "-0.412292951137"}, {"0.12345678901234567", "0.12345678901234567"},
               {"1D-300", "1e-300"}, {"+9007199254740995", "9007199254740995"}, {"7.E+", "7"}};
  for (const Exact& c : cases) {
    double expected = 0.0, value = -7.0;
    std::from_chars(c.same, c.same + strlen(c.same), expected);
    ASSERT_TRUE(mDEParseNumber(c.text, value)) << c.text;
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << c.text << ": " << value;
  }
}

TEST(NumberText, TakesTheInputDecimalCharacterAndTheClipboardMissingText) {
  // The decimal character outlives the test, so it is put back below.
  const char before = mGetInputDecimal();
  mSetInputDecimal(',');
  double value = 0;
  EXPECT_TRUE(mDEParseNumber("1,5", value));
  EXPECT_DOUBLE_EQ(value, 1.5);
  EXPECT_TRUE(mDEParseNumber("1.5", value));  // '.' stays a decimal point
  EXPECT_DOUBLE_EQ(value, 1.5);
  mSetInputDecimal(before);
  EXPECT_FALSE(mDEParseNumber("NA", value));
  EXPECT_TRUE(mDEParseNumber("NA", value, "NA"));
  EXPECT_EQ(value, kMissingValue);
}

}  // namespace numbertext_test
