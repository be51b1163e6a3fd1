// Number formatting for the output line (see NumberFormat.h).
#include "interp/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "qvxconsts.h"
#include "compute/CharacterServices.h"
#include "compute/ColumnPrintFormat.h"
#include "compute/WorkArea.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"

namespace {

// Rounding factors for 1 to 6 significant digits (single-precision constants):
// multiplying a magnitude by R[k] before taking its logarithm makes a value that
// rounds up to the next power of ten at k digits count the extra digit.
const double R[7] = {0.0, 1.05265f, 1.00504f, 1.00051f, 1.00006f, 1.000015f, 1.00001f};

void StreamCheck(const char* location) {
  char module[] = "STREAM  ";
  char where[7] = "      ";
  for (int i = 0; i < 6 && location[i] != '\0'; ++i) where[i] = location[i];
  OUTASSERT(FSTRING{module, 8}, 8, FSTRING{where, 6}, 6);
}

bool IsMissing(double x) { return x == GETMISS(); }

// The digit of z (truncated), kept within 0 to 9.
INT4 Digit(double z) { return static_cast<INT4>(std::clamp(std::trunc(z), 0.0, 9.0)); }

char DigitChar(INT4 digit) { return static_cast<char>('0' + digit); }

// Puts a field of w columns made by `format` at Column.
template <typename Format>
void PutField(INT4 w, Format format) {
  std::string field(static_cast<size_t>(std::max(w, 0)), ' ');
  format(field.data());
  OUTTEXT(w, field.data());
}

}  // namespace

void OUTDIGITS(const double& x, const INT4& s, INT4& B, INT4& A) {
  if (s < 1) StreamCheck("127400");
  if (IsMissing(x) || !std::isfinite(x)) {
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
  if (IsMissing(x)) {
    field[w - 1] = '*';
    return 1;
  }
  if (!std::isfinite(x)) return 0;
  const INT4 neg = x < 0 ? 1 : 0;
  const INT4 p = d > 0 ? 1 : 0;
  const INT4 n = w - neg - d - p;  // integer positions
  if (n <= 0) return 0;
  const double y = std::fabs(x) + 0.5 * std::pow(10.0, -d);
  double z = y / std::pow(10.0, n - 1);
  if (z > 11 || std::trunc(z) > 9) return 0;

  INT4 digit = Digit(z);
  INT4 col = neg + 1;
  INT4 position = 1;
  while (digit == 0 && position < n) {  // leading zeros stay blank
    z *= 10;
    digit = Digit(z);
    ++position;
    ++col;
  }
  if (neg) field[col - 2] = '-';
  field[col - 1] = DigitChar(digit);
  auto next = [&]() {
    z = (z - digit) * 10;
    digit = Digit(z);
    field[col++] = DigitChar(digit);
  };
  for (; position < n; ++position) next();
  if (d > 0) {
    field[col++] = static_cast<char>(mFGetOutputDecimal());
    for (INT4 i = 0; i < d; ++i) next();
  }
  return 1;
}

void FMTEXPON(const double& x, const INT4& w, const INT4& s, char* field) {
  if (w < 1) return;
  std::fill(field, field + w, ' ');
  if (IsMissing(x)) {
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
  double mantissa = 0;
  if (x != 0) {
    const double t = R[std::min(digits, 6)] * magnitude;
    e = static_cast<INT4>(std::trunc(std::log10(t))) - (t < 1 ? 1 : 0);
    e = std::max(e, -99);
    if (e > 99) return stars();
    mantissa = magnitude / std::pow(10.0, e) + 0.5 * std::pow(10.0, 1 - digits);
  }

  const INT4 c = w - p - digits - 3;  // column of the first digit
  if (neg) field[c - 2] = '-';
  INT4 digit = static_cast<INT4>(std::clamp(std::trunc(mantissa), 0.0, 9.0));
  INT4 col = c - 1;
  field[col++] = DigitChar(digit);
  if (p) field[col++] = static_cast<char>(mFGetOutputDecimal());
  for (INT4 i = 1; i < digits; ++i) {
    mantissa = (mantissa - digit) * 10;
    digit = Digit(mantissa);
    field[col++] = DigitChar(digit);
  }
  const INT4 magnitudeOfE = std::abs(e);
  field[col++] = 'E';
  field[col++] = e < 0 ? '-' : '+';
  field[col++] = DigitChar(magnitudeOfE / 10);
  field[col++] = DigitChar(magnitudeOfE % 10);
}

void OUTNUMBER(const double& x, const INT4& w, const INT4& d, char* field) {
  if (!FMTFIXED(x, w, d, field)) FMTEXPON(x, w, w, field);
}

void OUTREAL(const double& x, const INT4& w, const INT4& d) {
  INT4 width = w;
  if (w == 0) {
    INT4 B1 = 1, B2 = 1, A = 0;
    OUTDIGITS(x, 6, B1, A);
    OUTDIGITS(x, B1 + d, B2, A);  // sees a digit added by rounding at d decimals
    width = std::min(B2 + d + (x < 0 ? 1 : 0) + (d > 0 ? 1 : 0), 12);
  }
  PutField(width, [&](char* field) { OUTNUMBER(x, width, d, field); });
}

void OUTFIXED(const double& x, const INT4& w, const INT4& k) {
  const INT4 S = k > 0 ? k : std::min(w, 7);
  INT4 D = 0;
  if (x != 0) {
    INT4 B = 1;
    OUTDIGITS(x, S, B, D);
  }
  D = std::min(D, 9);
  if (w > 0) D = std::min(D, x >= 0 ? w - 2 : w - 3);
  D = std::max(D, 0);
  OUTREAL(x, w, D);
}

void OUTVALUE(const double& x, const INT4& w, const INT4& k) {
  const double n = x < 0 ? std::trunc(x - 0.5) : std::trunc(x + 0.5);
  // Only a whole number that an integer can hold takes the integer form; larger
  // values (the missing value among them) go to the fixed form, which handles them.
  constexpr double kLargestInteger = 2147483647.0;
  if (std::fabs(x - n) <= (1 + x) * 1e-12 && std::fabs(n) <= kLargestInteger)
    OUTINT(static_cast<INT4>(n), w);
  else
    OUTFIXED(x, w, k);
}

void OUTINT(const INT4& n, const INT4& w) {
  // The added tenth keeps the rounding of the fixed field from ever lowering a
  // whole number, for negative numbers too (-5 becomes -4.9, shown as -5).
  const double tenth = 0.1f;
  OUTREAL(n + tenth, w, 0);
}

void OUTGNUM(const double& x, const INT4& w, const INT4& k) {
  const INT4 S = k > 0 ? k : std::min(w, 7);
  PutField(w, [&](char* field) { FMTEXPON(x, w, S, field); });
}

void OUTSIGDIG(const double& x, const INT4& w, const INT4& k) {
  INT4 B = 1, D = 0, E = 0;
  if (x != 0) {
    const double magnitude = std::fabs(x);
    const INT4 one = 1;
    VALFMT(&x, one, one, E, magnitude);
    OUTDIGITS(magnitude, k, B, D);
  }
  D = std::max(std::min({-E, D, 9}), 0);
  INT4 W = B + D + (D > 0 ? 1 : 0) + (x < 0 ? 1 : 0);
  if (w > 0) W = std::min(W, w);
  OUTREAL(x, W, D);
}

void VALSFMT(const INT4& start, const INT4& n, const double& big, const INT4& sig, const INT4& maxDec,
             const INT4& maxW, INT4& W, INT4& D) {
  VALSFMT(n > 0 ? mWorkArea().Words(start) : nullptr, n, big, sig, maxDec, maxW, W, D);
}

void VALSFMT(const double* values, const INT4& n, const double& big, const INT4& sig, const INT4& maxDec,
             const INT4& maxW, INT4& W, INT4& D) {
  INT4 neg = 0;
  for (INT4 i = 0; i < n; ++i)
    if (values[i] < 0) neg = 1;
  INT4 E = 0;
  VALFMT(values, n, n, E, big);
  INT4 B = 1, D0 = 0;
  if (big != 0) OUTDIGITS(big, sig, B, D0);
  D = std::max(std::min({-E, D0, maxDec}), 0);
  W = std::min(B + D + neg + (D > 0 ? 1 : 0), maxW);
}
