// Numbers written into fields of characters (see NumberFields.h).
#include "kernels/NumberFields.h"

#include <algorithm>
#include <cmath>

#include "kernels/KernelReports.h"
#include "kernels/RoundedDigits.h"
#include "qvxbase.h"
#include "qvxconsts.h"

namespace {

// Rounding factors for 1 to 6 significant digits (single-precision constants):
// multiplying a magnitude by R[k] before taking its logarithm makes a value that
// rounds up to the next power of ten at k digits count the extra digit.
const double R[7] = {0.0, 1.05265f, 1.00504f, 1.00051f, 1.00006f, 1.000015f, 1.00001f};

void StreamCheck(const char* location) { mKernelReports().internalError("STREAM", location); }

// The missing value itself only, unlike the command kit's test (a layer above): a
// value above it is laid out as a number.
bool IsTheMissingValue(double x) { return x == kMissingValue; }

char DigitChar(INT4 digit) { return static_cast<char>('0' + digit); }

}  // namespace

void OUTDIGITS(const double& x, const INT4& s, INT4& B, INT4& A) {
  if (s < 1) StreamCheck("127400");
  if (IsTheMissingValue(x) || !std::isfinite(x)) {
    B = 1;
    A = 0;
    return;
  }
  if (x == 0) {
    B = 1;
    A = 9;
    return;
  }
  const double magnitude = std::fabs(x);
  INT4 k = std::max(s, 1);
  while (true) {
    k = std::min(k, 6);
    const double t = R[k] * magnitude;
    const double L = std::log10(t) + (t >= 1 ? 1 : 0);
    B = static_cast<INT4>(std::trunc(L));
    if (B - 1 > k && k < 6) {
      k = B - 1;
      continue;
    }
    break;
  }
  A = std::max(s - B, 0);
  B = std::max(B, 1);
}

INT4 FMTFIXED(const double& x, const INT4& w, const INT4& d, char* field) {
  if (w < 1 || d < 0) {
    // Going on with a negative d would write past the field.
    StreamCheck("146600");
    if (w >= 1) std::fill(field, field + w, ' ');
    return 1;
  }
  std::fill(field, field + w, ' ');
  if (IsTheMissingValue(x)) {
    field[w - 1] = '*';
    return 1;
  }
  if (!std::isfinite(x)) return 0;
  const INT4 neg = x < 0 ? 1 : 0;
  const INT4 p = d > 0 ? 1 : 0;
  const INT4 n = w - neg - d - p;  // integer positions
  if (n <= 0) return 0;
  // Far too large for the field: no digits needed (the margin of 2 covers the
  // inexact powers of ten beyond 10^22).
  if (std::fabs(x) >= 1e15 && std::fabs(x) >= 2 * std::pow(10.0, n)) return 0;
  // |x| + 0.5 x 10^-d, truncated at the last decimal: |x| rounded to d decimals,
  // half a unit going up. The digits come from the exact value, so the width of
  // the field decides only the blanks in front and whether the number fits.
  RoundedDigits y;
  mRoundDigitsAt(x, -d, y);
  const INT4 integerDigits = std::max(y.point, 1);  // "0" when below 1
  if (integerDigits > n) return 0;

  INT4 col = neg + n - integerDigits;  // leading positions stay blank
  if (neg) field[col - 1] = '-';
  for (INT4 power = integerDigits - 1; power >= 0; --power) field[col++] = y.at(power);
  if (d > 0) {
    field[col++] = mGetOutputDecimal();
    for (INT4 power = -1; power >= -d; --power) field[col++] = y.at(power);
  }
  return 1;
}

void FMTEXPON(const double& x, const INT4& w, const INT4& s, char* field) {
  if (w < 1) return;
  std::fill(field, field + w, ' ');
  if (IsTheMissingValue(x)) {
    field[w - 1] = '*';
    return;
  }
  const INT4 neg = x < 0 ? 1 : 0;
  INT4 m = w - neg - 5;  // the exponent takes 4 columns and the point 1
  if (m == 0) m = 1;     // one digit without a point
  const INT4 digits = std::min(s, m);
  const auto stars = [&]() { std::fill(field, field + w, '*'); };
  if (digits <= 0 || !std::isfinite(x)) return stars();
  const INT4 p = digits > 1 ? 1 : 0;

  const double magnitude = std::fabs(x);
  INT4 e = 0;
  RoundedDigits mantissa;  // no digits for 0
  if (x != 0) {
    const double t = R[std::min(digits, 6)] * magnitude;
    e = static_cast<INT4>(std::trunc(std::log10(t))) - (t < 1 ? 1 : 0);
    e = std::max(e, -99);
    if (e > 99) return stars();
    // |x| / 10^e + 0.5 x 10^(1 - s), truncated: |x| rounded at the place of the
    // last digit shown, from the exact value. Rounding that carries past the
    // exponent chosen above (which the rounding factors are there to foresee)
    // moves the exponent up, so the mantissa stays a single digit before the point.
    mRoundDigitsAt(x, e - (digits - 1), mantissa);
    if (mantissa.point - 1 > e) {
      e = mantissa.point - 1;
      if (e > 99) return stars();
    }
  }

  const INT4 c = w - p - digits - 3;  // column of the first digit
  if (neg) field[c - 2] = '-';
  INT4 col = c - 1;
  field[col++] = mantissa.at(e);
  if (p) field[col++] = mGetOutputDecimal();
  for (INT4 i = 1; i < digits; ++i) field[col++] = mantissa.at(e - i);
  const INT4 magnitudeOfE = std::abs(e);
  field[col++] = 'E';
  field[col++] = e < 0 ? '-' : '+';
  field[col++] = DigitChar(magnitudeOfE / 10);
  field[col++] = DigitChar(magnitudeOfE % 10);
}

void OUTNUMBER(const double& x, const INT4& w, const INT4& d, char* field) {
  if (!FMTFIXED(x, w, d, field)) FMTEXPON(x, w, w, field);
}
