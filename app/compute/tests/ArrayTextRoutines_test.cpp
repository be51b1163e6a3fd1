// Ranges, whole-number tests and text helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"

namespace array_text_routines_test {

using worktest::kMissing;

class ArrayRoutinesTest : public worktest::WorkAreaTest {};

// -------------------------------------------------------------------- ranges

TEST_F(ArrayRoutinesTest, RangeLeavesOutMissingValues) {
  struct Case {
    std::vector<double> x;
    double min, max;
  } cases[] = {
      {{kMissing, 3, -2}, -2, 3},
      {{kMissing}, 0, 0},
      {{}, 0, 0},
      {{5}, 5, 5},
      {{2E+30, 1}, 1, 2E+30},  // above the missing value: an ordinary value to XMINMX
  };
  for (const Case& c : cases) {
    double lo = -99, hi = -99;
    XMINMX(c.x.data(), static_cast<INT4>(c.x.size()), lo, hi);
    EXPECT_EQ(lo, c.min);
    EXPECT_EQ(hi, c.max);
  }
}

TEST_F(ArrayRoutinesTest, SubsetRangeLeavesOutUnselectedRowsAndValuesAboveMissing) {
  const std::vector<double> x = {7, -4, 2E+30, 1};
  double lo = 0, hi = 0;
  XMINMS(x.data(), 4, lo, hi);  // no mask: every row selected
  EXPECT_EQ(lo, -4);
  EXPECT_EQ(hi, 7);
  Mask(2, 0x1u);  // row 2 left out; rows 3 and 4 lie past the mask
  XMINMS(x.data(), 4, lo, hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 7);
}

TEST_F(ArrayRoutinesTest, ColumnRange) {
  MakeColumn(3, {4, kMissing, -1, 9});
  double lo = 0, hi = 0;
  CMINMX(3, lo, hi, Work());
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, 9);
  Mask(4, 0x3u);  // rows 1 and 2
  CMINMS(3, lo, hi, Work());
  EXPECT_EQ(lo, 4);
  EXPECT_EQ(hi, 4);
  CMINMX(8, lo, hi, Work());  // an empty column
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);
}

// ------------------------------------------------------------- whole numbers

TEST_F(ArrayRoutinesTest, WholeNumberTestWithItsSinglePrecisionTolerance) {
  // tol = (m + 0.02f) 1E-12 + 1E-9f. With m = 0 it is 0.019999999552965164E-12 +
  // 9.999999717180685E-10 = 1.00001997171802E-9 (by hand); with the decimal
  // constants it would be 1.00002E-9.
  struct Case {
    std::vector<double> x;
    double a, b;
    INT4 result;
  } cases[] = {
      {{1, 2.0000000001, 3}, 1, 3, 1},
      {{1, 2.001, 3}, 1, 3, 0},
      {{1, 2, 3}, 1, 10001, 0},       // the range alone decides
      {{-1, 2, 3}, -10000.6, 3, 0},
      {{1, kMissing, 2}, 1, 2, 1},  // the missing value is not looked at
      {{1.0000199E-9}, 0, 0, 1},
      {{1.00001998E-9}, 0, 0, 0},  // inside the decimal tolerance, outside the single-precision one
      {{}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    INT4 result = -1;
    NDECML(result, static_cast<INT4>(c.x.size()), c.x.data(), c.a, c.b);
    EXPECT_EQ(result, c.result) << c.x.size() << " values, first " << (c.x.empty() ? 0 : c.x[0]);
  }
}

TEST_F(ArrayRoutinesTest, SubsetWholeNumberTestSkipsUnselectedRows) {
  const std::vector<double> x = {1, 2.5, 3};
  INT4 result = -1;
  NDECMS(result, 3, x.data(), 1, 3);
  EXPECT_EQ(result, 0);
  Mask(3, 0x5u);  // rows 1 and 3
  NDECMS(result, 3, x.data(), 1, 3);
  EXPECT_EQ(result, 1);
}

TEST_F(ArrayRoutinesTest, IsIntegerUsesTheSinglePrecisionHundredth) {
  // 0.01f is 0.009999999776482582: 3.0099999999 lies 0.0099999999 from 3, outside it
  // (inside a decimal 0.01).
  struct Case {
    std::vector<double> x;
    INT4 result;
  } cases[] = {
      {{0.995, 2}, 1},
      {{kMissing}, 0},
      {{}, 0},
      {{3.0099999999}, 0},
      {{3.0099999}, 1},
      {{-1.996, kMissing, 4}, 1},
      {{1E+20, 2}, 1},  // too large to hold a fraction, and no overflow in the rounding
      {{0.5}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ISINTG(c.x.data(), static_cast<INT4>(c.x.size())), c.result);
}

// --------------------------------------------------------------------- texts

TEST_F(ArrayRoutinesTest, TrimmedLengthAndJoin) {
  char ab[] = "ab  ";
  char blank[] = "   ";
  EXPECT_EQ(LENTRM(FSTRING{ab, 4}, 4), 2);
  EXPECT_EQ(LENTRM(FSTRING{blank, 3}, 3), 0);

  char cd[] = "cd";
  char out[] = "XXXXXXXXXX";
  CATTRM(FSTRING{ab, 4}, 4, FSTRING{cd, 2}, 2, FSTRING{out, 10}, 10);
  EXPECT_STREQ(out, "abcdXXXXXX");

  // A field shorter than the join is filled and not overrun.
  char small[] = "XXXXX";
  CATTRM(FSTRING{ab, 4}, 4, FSTRING{cd, 2}, 2, FSTRING{small, 3}, 3);
  EXPECT_STREQ(small, "abcXX");
  char tiny[] = "XX";
  CATTRM(FSTRING{ab, 4}, 4, FSTRING{cd, 2}, 2, FSTRING{tiny, 1}, 1);
  EXPECT_STREQ(tiny, "aX");
}

TEST_F(ArrayRoutinesTest, CaseBlindComparison) {
  struct Case {
    const char* a;
    const char* b;
    INT4 n, result;
  } cases[] = {
      {"abc", "ABC", 3, 0}, {"abc", "ABD", 3, -1}, {"b", "A", 1, 1},
      {"abc", "xyz", 0, 0}, {"ab", "AB ", 3, 0},  // past the shorter field: blanks
      {"a{", "A[", 2, 1},  // only letters change: "{" stays above "["
  };
  for (const Case& c : cases) {
    std::string a = c.a, b = c.b;
    EXPECT_EQ(CMPUPC(FSTRING{a.data(), static_cast<INT4>(a.size())}, static_cast<INT4>(a.size()),
                     FSTRING{b.data(), static_cast<INT4>(b.size())}, static_cast<INT4>(b.size()), c.n),
              c.result)
        << c.a << " " << c.b;
  }
}

TEST_F(ArrayRoutinesTest, TextRowHasContent) {
  MakeTextColumn(1, {"", "  x", "\tz", "        y", "\xE9"}, 9);  // width 9: two words a row
  const INT4 start = mGetRCAddress(VT_COL, 1);
  const INT4 expected[] = {0, 1, -1, 1, 1};  // the accented letter lies above the blank
  for (INT4 row = 1; row <= 5; ++row) {
    INT4 result = 99;
    TXTROWV(start, row, 9, result, Work());
    EXPECT_EQ(result, expected[row - 1]) << "row " << row;
  }
}

}  // namespace array_text_routines_test
