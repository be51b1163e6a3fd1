// The decimal digits of a rounded number (see RoundedDigits.h).
//
// std::to_chars writes a double correctly rounded from its exact binary value, at a
// given number of decimals or significant digits; only an exact tie is left to its
// own rule. Ties are rare and easy to recognise exactly, and at a tie the value's
// exact expansion ends one place after the rounding place, with a 5: the value is
// then written with that one place more, which is exact, the 5 is dropped and one
// is added in the last place, whatever rule the conversion has for ties.
#include "kernels/RoundedDigits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Room for any text to_chars writes here: 309 integer digits, the point and the
// decimals, or a sign, the digits and an exponent.
constexpr size_t kTextRoom = sizeof(RoundedDigits::digits) + 32;

// True when a (> 0, finite) lies exactly halfway between two whole multiples of
// 10^position, that is when 2a / 10^position is an odd integer. With a = m x 2^q, m
// odd, that is m x 2^(q + 1 - position) / 5^position: for position <= 0 it asks
// q + 1 = position (5^-position x m is odd); above 0 it also asks that 5^position
// divide m.
bool IsTie(double a, INT4 position) {
  int e = 0;
  const double f = std::frexp(a, &e);  // a = f x 2^e, 0.5 <= f < 1
  uint64_t m = static_cast<uint64_t>(std::ldexp(f, 53));
  INT4 q = e - 53;
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  q += zeros;
  if (q + 1 != position) return false;
  if (position <= 0) return true;
  uint64_t five = 1;
  for (INT4 i = 0; i < position; ++i) {
    if (five > m) return false;  // 5^position > m: no multiple
    five *= 5;
  }
  return m % five == 0;
}

// Takes the digits of a to_chars text (digits with at most one point; no sign, no
// exponent) into out: the leading zeros dropped, point = the digits before the text's
// point less those dropped.
void TakeDigits(const char* text, const char* end, RoundedDigits& out) {
  const char* dot = std::find(text, end, '.');
  INT4 before = static_cast<INT4>(dot - text);
  INT4 count = 0;
  bool leading = true;
  for (const char* p = text; p < end; ++p) {
    if (p == dot) continue;
    if (leading && *p == '0') {  // before or after the point: one place fewer
      --before;
      continue;
    }
    leading = false;
    out.digits[count++] = *p;
  }
  out.count = count;
  out.point = count == 0 ? 0 : before;
}

// Adds one unit worth 10^power to digits whose last one is worth that much (with no
// digits, the sum is that unit alone). A carry out of the first digit makes the
// number one digit longer (999 -> 1000).
void AddOneAt(RoundedDigits& out, INT4 power) {
  if (out.count == 0) {
    out.digits[0] = '1';
    out.count = 1;
    out.point = power + 1;
    return;
  }
  INT4 k = out.count - 1;
  while (k >= 0 && out.digits[k] == '9') out.digits[k--] = '0';
  if (k >= 0) {
    ++out.digits[k];
    return;
  }
  std::memmove(out.digits + 1, out.digits, static_cast<size_t>(out.count));
  out.digits[0] = '1';
  ++out.count;
  ++out.point;
}

// |x| rounded at 10^position for position > 0. The integer part of a double is a
// double, written exactly with no decimals; the rounding then only looks at the
// first digit dropped: the rest are below half a unit when it is 4 or less, and at
// least half a unit when it is 5 or more (a fraction below 1 cannot tip a whole
// number of units over half a unit).
void RoundWholeAt(double a, INT4 position, RoundedDigits& out) {
  char text[kTextRoom];
  const auto end = std::to_chars(text, text + sizeof text, std::floor(a), std::chars_format::fixed, 0).ptr;
  const INT4 length = static_cast<INT4>(end - text);
  const INT4 kept = length - position;  // digits of the whole multiple
  out.count = 0;
  out.point = 0;
  if (kept < 0) return;  // below a tenth of the unit: rounds to 0
  const bool up = kept < length && text[kept] >= '5';
  TakeDigits(text, text + kept, out);  // point = count: the whole multiple itself
  if (up) AddOneAt(out, 0);
  if (out.count > 0) out.point += position;
}

}  // namespace

void mRoundDigitsAt(double x, INT4 position, RoundedDigits& out) {
  out.count = 0;
  out.point = 0;
  const double a = std::fabs(x);
  if (!std::isfinite(a) || a == 0) return;
  if (position > 0) return RoundWholeAt(a, position, out);
  const INT4 decimals = std::min(-position, kRoundedMostDecimals);
  const bool tie = IsTie(a, -decimals);
  char text[kTextRoom];
  const auto end = std::to_chars(text, text + sizeof text, a, std::chars_format::fixed, decimals + (tie ? 1 : 0)).ptr;
  TakeDigits(text, end, out);
  if (tie) {
    --out.count;  // the 5 past the rounding place
    AddOneAt(out, -decimals);
  }
}

void mRoundDigitsSignificant(double x, INT4 significant, RoundedDigits& out) {
  out.count = 0;
  out.point = 0;
  const double a = std::fabs(x);
  if (!std::isfinite(a) || a == 0) return;
  const INT4 s = std::clamp(significant, 1, kRoundedMostSignificant);
  char text[kTextRoom];
  // Written as d.ddd...e+NN with `digits` digits; the exponent is that of the
  // leading digit.
  auto convert = [&](INT4 digits) {
    const auto end = std::to_chars(text, text + sizeof text, a, std::chars_format::scientific, digits - 1).ptr;
    const char* e = std::find(text, end, 'e');
    TakeDigits(text, e, out);
    INT4 power = 0;
    for (const char* p = e + 2; p < end; ++p) power = power * 10 + (*p - '0');
    out.point = (e[1] == '-' ? -power : power) + 1;
  };
  convert(s);
  // A tie is recognised at the place of the last digit. When the conversion carried
  // into a new leading digit (9.96 -> 1.0e+01), the test at the new last place
  // cannot succeed (the value lies within half a unit of the power of ten), and a
  // tie at the old place has already gone up.
  if (IsTie(a, out.point - s)) {
    convert(s + 1);
    --out.count;
    AddOneAt(out, out.point - s);
    out.count = s;  // a carry leaves a trailing 0 past the digits asked for
  }
}
