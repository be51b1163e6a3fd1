// The decimal digits of a rounded number: the one routine behind every number the
// program writes as text (the fixed-point and exponent fields of the output line,
// the fixed-decimal and exponential texts of a column's display format, the cells
// handed to other programs), so that one value gives one text for a given rounding
// whichever command writes it and whatever the width of its field.
//
// Rounding is decided on the exact binary value of the double, and a value that
// lies exactly halfway between its two neighbours moves away from zero: 2.5 to no
// decimals gives 3, 0.125 to two decimals gives 0.13. A value that only looks like
// a tie is not one: the double nearest 0.8645 is 0.86450000000000004619..., which is
// 0.865 at three decimals, while the double nearest 1.0005 is 1.000499999999999945...,
// which is 1.000.
#pragma once
#include "qvxtypes.h"

// Decimal places beyond this change nothing: the exact decimal expansion of a double
// ends within 1074 places.
constexpr INT4 kRoundedMostDecimals = 1100;
// Significant digits beyond this change nothing either (a double's exact expansion
// has at most 767 of them).
constexpr INT4 kRoundedMostSignificant = 800;

// |x| rounded, as decimal digits with the position of the decimal point, the form of
// the POSIX ecvt and fcvt conversions: value = 0.d1 d2 d3 ... x 10^point. The
// digits have no leading zeros; every digit past the first `count` is 0, and a value
// that rounds to 0 has no digits at all (count 0, point 0).
struct RoundedDigits {
  char digits[kRoundedMostDecimals + 400];
  INT4 count = 0;
  INT4 point = 0;

  // The digit worth 10^power, '0' for every place outside the digits.
  char at(INT4 power) const {
    const INT4 k = point - 1 - power;
    return k >= 0 && k < count ? digits[k] : '0';
  }
};

// |x| rounded to a whole multiple of 10^position (position -2: two decimals,
// position 3: thousands). Positions below -kRoundedMostDecimals round as that one.
// A value that is not finite gives no digits.
void mRoundDigitsAt(double x, INT4 position, RoundedDigits& out);

// |x| rounded to `significant` digits (at least 1, at most kRoundedMostSignificant
// are made): count = significant and the leading digit is not 0, unless x is 0 or
// not finite, which give no digits.
void mRoundDigitsSignificant(double x, INT4 significant, RoundedDigits& out);
