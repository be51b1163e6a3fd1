// The LET one-argument functions, NOT and negation, and numbers written as text.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "compute/ColumnPrintFormat.h"
#include "kernels/ElementaryFunctions.h"
#include "kernels/RadixSort.h"
#include "kernels/SpecialFunctions.h"
#include "datacmd/LetLanguage.h"
#include "datacmd/LetRowKernels.h"
#include "interp/NumberFormat.h"
#include "macro/MacroText.h"
#include "qvxbase.h"
#include "worksheet/DateTimeEntry.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;
// Sine, cosine and tangent accept arguments up to this magnitude; a larger one gives the missing
// value and counts as warning 15.
constexpr double kTrigLimit = 823549.0;
// A tangent whose cosine is this small or smaller is refused instead of divided, so rows close to
// a pole become missing, not huge.
constexpr double kSmallestCosine = static_cast<double>(2.0E-5f);
constexpr double kScorePower = static_cast<double>(0.14f);
constexpr double kScoreFactor = static_cast<double>(4.91f);
// One text row occupies one work-area word of eight characters. LETNUMW caps its width here, and
// the buffer in Characters has this size, so the limits must change together.
constexpr INT4 kLongestNumberText = 8;

// A view with first == 0 keeps its single value in the view itself; otherwise first is the place
// of the result's words in the work area.
double* Out(LetView& result, WorkArea& WORK) { return result.first == 0 ? &result.scalar : WORK.Words(result.first); }

// LETFUNC answers 49 and 50 before it asks this, because they give a character; the others put one
// number in the first row.
bool TakesNoArgument(INT4 f) { return (f >= 25 && f <= 27) || (f >= 42 && f <= 44) || f == 49 || f == 50; }

// Per-element warnings of one function, recorded together afterwards.
struct Warnings {
  INT4 bounds = 0;    // 15
  INT4 negative = 0;  // 8
  INT4 numbers = 0;   // 33
  INT4 dates = 0;     // 36
  void Record() const {
    LETERRN(15, sev::kNote, bounds);
    LETERRN(8, sev::kNote, negative);
    LETERRN(33, sev::kNote, numbers);
    LETERRN(36, sev::kNote, dates);
  }
};

// The ranks (ties averaged) and the sorted order of the non-missing values.
struct Ranking {
  std::vector<double> rank;    // by row; missing rows hold the missing value
  std::vector<double> sorted;  // the non-missing values ascending
};

// Sorts the non-missing values together with their row numbers, then writes each averaged rank
// back to the row it came from. For 3, 1, 3 the sorted values are 1, 3, 3 and the ranks by row are
// 2.5, 1, 2.5. With no non-missing value, sorted stays empty and every rank is missing.
Ranking Rank(const double* x, INT4 step, INT4 n) {
  const double m = LetMissing();
  Ranking ranking;
  ranking.rank.assign(static_cast<size_t>(n), m);
  std::vector<double> values;
  std::vector<INT4> rows;
  double largest = 0.0;
  for (INT4 i = 0; i < n; ++i) {
    const double v = x[i * step];
    if (v >= m) continue;
    values.push_back(v);
    rows.push_back(i);
    largest = std::max(largest, std::fabs(v));
  }
  const INT4 k = static_cast<INT4>(values.size());
  if (k == 0) return ranking;
  // The values sorted with their rows (a stable order: a run of ties keeps its rows in order).
  const auto scratch = std::make_unique_for_overwrite<double[]>(static_cast<size_t>(k));
  const auto rowScratch = std::make_unique_for_overwrite<INT4[]>(static_cast<size_t>(k));
  mRadixSortKeyed(values.data(), rows.data(), scratch.get(), rowScratch.get(), static_cast<size_t>(k), false);
  ranking.sorted = std::move(values);
  // The part of the tie tolerance that does not shrink with the value: near zero a purely relative
  // tolerance would vanish, so a small share of the largest magnitude is added.
  const double share = kLetTolerance * kLetShare * largest;
  for (INT4 first = 0; first < k;) {
    // Each candidate is compared with the first value of the run, not with its neighbour, so a
    // chain of tiny steps cannot grow into one long tie.
    const double reference = ranking.sorted[static_cast<size_t>(first)];
    INT4 last = first;
    while (last + 1 < k &&
           std::fabs(ranking.sorted[static_cast<size_t>(last + 1)] - reference) <= std::fabs(reference) * kLetTolerance + share)
      ++last;
    // The mean of the one-based ranks first + 1 and last + 1: a run at indexes 1 and 2 gets (2 +
    // 3) / 2 = 2.5.
    const double tied = (first + 1 + last + 1) / 2.0;
    for (INT4 j = first; j <= last; ++j) ranking.rank[static_cast<size_t>(rows[static_cast<size_t>(j)])] = tied;
    first = last + 1;
  }
  return ranking;
}

// The number a text holds: an optional sign and one number read by the macro
// language's token scanner, with nothing but blanks after it.
bool TextNumber(const char* text, INT4 width, double& value) {
  // Positions are one-based as the scanner expects. The scan moves p past the number, and the last
  // loop relies on that when it looks for anything but blanks.
  INT4 p = 1;
  while (p <= width && text[p - 1] == ' ') ++p;
  double sign = 1.0;
  if (p <= width && (text[p - 1] == '-' || text[p - 1] == '+')) {
    sign = text[p - 1] == '-' ? -1.0 : 1.0;
    ++p;
  }
  // The number must stand right here (the scanner would skip a list separator and
  // read a second sign).
  const char decimal = mGetInputDecimal();
  // Answers false beyond the width, so the test below may ask about p + 1 even when p is the last
  // character.
  auto digitAt = [&](INT4 q) { return q <= width && text[q - 1] >= '0' && text[q - 1] <= '9'; };
  // Lets through "5" and, with a point as decimal character, ".5"; a lone sign, "--5" and "- 5"
  // stop here.
  if (!(digitAt(p) || (p <= width && text[p - 1] == decimal && digitAt(p + 1)))) return false;
  const MacroToken number = mScanToken(std::string_view(text, static_cast<size_t>(width)), p, width);
  if (number.type != kTokenNumber) return false;
  // Stored before the trailing characters are checked, so the caller may use value only when the
  // result is true.
  value = number.value;
  for (INT4 q = p; q <= width; ++q)
    if (text[q - 1] != ' ') return false;
  value *= sign;
  return true;
}

// NUMB: each text row read as a number. A blank row (a missing text) and "*" give
// the missing value without a warning.
void Numbers(const LetView& operand, double* r, INT4 n, Warnings& warnings, const WorkArea& WORK) {
  char text[kLetLongestText];
  const INT4 width = std::min(operand.width, kLetLongestText);
  for (INT4 i = 1; i <= n; ++i) {
    std::memcpy(text, operand.TextRow(WORK, i), static_cast<size_t>(width));
    INT4 last = width;
    while (last > 0 && text[last - 1] == ' ') --last;
    INT4 firstChar = 0;
    while (firstChar < last && text[firstChar] == ' ') ++firstChar;
    double value = 0.0;
    // The star must be the only non-blank character: for " * " last is 2 and firstChar is 1, a
    // difference of one. "*5" goes on to TextNumber and fails there.
    if (last == 0 || (last - firstChar == 1 && text[firstChar] == '*')) {
      r[i - 1] = LetMissing();
    } else if (TextNumber(text, width, value)) {
      r[i - 1] = value;
    } else {
      ++warnings.numbers;
      r[i - 1] = LetMissing();
    }
  }
}

// WHEN, DATE, TIME: a text read as a date/time, or a number taken as one when it can
// be shown as a date/time. A missing argument stays missing.
void DateTimes(INT4 f, const LetView& operand, double* r, INT4 n, Warnings& warnings, const WorkArea& WORK) {
  const double m = LetMissing();
  char text[kLetLongestText];
  const INT4 width = std::min(operand.width, kLetLongestText);
  // An integer instead of a bool because the date routines take its address; it tells them whether
  // to use the text field or the number.
  const INT4 isText = operand.IsText() ? 1 : 0;
  for (INT4 i = 1; i <= n; ++i) {
    double value = 0.0;
    INT4 nchar = 0;
    if (isText) {
      std::memcpy(text, operand.TextRow(WORK, i), static_cast<size_t>(width));
      nchar = width;
      while (nchar > 0 && text[nchar - 1] == ' ') --nchar;
      if (nchar == 0) {
        r[i - 1] = m;
        continue;
      }
    } else {
      value = operand.Numbers(WORK)[(i - 1) * operand.step];
      if (value >= m) {
        r[i - 1] = m;
        continue;
      }
    }
    double result = m;
    INT4 ok = 0;
    // A numeric row has nchar 0, yet the field descriptor is still given a length of at least one.
    FSTRING field{text, std::max(nchar, 1)};
    if (f == 28) mTimeValueOrText(&isText, field, &nchar, &value, &result, &ok);
    else if (f == 29) mTimeDateValueOrText(&isText, field, &nchar, &value, &result, &ok);
    else mTimeTimeValueOrText(&isText, field, &nchar, &value, &result, &ok);
    // Only ok == 1 accepts the routine's result. Blank and missing rows have already left the
    // loop, so the count covers just the values that could not be converted.
    if (ok != 1) {
      ++warnings.dates;
      result = m;
    }
    r[i - 1] = result;
  }
}

// r[i] = y(x[i], i) for the n rows, the missing value where x[i] is missing; the
// results' missing values counted. The loop of each function is its own, so no
// row asks again which function it is.
template <class F>
void EachRow(const double* x, INT4 step, INT4 n, double* r, LetMissingCount& count, F y) {
  // y is called only for non-missing arguments and need not test for them. A step of 0 reads the
  // same single value for every row, while i still tells y which row it is.
  const double m = LetMissing();
  letrows::InBlocks(r, n, count, [&](INT4 first, INT4 last) {
    for (INT4 i = first; i < last; ++i) r[i] = x[i * step] >= m ? m : y(x[i * step], i);
  });
}

// ABSO and negation (SignRows), SQRT (SquareRootRows) in blocks, counted.
void SignFunction(const double* x, INT4 step, INT4 n, double* r, LetMissingCount& count, bool negate) {
  // Blocks are half-open row ranges. The operand pointer advances by first * step, so with a step
  // of 0 each block starts at the same single value.
  letrows::InBlocks(r, n, count, [&](INT4 first, INT4 last) {
    letrows::SignRows(x + first * step, step, last - first, r + first, negate);
  });
}
void SquareRoot(const double* x, INT4 step, INT4 n, double* r, LetMissingCount& count, Warnings& w) {
  letrows::InBlocks(r, n, count, [&](INT4 first, INT4 last) {
    letrows::SquareRootRows(x + first * step, step, last - first, r + first, w.negative);
  });
}

// The trigonometric functions: the missing value beyond their argument limit.
void Trigonometric(INT4 f, const double* x, INT4 step, INT4 n, double* r, LetMissingCount& count, Warnings& w) {
  const double m = LetMissing();
  switch (f) {
    case 11:
      return EachRow(x, step, n, r, count, [&w, m](double v, INT4) { return std::fabs(v) > kTrigLimit ? (++w.bounds, m) : mSin(v); });
    case 12:
      return EachRow(x, step, n, r, count, [&w, m](double v, INT4) { return std::fabs(v) > kTrigLimit ? (++w.bounds, m) : mCos(v); });
    case 13:
      // Computed as sine over cosine, so the cosine has to be tested before the division.
      return EachRow(x, step, n, r, count, [&w, m](double v, INT4) {
        if (std::fabs(v) > kTrigLimit) return ++w.bounds, m;
        const double c = mCos(v);
        if (std::fabs(c) <= kSmallestCosine) return ++w.bounds, m;
        return mSin(v) / c;
      });
    case 14:
      return EachRow(x, step, n, r, count, [&w, m](double v, INT4) {
        if (std::fabs(v) > 1.0) return ++w.bounds, m;
        // Arcsine through the arctangent: 0.5 gives atan(0.5 / sqrt(0.75)) = 0.5236. Close to 1 or
        // -1 the root goes to zero, so those values skip the division and get plus or minus half
        // of pi.
        if (std::fabs(std::fabs(v) - 1.0) > kLetTolerance) return std::atan(v / std::sqrt(1.0 - v * v));
        return v < 0.0 ? -kPi / 2.0 : kPi / 2.0;
      });
    case 15:
      return EachRow(x, step, n, r, count, [&w, m](double v, INT4) {
        if (std::fabs(v) > 1.0) return ++w.bounds, m;
        // Zero would be a divisor below, and at -1 the arctangent is zero, which would give 0 in
        // place of pi; both are answered beforehand.
        if (std::fabs(v) <= kLetTolerance) return kPi / 2.0;
        if (std::fabs(v + 1.0) <= kLetTolerance) return kPi;
        const double a = std::atan(std::sqrt(1.0 - v * v) / v);
        // For a negative argument the arctangent is negative and is moved into the upper half:
        // -0.5 gives -1.0472 + 3.1416 = 2.0944.
        return a < 0.0 ? a + kPi : a;
      });
    default: return EachRow(x, step, n, r, count, [](double v, INT4) { return std::atan(v); });
  }
}

// The numeric one-argument functions of LETFUNC's last step, each over all n rows.
void Numeric(INT4 f, const double* x, INT4 step, INT4 n, double* r, LetMissingCount& count, Warnings& w) {
  const double m = LetMissing();
  Ranking ranking;
  // Ranks depend on the whole column, so they are made once before the row loop; functions 9 and
  // 17 then look them up by row number.
  if (f == 9 || f == 17) ranking = Rank(x, step, n);
  switch (f) {
    case 1: return SignFunction(x, step, n, r, count, false);
    case 2:
      return EachRow(x, step, n, r, count,
                     [](double v, INT4) { return v > kLetTolerance ? 1.0 : v < -kLetTolerance ? -1.0 : 0.0; });
    case 3: return SquareRoot(x, step, n, r, count, w);
    case 5:
    case 6:
      return EachRow(x, step, n, r, count, [&w, m, f](double v, INT4) {
        // Zero and negative arguments both give the missing value but are counted under different
        // warnings, 15 and 8.
        if (v == 0.0) return ++w.bounds, m;
        if (v < 0.0) return ++w.negative, m;
        return f == 5 ? mLog(v) : std::log10(v);
      });
    case 7:
      return EachRow(x, step, n, r, count, [&w, m](double v, INT4) {
        // Far below zero the result is simply 0 with no warning; only the upper end counts as out
        // of bounds.
        if (v < -kLetExpLimit) return 0.0;
        if (v >= kLetExpLimit) return ++w.bounds, m;
        return mExp(v);
      });
    case 8:
      return EachRow(x, step, n, r, count, [&w](double v, INT4) {
        INT4 warning = 0;
        const double value = LETPOWER(10.0, v, warning);
        if (warning == 15) ++w.bounds;
        if (warning == 8) ++w.negative;
        return value;
      });
    case 9: {
      const double k = static_cast<double>(ranking.sorted.size());
      return EachRow(x, step, n, r, count, [&ranking, k](double, INT4 row) {
        // Turns a rank into a proportion strictly between 0 and 1, so both powers below have
        // positive bases. With k = 3, rank 2 gives 1.625 / 3.25 = 0.5 and a score of 0; ranks 1
        // and 3 give scores of equal size and opposite sign.
        const double p = (ranking.rank[static_cast<size_t>(row)] - 0.375) / (k + 0.25);
        return kScoreFactor * (std::pow(p, kScorePower) - std::pow(1.0 - p, kScorePower));
      });
    }
    case 11: case 12: case 13: case 14: case 15: case 16: return Trigonometric(f, x, step, n, r, count, w);
    case 17: return EachRow(x, step, n, r, count, [&ranking](double, INT4 row) { return ranking.rank[static_cast<size_t>(row)]; });
    case 21: {
      double largest = 0.0;
      // With a step of 0 the operand holds one value, so only that one may be read.
      for (INT4 i = 0; i < (step == 0 ? 1 : n); ++i)
        if (x[i] < m) largest = std::max(largest, std::fabs(x[i]));
      return EachRow(x, step, n, r, count, [largest](double v, INT4) {
        // Gives 1 for values that are zero or negligible beside the largest magnitude in the
        // operand, otherwise 0. When all values are zero the test is 0 <= 0 and still gives 1.
        return std::fabs(v) <= (kLetShare * largest + std::fabs(v)) * kLetTolerance ? 1.0 : 0.0;
      });
    }
    case 22: return SignFunction(x, step, n, r, count, true);
    case 45:
      return EachRow(x, step, n, r, count, [&w, m](double v, INT4) {
        double sign = 1.0;
        const double lg = LGAMSGN(v, sign);
        if (lg >= m) return ++w.bounds, m;
        INT4 warning = 0;
        // The logarithm is raised back to the function value, and the sign, which a logarithm
        // cannot carry, is put on afterwards. Any warning from the power counts as out of bounds
        // here.
        const double value = LETPOWER(kE, lg, warning);
        if (warning != 0) return ++w.bounds, m;
        return sign * value;
      });
    case 46:
      return EachRow(x, step, n, r, count, [&w, m](double v, INT4) {
        double sign = 1.0;
        const double lg = LGAMSGN(v, sign);
        // A negative sign means the function value has no real logarithm, so the row becomes
        // missing.
        if (sign < 0.0 || lg >= m) return ++w.bounds, m;
        return lg;
      });
    case 47: return EachRow(x, step, n, r, count, [](double v, INT4) { return kPi * v * (1.0 / 180.0); });
    case 48: return EachRow(x, step, n, r, count, [](double v, INT4) { return v / kPi * 180.0; });
    default:
      return EachRow(x, step, n, r, count, [m](double, INT4) {
        LetCheck("300700");
        return m;
      });
  }
}

// Writes one text row of width (at most 8) characters into one word.
void PutShortText(WorkArea& WORK, INT4 word, const char* text, INT4 width) {
  char* row = WORK.WordChars(word);
  // The whole word is blanked first, so a shorter text is padded and a width of 0 leaves a blank
  // row.
  std::memset(row, ' ', 8);
  std::memcpy(row, text, static_cast<size_t>(std::min(width, 8)));
}

// CHAR: every value written with one width and number of decimals.
void Characters(const LetView& operand, LetView& result, WorkArea& WORK) {
  const INT4 n = result.length;
  const double m = LetMissing();
  char field[kLongestNumberText];
  if (operand.IsText()) {
    LETERRN(37, sev::kNote, n);
    for (INT4 i = 1; i <= n; ++i) PutShortText(WORK, result.first + i - 1, "", 0);
    return;
  }
  INT4 width = 1;
  INT4 decimals = 0;
  // One width and one number of decimals are settled from the whole operand before any row is
  // written.
  LETNUMW(operand, width, decimals, WORK);
  const double* x = operand.Numbers(WORK);
  for (INT4 i = 1; i <= n; ++i) {
    const double v = x[(i - 1) * operand.step];
    std::memset(field, ' ', sizeof field);
    // A missing value is not written, so its row stays blank.
    if (v < m) OUTNUMBER(v, width, decimals, field);
    PutShortText(WORK, result.first + i - 1, field, width);
  }
}

}  // namespace

// Finds one format that serves the whole operand, led by its largest magnitude. With no
// non-missing value, or only zeros, it is width 1 without decimals.
void LETNUMW(const LetView& operand, INT4& width, INT4& decimals, WorkArea& WORK) {
  const double m = LetMissing();
  const double* x = operand.Numbers(WORK);
  const INT4 n = operand.step == 0 ? std::min(operand.length, 1) : operand.length;
  double smallest = 0.0, largest = 0.0;
  bool any = false;
  for (INT4 i = 0; i < n; ++i) {
    if (x[i] >= m) continue;
    // The first non-missing value seeds both extremes; starting from 0 would hide that all values
    // lie above or below zero.
    smallest = any ? std::min(smallest, x[i]) : x[i];
    largest = any ? std::max(largest, x[i]) : x[i];
    any = true;
  }
  const double big = std::max(std::fabs(smallest), std::fabs(largest));
  INT4 digits = 1;
  decimals = 0;
  if (big > 0.0) {
    INT4 exponent = 0;
    VALFMT(x, n, n, exponent, big);
    INT4 before = 1, after = 0;
    OUTDIGITS(big, 6, before, after);
    digits = before;
    // Decimals are limited both by what the column's exponent asks for and by what OUTDIGITS
    // leaves after the point: exponent -2 and after 4 give 2.
    decimals = std::clamp(std::min(std::max(-exponent, 0), after), 0, 7);
  }
  // Digits, then the point with its decimals, then room for a minus sign: 2 digits, 2 decimals and
  // a negative value need 2 + 3 + 1 = 6.
  width = digits + (decimals > 0 ? decimals + 1 : 0) + (smallest < 0.0 ? 1 : 0);
  width = std::min(width, kLongestNumberText);
}

// The order of the tests matters. Functions giving characters leave before the result is addressed
// as numbers, those without an argument before the operand is read, and those that accept text
// before the check that turns a text operand into missing values.
void LETFUNC(const INT4& function, const LetView& operand, LetView& result, WorkArea& WORK) {
  const INT4 f = function;
  const INT4 n = result.length;
  const double m = LetMissing();
  if (f == 24) {
    Characters(operand, result, WORK);
    return;
  }
  if (f == 49 || f == 50) {
    const char c = f == 49 ? mGetOutputDecimal() : mGetOutputListSeparator();
    PutShortText(WORK, result.first, &c, 1);
    return;
  }
  double* r = Out(result, WORK);
  Warnings warnings;
  if (TakesNoArgument(f)) {
    double value = m;
    if (f == 25) mTimeNowDefault(&value);
    else if (f == 26) mTimeTodayDefault(&value);
    else if (f == 27) mTimeTimeNowDefault(&value);
    else if (f == 42) value = kPi;
    else if (f == 43) value = kE;
    // Only the first row is written. Function 44 matches none of the branches and so keeps the
    // missing value.
    r[0] = value;
    return;
  }
  if (f == 23) {
    Numbers(operand, r, n, warnings, WORK);
    warnings.Record();
    return;
  }
  if (f >= 28 && f <= 30) {
    DateTimes(f, operand, r, n, warnings, WORK);
    warnings.Record();
    return;
  }
  if (operand.IsText()) {
    LETERRN(37, sev::kNote, n);
    std::fill(r, r + n, m);
    return;
  }
  const double* x = operand.Numbers(WORK);
  const INT4 step = operand.step;
  switch (f) {
    case 10: {  // LAG: the previous row's value moves down
      double previous = m;
      for (INT4 i = 0; i < n; ++i) {
        // Read before r[i] is written, so the operand's value survives if both share storage: 5,
        // 7, 9 becomes missing, 5, 7.
        const double v = x[i * step];
        r[i] = previous;
        previous = v;
      }
      return;
    }
    case 18: {  // SORT: the non-missing values ascending, then the missing ones
      // The values are gathered in place (the result may be the operand itself: a
      // row is read before any write reaches it) and sorted; no ranks are needed.
      INT4 k = 0;
      for (INT4 i = 0; i < n; ++i) {
        const double v = x[i * step];
        if (v < m) r[k++] = v;
      }
      const auto scratch = std::make_unique_for_overwrite<double[]>(static_cast<size_t>(k));
      mRadixSortValues(r, scratch.get(), static_cast<size_t>(k));
      std::fill(r + k, r + n, m);
      // The missing values are the rows after k; a value beyond the big-value limit
      // would lie at an end.
      LetMissingCount count = LetCountedResult();
      count.missing = n - k;
      count.beyond = k > 0 && (std::fabs(r[0]) > count.big || std::fabs(r[k - 1]) > count.big);
      LetNoteMissing(result, count);
      return;
    }
    case 19: {  // PARP
      double product = 1.0;
      bool missing = false;
      const double limit = std::exp(kLetExpLimit);
      for (INT4 i = 0; i < n; ++i) {
        const double v = x[i * step];
        // The product so far is tested before it is multiplied again. Once a row is missing all
        // later ones are too: 2, 3, missing, 4 gives 2, 6, missing, missing.
        if (missing || v >= m || std::fabs(product) >= limit) {
          missing = true;
          r[i] = m;
          continue;
        }
        product *= v;
        r[i] = product;
      }
      return;
    }
    case 20: {  // PARS
      double sum = 0.0;
      bool missing = false;
      for (INT4 i = 0; i < n; ++i) {
        const double v = x[i * step];
        // The flag is never cleared, so a missing value makes every later sum missing: 1, 2,
        // missing, 4 gives 1, 3, missing, missing.
        missing = missing || v >= m;
        sum += missing ? 0.0 : v;
        r[i] = missing ? m : sum;
      }
      return;
    }
    default:
      break;
  }
  // Filled block by block while Numeric computes the rows, then noted with the result, which
  // spares a second pass over it.
  LetMissingCount count = LetCountedResult();
  Numeric(f, x, step, n, r, count, warnings);
  LetNoteMissing(result, count);
  warnings.Record();
}
