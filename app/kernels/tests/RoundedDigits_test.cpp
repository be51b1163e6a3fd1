// The one digit routine: rounding at a power of ten and to significant digits,
// decided on the exact binary value, an exact tie away from zero.
//
// Every expected digit string was computed with Python's decimal module on the
// exact binary value of the double (Decimal(x) is exact), rounded with
// ROUND_HALF_UP, which moves a tie away from zero:
//   (Decimal(abs(x)) / Decimal(10) ** p).quantize(Decimal(1), rounding=ROUND_HALF_UP)
// a method independent of the conversion the routine uses. The comments give the
// exact binary values where a decimal literal hides them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "kernels/RoundedDigits.h"

namespace {

const double kBelow0625 = std::nextafter(0.0625, 0.0);  // 0.062499999999999993061...
const double kAbove0625 = std::nextafter(0.0625, 1.0);  // 0.062500000000000013877...

// The digits worth 10^(point - 1) down to 10^lowest.
std::string DigitsDownTo(const RoundedDigits& r, INT4 lowest) {
  std::string text;
  for (INT4 power = r.point - 1; power >= lowest; --power) text.push_back(r.at(power));
  return text;
}

TEST(RoundedDigitsTest, RoundingAtAPowerOfTen) {
  struct Case {
    double x;
    INT4 position;
    const char* digits;  // from the leading digit down to the position
    INT4 point;
  } cases[] = {
      // Exact ties move away from zero; the sign is the caller's.
      {0.5, 0, "1", 1},
      {1.5, 0, "2", 1},
      {2.5, 0, "3", 1},  // ties to even would give 2
      {-2.5, 0, "3", 1},
      {99.5, 0, "100", 3},  // the tie carries into a new digit
      {0.125, -2, "13", 0},
      {-0.375, -2, "38", 0},
      {0.0625, -3, "63", -1},
      {kBelow0625, -3, "62", -1},  // just below the tie
      {kAbove0625, -3, "63", -1},  // just above it
      {2785850.5, 0, "2785851", 7},
      {123456789012.5, 0, "123456789013", 12},
      {0.0078125, -6, "7813", -2},  // 1/128: a tie at the sixth decimal
      // Decimal literals that are not ties: the double decides.
      {0.8645, -3, "865", 0},    // 0.86450000000000004618...
      {1.0005, -3, "1000", 1},   // 1.00049999999999994493...
      {2.4995, -3, "2499", 1},   // 2.49949999999999983302...
      {9.995, -2, "999", 1},     // 9.99499999999999921840...
      {0.1234565, -6, "123456", 0},  // 0.12345649999999999679...
      {0.0005, -3, "1", -2},     // 0.00050000000000000001040...
      {0.0015, -3, "2", -2},     // 0.00150000000000000003122...
      // Many decimals: the exact expansion of the double.
      {1.0 / 3.0, -20, "33333333333333331483", 0},
      {5e-324, -329, "494066", -323},  // the smallest subnormal, 4.9406564584...e-324
      // Positions above the units.
      {2785850.5, 1, "278585", 7},  // tens
      {2785850.5, 2, "27859", 7},   // hundreds
      {25.0, 1, "3", 2},            // a tie at the tens: 30
      {35.0, 1, "4", 2},
      {2500000.0, 6, "3", 7},
      {949.0, 2, "9", 3},
      {950.0, 2, "10", 4},  // rounds up into a new digit: 1000
      {7.0, 1, "1", 2},     // 10
      {1e23, 5, "999999999999999916", 23},  // the double is 99999999999999991611392
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " at 10^" << c.position);
    RoundedDigits r;
    mRoundDigitsAt(c.x, c.position, r);
    EXPECT_EQ(r.point, c.point);
    ASSERT_GT(r.count, 0);
    EXPECT_NE(r.digits[0], '0');  // no leading zeros
    EXPECT_EQ(DigitsDownTo(r, c.position), c.digits);
  }
}

TEST(RoundedDigitsTest, ValuesThatRoundToNothingHaveNoDigits) {
  struct Case {
    double x;
    INT4 position;
  } cases[] = {
      {5e-7, -6},    // 4.99999999999999977374e-7: just below half a millionth
      {0.0004, -3},
      {-0.0625, 0},
      {4.9, 1},
      {0.0, -2},
      {-0.0, 0},
      {std::numeric_limits<double>::infinity(), 0},
      {std::numeric_limits<double>::quiet_NaN(), -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " at 10^" << c.position);
    RoundedDigits r;
    r.count = 99;
    mRoundDigitsAt(c.x, c.position, r);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.point, 0);
    EXPECT_EQ(r.at(0), '0');
  }
}

TEST(RoundedDigitsTest, PlacesPastTheExpansionAreZeros) {
  // 0.1 to 1200 decimals: the double's exact expansion (55 decimals) and then zeros,
  // however far the position lies below the last place that can change.
  RoundedDigits r;
  mRoundDigitsAt(0.1, -1200, r);
  EXPECT_EQ(r.point, 0);
  EXPECT_EQ(DigitsDownTo(r, -55), "1000000000000000055511151231257827021181583404541015625");
  EXPECT_EQ(DigitsDownTo(r, -1200).find_first_not_of('0', 55), std::string::npos);
}

TEST(RoundedDigitsTest, SignificantDigits) {
  struct Case {
    double x;
    INT4 significant;
    const char* digits;
    INT4 point;
  } cases[] = {
      {2.5, 1, "3", 1},
      {-2.5, 1, "3", 1},
      {1.5, 1, "2", 1},
      {0.125, 2, "13", 0},
      {0.0625, 1, "6", -1},  // not a tie at one digit: 0.06|25
      {9.5, 1, "1", 2},      // a tie that carries: 1E+01
      {9.96, 2, "10", 2},    // no tie, carries too
      {9.95, 2, "99", 1},    // 9.94999999999999928946...
      {35.0, 1, "4", 2},
      {2500000.0, 1, "3", 7},  // a tie at the millions
      {123456789012.5, 12, "123456789013", 12},
      {123456789012.5, 6, "123457", 12},
      {0.8645, 3, "865", 0},
      {1.0005, 4, "1000", 1},
      {1.0 / 3.0, 20, "33333333333333331483", 0},
      {1e23, 1, "1", 24},
      {1e23, 17, "99999999999999992", 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " to " << c.significant);
    RoundedDigits r;
    mRoundDigitsSignificant(c.x, c.significant, r);
    EXPECT_EQ(r.count, c.significant);
    EXPECT_EQ(r.point, c.point);
    EXPECT_EQ(DigitsDownTo(r, r.point - c.significant), c.digits);
  }
  RoundedDigits zero;
  mRoundDigitsSignificant(0.0, 3, zero);
  EXPECT_EQ(zero.count, 0);
}

}  // namespace
