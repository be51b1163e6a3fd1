// Numbers written in a column's fixed-decimal or exponential format (see
// ColumnDisplay.h). The digits come from std::to_chars, which rounds the exact
// binary value correctly and writes the exponent with as many digits as it has.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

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

// fcvt: rounded to `decimals` places; no leading zeros, so a value that rounds to
// 0 gives an empty digit string.
Digits FixedDigits(double value, INT4 decimals) {
  Digits result;
  std::string text(static_cast<size_t>(330 + decimals), '\0');
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  text.resize(static_cast<size_t>(end.ptr - text.data()));
  size_t i = 0;
  if (!text.empty() && text[0] == '-') {
    result.negative = true;
    i = 1;
  }
  const size_t dot = text.find('.');
  for (; i < text.size(); ++i) {
    if (i == dot) continue;
    result.digits.push_back(text[i]);
    if (dot == std::string::npos || i < dot) ++result.point;
  }
  const size_t leading = std::min(result.digits.find_first_not_of('0'), result.digits.size());
  result.digits.erase(0, leading);
  result.point -= static_cast<INT4>(leading);
  return result;
}

// ecvt: rounded to `significant` digits (at least 1).
Digits SignificantDigits(double value, INT4 significant) {
  Digits result;
  // Zero-filled: to_chars writes no terminator, and strtol below reads the exponent
  // up to one.
  char text[400] = {};
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, significant - 1);
  const char* p = text;
  if (*p == '-') {
    result.negative = true;
    ++p;
  }
  for (; p < end.ptr && *p != 'e'; ++p)
    if (*p != '.') result.digits.push_back(*p);
  const INT4 exponent = p < end.ptr ? static_cast<INT4>(std::strtol(p + 1, nullptr, 10)) : 0;
  result.point = exponent + 1;
  return result;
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
