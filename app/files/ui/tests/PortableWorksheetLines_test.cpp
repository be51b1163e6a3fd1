// The portable worksheet's lines, column by column as the format lays them out:
// the expected lines are written out by hand from the layout.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "files/ui/PortableWorksheetLines.h"
#include "qvxconsts.h"

namespace portable_worksheet_lines_test {

std::string Blanks(size_t n) { return std::string(n, ' '); }

TEST(PortableWorksheetLines, HeaderLine) {
  // Columns 1-31 the format's name, 45-48 the year, 49-50 the month and 51-52 the
  // day (blank-padded), 54-64 the release, "." in column 80.
  const std::string expected =
      "Quorvex Portable Worksheet P1.1" + Blanks(13) + "2026" + " 3" + " 7" + " " + "Release 9.1" + Blanks(15) + ".";
  ASSERT_EQ(expected.size(), 80u);
  EXPECT_EQ(mPortableHeaderLine(2026, 3, 7), expected);
  EXPECT_EQ(mPortableHeaderLine(2026, 12, 31).substr(44, 8), "20261231");
}

TEST(PortableWorksheetLines, ObjectLines) {
  const struct {
    INT4 type, number, count, fourth;
    const char* name;
    std::string expected;
  } cases[] = {
      {3, 12, 7, 1, "Height", "%      3     12      7      1 Height" + Blanks(43) + "."},
      {3, 2, 3, -80, "C2", "%      3      2      3    -80 C2" + Blanks(47) + "."},
      {100, 0, 0, 0, "", "%    100      0      0      0" + Blanks(50) + "."},
      // A name of 31 characters ends in column 61.
      {4, 100, 2000000, 1000, "abcdefghijklmnopqrstuvwxyz01234",
       "%      4    1002000000   1000 abcdefghijklmnopqrstuvwxyz01234" + Blanks(18) + "."},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.expected.size(), 80u) << c.name;
    EXPECT_EQ(mPortableObjectLine(c.type, c.number, c.count, c.fourth, c.name), c.expected) << c.name;
  }
}

TEST(PortableWorksheetLines, ValueFields) {
  // Seven values take two lines: five 16-column fields, then two with "." kept in
  // column 80. Ten significant digits at most; the missing value is "*".
  const double values[] = {1.5, 2, kMissingValue, 4, 1234567.891, 0.1, -12345678901.5};
  std::string first = mPortableBlankLine(), second = mPortableBlankLine();
  for (size_t i = 0; i < 5; ++i) mPutPortableValue(first, 16 * i, values[i]);
  for (size_t i = 5; i < 7; ++i) mPutPortableValue(second, 16 * (i - 5), values[i]);
  EXPECT_EQ(first, Blanks(13) + "1.5" + Blanks(15) + "2" + Blanks(15) + "*" + Blanks(15) + "4" + Blanks(5) +
                       "1234567.891");
  EXPECT_EQ(second, Blanks(13) + "0.1" + " -1.23456789E+10" + Blanks(47) + ".");
  // A value that needs more than 16 columns with ten digits takes fewer.
  std::string line = mPortableBlankLine();
  mPutPortableValue(line, 0, -1.2345678912e-300);
  EXPECT_EQ(line.substr(0, 16), "-1.23456789E-300");
}

TEST(PortableWorksheetLines, ValuesAtTheTopOfTheDoubleRangeReadBack) {
  // 1.7976931348623157E308 to ten digits, rounded to the nearest, is
  // 1.797693135E+308, past the largest double: the digits are cut toward zero
  // instead. Negative, the sign leaves room for nine digits, and 1.79769313 is
  // already below. 1.79769313486E308 rounds up past the range at ten digits too.
  // 9.9999999999E307 rounds to 1E+308, which is inside.
  const struct {
    double value;
    const char* field;
  } cases[] = {
      {1.7976931348623157e308, "1.797693134E+308"},
      {-1.7976931348623157e308, "-1.79769313E+308"},
      {1.79769313486e308, "1.797693134E+308"},
      {9.9999999999e307, "          1E+308"},
  };
  for (const auto& c : cases) {
    std::string line = mPortableBlankLine();
    mPutPortableValue(line, 0, c.value);
    EXPECT_EQ(line.substr(0, 16), c.field) << c.value;
    double back = 0;
    ASSERT_TRUE(mReadPortableNumber(line, 0, 16, back)) << c.field;
    EXPECT_LE(std::fabs(back), 1.7976931348623157e308) << c.field;
  }
}

TEST(PortableWorksheetLines, FullPrecisionValueReadsBackExactly) {
  for (const double v : {0.1, 1.0 / 3.0, -2.718281828459045, 1e300, 123456789012345678.0, 1.7976931348623157e308,
                         -1.7976931348623157e308, kMissingValue}) {
    const std::string line = mPortableFullValueLine(v);
    ASSERT_EQ(line.size(), 80u);
    EXPECT_EQ(line.back(), '.');
    double back = 0;
    ASSERT_TRUE(mReadPortableNumber(line, 0, 32, back)) << line;
    EXPECT_EQ(back, v) << line;
  }
}

TEST(PortableWorksheetLines, ReadingFields) {
  const struct {
    const char* line;
    size_t start, width;
    bool ok;
    double value;
  } cases[] = {
      {"             1.5", 0, 16, true, 1.5},  {"  2.5E+02", 0, 9, true, 250},
      {"               *", 0, 16, true, kMissingValue}, {"  -7", 0, 4, true, -7},
      {"          ", 0, 10, false, 0},         {"   1.5x", 0, 7, false, 0},
      {"   inf", 0, 6, false, 0},              {"   nan", 0, 6, false, 0},
      {"abc", 10, 16, false, 0},               {"      12  3", 0, 11, false, 0},
      // Only the field's own columns are read.
      {"               99999", 16, 16, true, 9999},
  };
  for (const auto& c : cases) {
    double v = -1;
    EXPECT_EQ(mReadPortableNumber(c.line, c.start, c.width, v), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.line;
    }
  }
}

TEST(PortableWorksheetLines, TextValuesPerLine) {
  const struct {
    INT4 width, perLine;
  } cases[] = {{1, 40}, {5, 13}, {12, 6}, {39, 2}, {40, 1}, {79, 1}, {80, 1}};
  for (const auto& c : cases) EXPECT_EQ(mPortableTextsPerLine(c.width), c.perLine) << c.width;
}

}  // namespace portable_worksheet_lines_test
