// Number parsing: the number reader with its missing-value mark, separator and
// exponent bounds; plain decimal numbers; integers; ranges of two numbers.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "qvxbase.h"
#include "test_support.h"
#include "qvxconsts.h"

namespace {

constexpr double kUnset = -777.0;  // a value no case produces: shows that nothing was stored

// Within rel times the expected value. The reader forms powers of ten by repeated
// multiplication by 10 (and integer parts by repeated x10 + digit); each step rounds
// by at most half an ulp, so after up to ~300 steps the relative error stays below
// 300 x 2^-53 = 3.3e-14. 1e-13 allows for that and still catches a wrong power.
::testing::AssertionResult Near(double expected, double actual, double rel) {
  if (std::fabs(actual - expected) <= rel * std::fabs(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}

// Tests that change the input decimal separator put the point back.
class NumParseTest : public ::testing::Test {
 protected:
  void TearDown() override { mSetInputDecimal('.'); }
};

// The value is the nearest double, as the standard library's std::from_chars gives
// it, at the ends of the accepted exponents too; the input decimal character reads
// as the point.
TEST_F(NumParseTest, ValuesAreTheNearestDouble) {
  struct Case {
    const char* text;
    char decimal;
    const char* same;  // the C spelling of its value
  } cases[] = {
      {"0.3", '.', "0.3"},
      {"-0,412292951137", ',', "-0.412292951137"},
      {"+7.5", '.', "7.5"},
      {"0.12345678901234567", '.', "0.12345678901234567"},
      {"9007199254740995", '.', "9007199254740995"},
      {"1E-301", '.', "1e-301"},
      {"9.99999999999999E299", '.', "9.99999999999999e299"},
      {"123456789012345678901234567890d-330", '.', "123456789012345678901234567890e-330"},
  };
  for (const Case& c : cases) {
    mSetInputDecimal(c.decimal);
    double expected = 0.0;
    ASSERT_EQ(std::from_chars(c.same, c.same + strlen(c.same), expected).ec, std::errc()) << c.same;
    double value = kUnset;
    ASSERT_EQ(mIsNumber(c.text, &value, "", MFALSE), MTRUE) << c.text;
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << c.text << ": " << value;
  }
}

TEST_F(NumParseTest, AcceptedNumbersAndTheirValues) {
  // Values worked out by the reader's method: power x (integer part + fraction) x sign.
  // Short cases lie within a few ulps of the decimal value (EXPECT_DOUBLE_EQ allows 4):
  // 2d-3 is (1 / (10 x 10 x 10)) x 2, one rounding in the division and an exact doubling.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"1.5", 1.5},   {"-.5", -0.5},   {"5.", 5.0},     {"1.5E3", 1500.0}, {"2d-3", 0.002},
      {"1.5e+2", 150.0}, {"7D1", 70.0}, {".25", 0.25},  {"-0.125", -0.125}, {"007", 7.0},
      {" 42 ", 42.0}, {"\t42\n", 42.0}, {"+3", 3.0},    {"5.E1", 50.0},    {"0E5", 0.0},
      {"0.0e-9", 0.0},
  };
  for (const Case& c : cases) {
    double value = kUnset;
    EXPECT_EQ(mIsNumber(c.text, &value, "", MFALSE), MTRUE) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

TEST_F(NumParseTest, RejectedTextsStoreNothing) {
  const char* texts[] = {"+.5", ".", "-", "E5", "1.5.3", "1e", "*a", "", "   ", "1 2", "1,5", "--1",
                         "-+1", "1e-", "1e5.5", "1E5E5", "-*", "0x10", "1.5a", "+"};
  for (const char* text : texts) {
    double value = kUnset;
    EXPECT_EQ(mIsNumber(text, &value, "", MFALSE), MFALSE) << "[" << text << "]";
    EXPECT_EQ(value, kUnset) << "[" << text << "]";
  }
}

// The exponent is bounded by the digit count of the integer part: digits +
// exponent may not exceed 300, and for a negative exponent, exponent - digits may
// not exceed 300. Leading zeros count as one digit, so 0E400 (1 + 400) is rejected.
TEST_F(NumParseTest, ExponentLimits) {
  struct Case {
    const char* text;
    bool accepted;
    double value;
  } cases[] = {
      {"1E299", true, 1e299},   {"1E300", false, 0},   {"10E299", false, 0}, {"1E-301", true, 1e-301},
      {"1E-302", false, 0},     {"0E400", false, 0},   {"9.9E299", true, 9.9e299},
      {"12E-302", true, 12e-302}, {"0.5E299", true, 0.5e299},
  };
  for (const Case& c : cases) {
    double value = kUnset;
    EXPECT_EQ(mIsNumber(c.text, &value, "", MFALSE), c.accepted ? MTRUE : MFALSE) << c.text;
    if (c.accepted)
      EXPECT_TRUE(Near(c.value, value, 1e-13)) << c.text;
    else
      EXPECT_EQ(value, kUnset) << c.text;
  }
}

// Many integer digits allow a negative exponent whose power of ten (10^320) no
// double holds; the value must still come out, not collapse to 0.
TEST_F(NumParseTest, LargeNegativeExponentOffsetByIntegerDigitsKeepsItsValue) {
  const std::string text = "1" + std::string(20, '0') + "E-320";  // 21 digits, 320 - 21 = 299
  double value = kUnset;
  ASSERT_EQ(mIsNumber(text.c_str(), &value, "", MFALSE), MTRUE);
  EXPECT_TRUE(Near(1e-300, value, 1e-13));
}

TEST_F(NumParseTest, MissingValueMarkAndMissingText) {
  struct Case {
    const char* text;
    const char* missing;
    MBOOL compare;
    MBOOL result;
  } cases[] = {
      {"*", "", MFALSE, MTRUE},          {"*12", "", MFALSE, MTRUE},
      {" * ", "", MFALSE, MTRUE},        {"MISSING", "MISSING", MTRUE, MTRUE},
      {"MISSING", "MISSING", MFALSE, MFALSE},  // only compared when asked
      {" MISSING", "MISSING", MTRUE, MFALSE},  // compared as given, before trimming
      {"missing", "MISSING", MTRUE, MFALSE},   // exactly: case counts
  };
  for (const Case& c : cases) {
    double value = kUnset;
    EXPECT_EQ(mIsNumber(c.text, &value, c.missing, c.compare), c.result) << c.text;
    EXPECT_EQ(value, c.result ? kMissingValue : kUnset) << c.text;
  }
  EXPECT_EQ(kMissingValue, 1.23456E+30);
}

TEST_F(NumParseTest, InputDecimalSeparatorIsReadAsWellAsThePoint) {
  mSetInputDecimal(',');
  for (const char* text : {"1,5", "1.5"}) {
    double value = kUnset;
    EXPECT_EQ(mIsNumber(text, &value, "", MFALSE), MTRUE) << text;
    EXPECT_DOUBLE_EQ(value, 1.5) << text;
  }
  double value = kUnset;
  EXPECT_EQ(mIsNumber("1,5.3", &value, "", MFALSE), MFALSE);  // still one separator only
  EXPECT_EQ(mIsNumeric("4,5"), MTRUE);
  EXPECT_EQ(mIsNumeric("4.5"), MFALSE);  // the plain test knows the input separator only

  double first = kUnset, second = kUnset;
  EXPECT_EQ(mValidateNumberRange("1,5..3", 1.0, 10.0, "", &first, &second), MTRUE);
  EXPECT_DOUBLE_EQ(first, 1.5);
  EXPECT_DOUBLE_EQ(second, 3.0);
}

// The work area holds 163 characters: a text that fits once trimmed is read, a
// longer one is no number (and is never copied past the work area).
TEST_F(NumParseTest, LongTexts) {
  double value = kUnset;
  const std::string padded = std::string(200, ' ') + "42" + std::string(200, ' ');
  EXPECT_EQ(mIsNumber(padded.c_str(), &value, "", MFALSE), MTRUE);
  EXPECT_EQ(value, 42.0);

  const std::string fits = "1" + std::string(162, '0');  // 163 characters: 10^162
  value = kUnset;
  EXPECT_EQ(mIsNumber(fits.c_str(), &value, "", MFALSE), MTRUE);
  EXPECT_TRUE(Near(1e162, value, 1e-13));

  value = kUnset;
  const std::string tooLong = "1" + std::string(163, '0');  // 164 characters
  EXPECT_EQ(mIsNumber(tooLong.c_str(), &value, "", MFALSE), MFALSE);
  const std::string wayTooLong = std::string(5000, '7');
  EXPECT_EQ(mIsNumber(wayTooLong.c_str(), &value, "", MFALSE), MFALSE);
  EXPECT_EQ(value, kUnset);
}

TEST_F(NumParseTest, NullTextIsReportedAndIsNoNumber) {
  qvxtest::PromptRecorder recorder;
  double value = kUnset;
  EXPECT_EQ(mIsNumber(nullptr, &value, "", MFALSE), MFALSE);
  EXPECT_EQ(value, kUnset);
  EXPECT_EQ(mIsNumeric(nullptr), MFALSE);
  ASSERT_EQ(recorder.count(), 2u);
  EXPECT_NE(recorder.last().text.find("ptString\n\nModule: StringManip"), std::string::npos)
      << recorder.last().text;
}

TEST_F(NumParseTest, PlainDecimalNumbers) {
  for (const char* text : {"12", "-3", "+4.5", "", ".5", "5.", "0"})
    EXPECT_EQ(mIsNumeric(text), MTRUE) << "[" << text << "]";
  for (const char* text : {"1-2", "1.2.3", " ", "-", "+", ".", "-.", "1e3", "*", "12 ", "+-1", "a"})
    EXPECT_EQ(mIsNumeric(text), MFALSE) << "[" << text << "]";
}

TEST_F(NumParseTest, StringToNum) {
  struct Case {
    const char* text;
    MBOOL result;
    bool stored;
    INT4 value;
    const char* after;  // the text after trimming in place
  } cases[] = {
      {"007", MTRUE, true, 7, "007"},
      {"0", MFALSE, true, 0, "0"},
      {"1x", MFALSE, false, 0, "1x"},
      {" \t-12 \n", MTRUE, true, -12, "-12"},
      {"+5", MTRUE, true, 5, "+5"},
      {"", MFALSE, false, 0, ""},
      {"2147483647", MTRUE, true, INT32_MAX, "2147483647"},
      {"-2147483648", MTRUE, true, INT32_MIN, "-2147483648"},
      // Beyond 32 bits: not an integer of this kind, nothing stored.
      {"2147483648", MFALSE, false, 0, "2147483648"},
      {"99999999999999999999", MFALSE, false, 0, "99999999999999999999"},
  };
  for (const Case& c : cases) {
    char text[32];
    snprintf(text, sizeof text, "%s", c.text);
    INT4 value = -777;
    EXPECT_EQ(mStringToNum(text, &value), c.result) << c.text;
    EXPECT_EQ(value, c.stored ? c.value : -777) << c.text;
    EXPECT_STREQ(text, c.after);
  }
}

TEST_F(NumParseTest, NumberRanges) {
  // Bounds 1 and 10, keyword ALL; the caller presets first -1 and second 8.
  struct Case {
    const char* text;
    MBOOL result;
    double first, second;
  } cases[] = {
      {"3..7", MTRUE, 3, 7},
      {"7..3", MFALSE, 7, 3},        // both stored, then the order fails
      {"1..10", MTRUE, 1, 10},       // bounds inclusive
      {"2.5..10", MTRUE, 2.5, 10},
      {"3..ALL", MTRUE, 3, 10},      // the keyword is the highest value
      {"3..all", MFALSE, 3, 8},      // the keyword exactly
      {"5", MTRUE, 5, 8},            // one number: the preset second must not be below it
      {"9", MFALSE, 9, 8},
      {"3..11", MFALSE, 3, 8},       // out of range: nothing more is stored
      {"0..5", MFALSE, -1, 8},
      {"1..2..3", MFALSE, 1, 2},     // a third number
      {"a..7", MFALSE, -1, 8},
      {"\"3\"..\"7\"", MTRUE, 3, 7},  // quotes are removed
      {"\"\"..7", MFALSE, -1, 8},    // a token that is empty once its quotes are removed
      {"", MFALSE, -1, 8},
      // No number at all is no range.
      {"..", MFALSE, -1, 8},
      {"   ", MFALSE, -1, 8},
  };
  for (const Case& c : cases) {
    double first = -1, second = 8;
    EXPECT_EQ(mValidateNumberRange(c.text, 1.0, 10.0, "ALL", &first, &second), c.result) << c.text;
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(second, c.second) << c.text;
  }
}

}  // namespace
