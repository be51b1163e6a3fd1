// Column print formats and cell formatting (see ColumnPrintFormat.h).
#include "compute/ColumnPrintFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "compute/ArrayTextRoutines.h"
#include "worksheet/FormatAccess.h"
#include "qvxconsts.h"
#include "compute/UtilityCheck.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "compute/WorkText.h"
#include "kernels/NumberFields.h"
#include "worksheet/DateTime.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kDateTimeFormatType = 3;
constexpr INT4 kSignificantDigits = 6;
constexpr INT4 kMaxDecimals = 5;
constexpr INT4 kMaxWidth = 12;
constexpr INT4 kDateScratch = 40;

// The sign of word 0 marks a date/time column, so the column number is its absolute value.
INT4 Column(const INT4* format) { return std::abs(format[0]); }
bool IsDateTime(const INT4* format) { return format[0] < 0; }
// Word 0 is tested first because word 2 of a date/time column is part of its packed format and may
// be negative as well.
bool IsText(const INT4* format) { return format[0] >= 0 && format[2] < 0; }

// Start position (from 1) of a field of f characters aligned in w; any other align
// is the internal check at `location`, then aligned right.
INT4 FieldStart(INT4 w, INT4 f, INT4 align, const char* location) {
  if (f >= w || align == kAlignLeft) return 1;
  // With w = 9 and f = 4 the field starts at 3: two blanks go before it and the odd one ends up on
  // the right. Aligned right it would start at 6.
  if (align == kAlignCentre) return (w - f) / 2 + 1;
  if (align != kAlignRight) UtilityInternalError(location);
  return w - f + 1;
}

// The date/time format of the print format made the program-wide one.
void UseDateFormat(const INT4* format) {
  // The three words come from where COLFMT put them, 2, 5 and 6. The program-wide format stays
  // changed afterwards, so the cell writers call this before each PutDate.
  TimeFormatRecord record{};
  record.words[0] = static_cast<UINT4>(format[2]);
  record.words[1] = static_cast<UINT4>(format[5]);
  record.words[2] = static_cast<UINT4>(format[6]);
  mTimeFmtUnpackDefault(&record);
}

// x printed with the program-wide date/time format into text(start .. start + n - 1).
INT4 PutDate(double x, char* text, INT4 n) {
  const INT4 flag = 0;
  INT4 count = 0;
  mTimeFormatToFString(&x, &flag, FSTRING{text, n}, &count);
  return count;
}

void Blank(char* text, INT4 w) {
  if (w > 0) std::fill(text, text + w, ' ');
}

// Mode 1: the printed characters (up to the last non-blank one) aligned by their own
// length within the w characters.
void RealignPrinted(char* text, INT4 w, INT4 align) {
  INT4 L = w;
  while (L > 0 && text[L - 1] == ' ') --L;
  // An all-blank field counts as one character, which keeps the start position within w.
  if (L == 0) L = 1;
  INT4 s = 1;
  if (align == kAlignCentre) s = (w - L) / 2 + 1;
  else if (align == kAlignRight) s = w - L + 1;
  // The characters are copied out first, since blanking the field wipes them and the old and new
  // places can overlap.
  const std::string printed(text, static_cast<size_t>(L));
  Blank(text, w);
  std::copy(printed.begin(), printed.end(), text + (s - 1));
}

}  // namespace

INT4 ISNEAR(const double& a, const double& b, const double& reltol, const double& abstol) {
  const double d = std::fabs(a - b);
  return d <= std::fabs(a) * reltol || d <= abstol ? 1 : 0;
}

// Tries ever lower powers of ten until each value is a multiple of 10^p within the tolerance. One
// pass is enough because p only falls, and a multiple of a higher power is also one of a lower
// power. For the single value 12.5, p starts at 2, and 100, 10 and 1 fail before 0.1 fits, so p =
// -1.
void VALFMT(const double* values, const INT4& /*unused*/, const INT4& n, INT4& p, const double& xmax) {
  const double eps = GETEPS();
  const double tol = xmax * eps * 0.05;
  p = 0;
  // Written as a negation so that a NaN is turned away too; log10 below needs a positive, finite
  // xmax.
  if (!(xmax > 0) || n <= 0 || !std::isfinite(xmax)) return;
  const INT4 p0 = static_cast<INT4>(std::trunc(std::log10(xmax) + 1));
  p = p0;
  double s = std::pow(10.0, p);
  for (INT4 i = 0; i < n; ++i) {
    if (values[i] == kMissingValue) continue;
    const double a = std::fabs(values[i]);
    while (true) {
      const double y = s * std::floor(a / s + 0.5);
      if (ISNEAR(a, y, eps, tol)) break;
      --p;
      s = std::pow(10.0, p);
      // A value such as 1/3 fits no power, so the search ends 9 positions below the start. The
      // test of s prevents a division by a power that has underflowed to 0.
      if (p <= p0 - 9 || !(s > 0)) return;
    }
  }
}

void COLFMT(const INT4& c, INT4* format, WorkArea& WORK) {
  const INT4 worksheet = 0;
  const INT4 kind = VT_COL;
  const INT4 address = mFGetRCAddress(kind, c, worksheet);
  const INT4 rows = mFGetRCRowCt(kind, c, worksheet);
  const INT4 textWidth = mFGetRCTextWidth(kind, c, worksheet);
  format[0] = c;
  format[3] = address;
  format[4] = rows;
  format[5] = format[6] = 0;

  if (mFGetRCFormatType(c) == kDateTimeFormatType) {
    TimeFormatRecord record{};
    mFGetRCDateFmt(c, record);
    // The negative column number is what IsDateTime looks for; words 2, 5 and 6 then carry the
    // packed format instead of decimals and zeros.
    format[0] = -c;
    format[1] = mFGetColDisplayWidth(c);
    format[2] = static_cast<INT4>(record.words[0]);
    format[5] = static_cast<INT4>(record.words[1]);
    format[6] = static_cast<INT4>(record.words[2]);
    return;
  }
  if (textWidth != 0) {
    format[1] = textWidth;
    // The minus sign tells text from numeric in IsText, where decimals are 0 or more.
    format[2] = -WRDROW(kind, c, worksheet);
    return;
  }

  double minimum = 0, maximum = 0;
  CMINMX(c, minimum, maximum, WORK);
  // The largest absolute value: a range of -50 to 3 gives 50. Without rows or with a missing
  // maximum it is 0, and VALFMT then leaves p at 0.
  const double xmax = rows > 0 && maximum != kMissingValue ? std::max(maximum, -minimum) : 0.0;
  INT4 p = 0;
  // The null pointer is never read, as VALFMT returns at once when n is 0.
  VALFMT(rows > 0 ? WORK.Words(address + 1) : nullptr, rows, rows, p, xmax);
  INT4 b = 1, a = 0;
  if (xmax != 0) OUTDIGITS(xmax, kSignificantDigits, b, a);
  if (minimum < 0) {
    INT4 b2 = 1, a2 = 0;
    OUTDIGITS(-minimum, kSignificantDigits, b2, a2);
    b = std::max(b, b2 + 1);  // room for the sign
  }
  // The values' own need, the digits OUTDIGITS allows and the fixed maximum compete, and the
  // smallest wins: p = -2 with a = 4 gives 2 decimals, while p = 1 gives 0.
  const INT4 decimals = std::max(std::min({-p, a, kMaxDecimals}), 0);
  // The extra 1 is for the decimal point: b = 3 and 2 decimals make a width of 6.
  format[1] = std::min(b + decimals + (decimals > 0 ? 1 : 0), kMaxWidth);
  format[2] = decimals;
}

INT4 PFWID(const INT4& c, const INT4* format) {
  if (Column(format) != c) UtilityInternalError("126500");
  if (format[3] < 1) UtilityInternalError("126600");
  if (format[4] < 1) UtilityInternalError("126700");
  return format[1];
}

void FMTNUM(const INT4& c, const INT4& i, const INT4& base, FSTRING text, const INT4& w, const INT4& align,
            const INT4& mode, const INT4* format, WorkArea& WORK) {
  if (Column(format) != c) UtilityInternalError("144800");
  char* field = text.ptText;
  Blank(field, w);
  const double x = i == 0 ? kMissingValue : WORK.Word(base + i);

  if (IsDateTime(format)) {
    if (w < 1) return;
    UseDateFormat(format);
    char scratch[kDateScratch];
    // A date is aligned by its printed length whatever the mode, and cut to w: 8 characters in w =
    // 12 start at 3 when centred and at 5 when aligned right.
    const INT4 L = std::min(PutDate(x, scratch, kDateScratch), w);
    INT4 s = 1;
    if (align == kAlignCentre) s = (w - L) / 2 + 1;
    else if (align != kAlignLeft) s = w - L + 1;
    std::copy(scratch, scratch + L, field + (s - 1));
    return;
  }
  if (!IsText(format)) {
    const INT4 d = format[2];
    INT4 f = format[1];
    if (!(w >= 1 && f >= 1)) {
      UtilityInternalError("150300");
      return;  // there is no field to write into
    }
    // The column's width can exceed the space given; the smaller one keeps the output inside the
    // field.
    f = std::min(f, w);
    const INT4 s = FieldStart(w, f, align, "151200");
    OUTNUMBER(x, f, d, field + (s - 1));
    return;
  }
  // The field is already blank here, and for i = 0 the missing value must not be taken for a row
  // number.
  if (i <= 0) return;
  // The item holds a row number of the text column.
  const INT4 k = static_cast<INT4>(x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5));
  // FMTCEL checks the rounded number against the column's rows before it reads anything.
  FMTCEL(c, k, text, w, align, mode, format, WORK);
}

void FMTCEL(const INT4& c, const INT4& k, FSTRING text, const INT4& w, const INT4& align, const INT4& mode,
            const INT4* format, WorkArea& WORK) {
  if (Column(format) != c) UtilityInternalError("131000");
  // The row count, like the address used below, dates from the COLFMT call, so the format must be
  // filled again once the column has been resized or moved.
  if (k < 1 || k > format[4]) {
    UtilityInternalError("133400");
    Blank(text.ptText, w);
    return;  // no such row: nothing is read from outside the column
  }
  if (!(w >= 1 && format[1] >= 1)) {
    UtilityInternalError("133500");
    return;
  }
  const INT4 f = std::min(format[1], w);
  INT4 s = 1;
  // In mode 1 the start stays 1, since RealignPrinted moves the text afterwards: "abc" centred in
  // w = 10 then starts at 4.
  if (!(f >= w || mode != 0 || align == kAlignLeft)) s = FieldStart(w, f, align, "134600");
  char* field = text.ptText;
  Blank(field, w);
  char* at = field + (s - 1);

  if (IsDateTime(format)) {
    UseDateFormat(format);
    PutDate(WORK.Word(format[3] + k), at, f);
  } else if (!IsText(format)) {
    OUTNUMBER(WORK.Word(format[3] + k), f, format[2], at);
  } else {
    TXAGET(format[3], k, format[1], f, FSTRING{at, f}, WORK);
  }
  if (mode == 1) RealignPrinted(field, w, align);
}

INT4 NDIGIT(const INT4& n) {
  if (n == 0) return 1;
  INT4 digits = n < 0 ? 1 : 0;
  // The wider type matters for the most negative INT4, whose absolute value does not fit in 32
  // bits; it gives 10 digits and the sign, 11 in all.
  for (long long m = std::llabs(static_cast<long long>(n)); m > 0; m /= 10) ++digits;
  return digits;
}
