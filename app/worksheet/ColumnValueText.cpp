// Numbers written in a column's fixed-decimal or exponential format (see
// ColumnDisplay.h). The digits are those of every number the program writes
// (kernels/RoundedDigits.h): rounded from the exact binary value, an exact tie
// away from zero, so that a cell shows the digits PRINT, WRITE and the output
// fields give it at the same number of decimals.
#include <algorithm>
#include <cmath>
#include <string>

#include "kernels/RoundedDigits.h"
#include "worksheet/ColumnDisplay.h"

namespace {

// Decimals beyond this add nothing a double can hold (its exact decimal expansion
// ends within 1074 places, and every digit past the 17th significant is noise).
constexpr INT4 kMostDecimals = 340;

// A value rounded as a digit string with the position of the decimal point, as the
// POSIX ecvt and fcvt conversions give it: value = 0.digits x 10^point.
struct Digits {
  std::string digits;
  INT4 point = 0;
  bool negative = false;
};

// The first `count` digits of a rounded value (zeros past its own digits), with the
// value's sign.
Digits Taken(double value, const RoundedDigits& rounded, INT4 count) {
  Digits result;
  result.negative = value < 0;
  result.point = rounded.point;
  result.digits.reserve(static_cast<size_t>(count));
  for (INT4 k = 0; k < count; ++k) result.digits.push_back(rounded.at(rounded.point - 1 - k));
  return result;
}

// fcvt: rounded to `decimals` places; no leading zeros, so a value that rounds to
// 0 gives an empty digit string.
Digits FixedDigits(double value, INT4 decimals) {
  RoundedDigits rounded;
  mRoundDigitsAt(value, -decimals, rounded);
  return Taken(value, rounded, rounded.count == 0 ? 0 : rounded.point + decimals);
}

// ecvt: rounded to `significant` digits (at least 1).
Digits SignificantDigits(double value, INT4 significant) {
  RoundedDigits rounded;
  mRoundDigitsSignificant(value, significant, rounded);
  return Taken(value, rounded, significant);
}

}  // namespace

std::string mFixedDecimalText(double value, INT4 decimals, char separator) {
  if (!std::isfinite(value)) return "*";
  const INT4 d = std::clamp<INT4>(decimals, 0, kMostDecimals);
  Digits x = FixedDigits(value, d);
  if (x.digits.empty()) {
    x.point = 0;
    if (value == 0) x.negative = false;
    if (d > 0) {
      x.point = 1;
      x.digits.assign(static_cast<size_t>(d + 1), '0');
    }
  }
  std::string text;
  if (x.negative) text.push_back('-');
  size_t next = 0;
  if (x.point < 1) {
    if (x.point == 0 && x.digits.empty()) {
      text.push_back('0');
    } else {
      text.push_back('0');
      text.push_back(separator);
      text.append(static_cast<size_t>(-x.point), '0');
    }
  } else {
    next = std::min(static_cast<size_t>(x.point), x.digits.size());
    text.append(x.digits, 0, next);
    if (d > 0) text.push_back(separator);
  }
  text.append(x.digits, next, std::string::npos);
  return text;
}

std::string mExponentialText(double value, INT4 decimals, char separator) {
  if (!std::isfinite(value)) return "*";
  const INT4 d = std::clamp<INT4>(decimals, 0, kMostDecimals);
  Digits x = SignificantDigits(value, d + 1);
  if (value == 0) {
    x.negative = false;
    x.digits.assign(static_cast<size_t>(d + 1), '0');
    x.point = 1;
  }
  std::string text;
  if (x.negative) text.push_back('-');
  text.push_back(x.digits.empty() ? '0' : x.digits[0]);
  if (d > 0) {
    text.push_back(separator);
    if (x.digits.size() > 1) text.append(x.digits, 1, static_cast<size_t>(d));
  }
  const INT4 exponent = x.point - 1;
  text.push_back('E');
  text.push_back(exponent < 0 ? '-' : '+');
  const std::string magnitude = std::to_string(std::abs(exponent));
  if (magnitude.size() < 2) text.push_back('0');
  text += magnitude;
  return text;
}
