// Small numeric steps that the character graphs share: rounding to print positions,
// tick remainders and the digits a scale value is shown with.
#pragma once
#include <cmath>

#include "kernels/NumberFields.h"
#include "qvxtypes.h"

// Nearest whole number, halves away from zero.
inline INT4 mCharNearest(double x) { return static_cast<INT4>(std::round(x)); }

// The remainder of i divided by m taken in 0..m-1, so that negative scale indexes
// fall on the same ticks and marks as positive ones.
inline INT4 mCharRemainder(INT4 i, INT4 m) { return ((i % m) + m) % m; }

// The decimals, and the digits before the point, that show x with the significant
// digits.
inline INT4 mCharDecimals(double x, INT4 digits) {
  INT4 before = 1, after = 0;
  OUTDIGITS(x, digits, before, after);
  return after;
}
inline INT4 mCharIntegerDigits(double x, INT4 digits) {
  INT4 before = 1, after = 0;
  OUTDIGITS(x, digits, before, after);
  return before;
}
