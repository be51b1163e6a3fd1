// The automatic format's scan of a numeric column (see ColumnDisplay.h): smallest
// and largest value and the decimal exponent in one pass over the values.
//
// The decimal exponent is searched downward from just above the largest magnitude
// A with an absolute tolerance of 1.0E-12 x A x 0.05, and A is only known at the
// end. The pass therefore starts at the first value's own top and checks each value
// with the tolerance of the largest magnitude seen so far. That tolerance never
// exceeds the final one, so the pass can only end too low; it ends exactly right
// when the event that set its result (the first value's start or the last step
// down) is a true failure under the final tolerance, which the pass records and
// checks. Only when it is not (a value so small against a later, larger one that
// the final tolerance takes it for 0) does a second pass run, with A known from the
// start: that is the search exactly as the value summaries define it.
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "worksheet/ColumnDisplay.h"
#include "qvxconsts.h"

namespace {

constexpr double kRelative = 1.0E-12;
constexpr INT4 kSearchDepth = 37;  // places below the start at most

// log10 of the magnitude truncated toward zero, plus 1.
INT4 TopExponent(double a) { return static_cast<INT4>(std::trunc(std::log10(a))) + 1; }

double Power10(INT4 k) { return std::pow(10.0, k); }

double Tolerance(double a) { return kRelative * a * 0.05; }

// The multiple of scale nearest to a >= 0: floor(a / scale + 0.5) x scale. Every
// double of 2^52 and above is whole, and below that truncation is the floor.
inline double NearestMultiple(double a, double scale) {
  const double y = a / scale + 0.5;
  const double whole = y < 4503599627370496.0 ? static_cast<double>(static_cast<int64_t>(y)) : y;
  return whole * scale;
}

// The residue of a against the nearest multiple of scale, or 0 when a counts as a
// multiple by the relative tolerance.
inline double Residue(double a, double scale) {
  const double d = std::fabs(a - NearestMultiple(a, scale));
  return d <= a * kRelative ? 0.0 : d;
}

// Row r (from 1) is selected unless the mask covers it and its bit is clear.
inline bool Selected(const RowMask& mask, INT4 row) {
  if (row > mask.rows) return true;
  const size_t word = static_cast<size_t>(row - 1) / 32;
  if (word >= mask.bits.size()) return true;
  return (mask.bits[word] >> ((row - 1) % 32)) & 1u;
}

// The running search of the single pass.
struct Descent {
  INT4 floor;             // the lowest exponent asked for
  bool started = false;
  INT4 k = 0;
  double scale = 0;
  double inverse = 0;     // 1 / scale
  double largest = 0;     // largest magnitude seen
  double tolerance = 0;   // the absolute tolerance of `largest`
  INT4 counted = 0;
  double lastResidue = 0; // residue of the event that set k (start or last step down)

  void SetLevel(INT4 level) {
    k = level;
    scale = Power10(k);
    inverse = 1.0 / scale;
    if (!(scale > 0)) floor = k;  // below the smallest double: the search ends here
  }

  void Take(double a) {
    ++counted;
    if (a > largest) {
      largest = a;
      tolerance = Tolerance(a);
    }
    if (a == 0) return;  // 0 is a multiple of every power of ten
    if (!started) {
      started = true;
      SetLevel(TopExponent(a));
      lastResidue = a;  // one place higher, a rounds to 0
    }
    while (k > floor) {
      const double d = Residue(a, scale);
      if (d <= tolerance) return;
      lastResidue = d;
      SetLevel(k - 1);
    }
  }
};

// The values seen so far: smallest and largest over all rows and over the selected
// rows, and the search.
struct Pass {
  double low, high, lowSelected, highSelected;
  Descent descent;
};

// Rows are taken in blocks. A block whose selected values all clearly pass at the
// current level is taken in one go, two values at a time and with no division: the
// multiple nearest to a comes from the reciprocal of the scale. When that multiple
// lies within a quarter of the scale, a / scale + 0.5 is far from a whole number
// and the division would give the same multiple, hence the same residue. A block
// with a value that does not pass this way (or is too large for the rounding
// trick) is taken the exact way, row by row. A value that passes with the tolerance
// in force at the block's start also passes with that of any larger magnitude the
// block brings. Lanes of rows that do not count are made NaN, which the minimum and
// maximum instructions pass over when NaN is their first operand.
constexpr INT4 kBlock = 64;  // one 64-bit word of row selection
constexpr double kRoundMagic = 6755399441055744.0;  // 2^52 + 2^51: q + M - M rounds q to whole
constexpr double kFastQuotient = 1.0E13;            // a / scale below this: rounding errors stay tiny

// Bit j set when row first + 1 + j of the block is selected. Blocks begin at a
// multiple of 64 rows, so they cover two whole words of the mask.
uint64_t BlockSelection(const RowMask& mask, INT4 first) {
  uint64_t selection = 0;
  for (size_t half = 0; half < 2; ++half) {
    const size_t word = static_cast<size_t>(first) / 32 + half;
    const uint64_t bits = word < mask.bits.size() ? mask.bits[word] : 0xFFFFFFFFu;
    selection |= bits << (32 * half);
  }
  const INT4 covered = mask.rows - first;  // rows beyond the mask are selected
  if (covered <= 0) return ~uint64_t{0};
  if (covered < 64) selection |= ~uint64_t{0} << covered;
  return selection;
}

// The lanes of two rows whose selection bits are the two low bits of `bits`.
inline __m128d SelectedLanes(uint64_t bits) {
  alignas(16) static const long long kLanes[4][2] = {{0, 0}, {-1, 0}, {0, -1}, {-1, -1}};
  return _mm_load_pd(reinterpret_cast<const double*>(kLanes[bits & 3]));
}

inline double Lowest(__m128d x) { return std::min(_mm_cvtsd_f64(x), _mm_cvtsd_f64(_mm_unpackhi_pd(x, x))); }
inline double Highest(__m128d x) { return std::max(_mm_cvtsd_f64(x), _mm_cvtsd_f64(_mm_unpackhi_pd(x, x))); }

// The constants of one block's checks, in both lanes.
struct Lanes {
  __m128d missing, scale, inverse, tolerance, quarter, largestA;
  __m128d magic = _mm_set1_pd(kRoundMagic), relative = _mm_set1_pd(kRelative), sign = _mm_set1_pd(-0.0);
};

// Running results of one chain of lanes.
struct Chain {
  __m128d low, high, lowSelected, highSelected, largest, clear;
  __m128i skipped;  // lanes not selected, counted up
};

template <bool kMasked, bool kCheck>
inline void TakeLanes(const Lanes& c, const double* values, INT4 first, uint64_t selection, Chain& chain) {
  const __m128d v = _mm_loadu_pd(values + first);
  const __m128d skip = _mm_cmpnlt_pd(v, c.missing);  // at or above the missing value, or NaN
  const __m128d counted = _mm_or_pd(v, skip);
  chain.low = _mm_min_pd(counted, chain.low);
  chain.high = _mm_max_pd(counted, chain.high);
  __m128d skipSelected = skip;
  __m128d selected = counted;
  if constexpr (kMasked) {
    skipSelected = _mm_or_pd(skip, _mm_xor_pd(SelectedLanes(selection), _mm_castsi128_pd(_mm_set1_epi64x(-1))));
    selected = _mm_or_pd(v, skipSelected);
    chain.lowSelected = _mm_min_pd(selected, chain.lowSelected);
    chain.highSelected = _mm_max_pd(selected, chain.highSelected);
  }
  chain.skipped = _mm_sub_epi64(chain.skipped, _mm_castpd_si128(skipSelected));
  const __m128d a = _mm_andnot_pd(c.sign, selected);
  chain.largest = _mm_max_pd(a, chain.largest);
  if constexpr (kCheck) {
    const __m128d whole = _mm_sub_pd(_mm_add_pd(_mm_mul_pd(a, c.inverse), c.magic), c.magic);
    const __m128d d = _mm_andnot_pd(c.sign, _mm_sub_pd(a, _mm_mul_pd(whole, c.scale)));
    const __m128d bound = _mm_min_pd(_mm_max_pd(_mm_mul_pd(a, c.relative), c.tolerance), c.quarter);
    const __m128d passes = _mm_and_pd(_mm_cmple_pd(d, bound), _mm_cmplt_pd(a, c.largestA));
    chain.clear = _mm_and_pd(chain.clear, _mm_or_pd(passes, skipSelected));
  }
}

template <bool kMasked, bool kCheck>
bool TakeBlock(const double* values, INT4 first, const RowMask* mask, double missing, Pass& pass) {
  const Descent& descent = pass.descent;
  Lanes c;
  c.missing = _mm_set1_pd(missing);
  c.scale = _mm_set1_pd(descent.scale);
  c.inverse = _mm_set1_pd(descent.inverse);
  c.tolerance = _mm_set1_pd(descent.tolerance);
  c.quarter = _mm_set1_pd(0.25 * descent.scale);
  c.largestA = _mm_set1_pd(kFastQuotient * descent.scale);
  Chain chains[2];
  for (Chain& chain : chains) {
    chain.low = _mm_set1_pd(pass.low);
    chain.high = _mm_set1_pd(pass.high);
    chain.lowSelected = _mm_set1_pd(pass.lowSelected);
    chain.highSelected = _mm_set1_pd(pass.highSelected);
    chain.largest = _mm_setzero_pd();
    chain.clear = _mm_castsi128_pd(_mm_set1_epi64x(-1));
    chain.skipped = _mm_setzero_si128();
  }
  const uint64_t selection = kMasked ? BlockSelection(*mask, first) : 0;
  for (INT4 j = 0; j < kBlock; j += 4) {
    TakeLanes<kMasked, kCheck>(c, values, first + j, selection >> j, chains[0]);
    TakeLanes<kMasked, kCheck>(c, values, first + j + 2, selection >> (j + 2), chains[1]);
  }
  if (_mm_movemask_pd(_mm_and_pd(chains[0].clear, chains[1].clear)) != 3) return false;
  pass.low = Lowest(_mm_min_pd(chains[0].low, chains[1].low));
  pass.high = Highest(_mm_max_pd(chains[0].high, chains[1].high));
  if constexpr (kMasked) {
    pass.lowSelected = Lowest(_mm_min_pd(chains[0].lowSelected, chains[1].lowSelected));
    pass.highSelected = Highest(_mm_max_pd(chains[0].highSelected, chains[1].highSelected));
  }
  alignas(16) long long skipped[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(skipped), _mm_add_epi64(chains[0].skipped, chains[1].skipped));
  pass.descent.counted += kBlock - static_cast<INT4>(skipped[0] + skipped[1]);
  const double blockLargest = Highest(_mm_max_pd(chains[0].largest, chains[1].largest));
  if (blockLargest > pass.descent.largest) {
    pass.descent.largest = blockLargest;
    pass.descent.tolerance = Tolerance(blockLargest);
  }
  return true;
}

// At the floor there are no more steps down: nothing is checked.
template <bool kMasked>
bool FastBlock(const double* values, INT4 first, const RowMask* mask, double missing, Pass& pass) {
  if (pass.descent.k <= pass.descent.floor) return TakeBlock<kMasked, false>(values, first, mask, missing, pass);
  return TakeBlock<kMasked, true>(values, first, mask, missing, pass);
}

template <bool kMasked>
void TakeRow(const double* values, INT4 i, const RowMask* mask, double missing, Pass& pass) {
  const double v = values[i];
  if (!(v < missing)) return;
  pass.low = v < pass.low ? v : pass.low;
  pass.high = v > pass.high ? v : pass.high;
  if constexpr (kMasked) {
    if (!Selected(*mask, i + 1)) return;
    pass.lowSelected = v < pass.lowSelected ? v : pass.lowSelected;
    pass.highSelected = v > pass.highSelected ? v : pass.highSelected;
  }
  pass.descent.Take(std::fabs(v));
}

template <bool kMasked>
void ScanRows(const double* values, INT4 rows, const RowMask* mask, double missing, Pass& pass) {
  INT4 i = 0;
  while (i < rows) {
    const INT4 end = std::min(rows, i + kBlock);
    if (end - i == kBlock && pass.descent.started &&
        FastBlock<kMasked>(values, i, mask, missing, pass)) {
      i = end;
      continue;
    }
    for (; i < end; ++i) TakeRow<kMasked>(values, i, mask, missing, pass);
  }
}

}  // namespace

ColumnFormatScan mScanColumnForFormat(const double* values, INT4 rows, const RowMask* mask, INT4 lowestExponent) {
  const double big = kSystemConstants.BIG;
  if (mask && mask->rows < 1) mask = nullptr;
  if (!values) rows = 0;

  Pass pass{big, kSystemConstants.UNSET, big, kSystemConstants.UNSET, Descent{}};
  pass.descent.floor = lowestExponent;
  if (mask) ScanRows<true>(values, rows, mask, kMissingValue, pass);
  else ScanRows<false>(values, rows, mask, kMissingValue, pass);
  const double low = pass.low, high = pass.high;
  double lowSelected = mask ? pass.lowSelected : low;
  double highSelected = mask ? pass.highSelected : high;
  const Descent& descent = pass.descent;

  ColumnFormatScan scan;
  // Nothing counted leaves the smallest at its start: both become missing.
  scan.minimum = low == big ? kMissingValue : low;
  scan.maximum = low == big ? kMissingValue : high;
  if (lowSelected == big) lowSelected = highSelected = kMissingValue;
  const double largest = std::max(std::fabs(lowSelected), std::fabs(highSelected));

  const INT4 top = largest > 0 ? TopExponent(largest) : 0;
  if (descent.counted == 0 || !(largest > 0)) {
    scan.decimalExponent = 0;
  } else if (!descent.started || largest != descent.largest || descent.lastResidue <= Tolerance(largest)) {
    // The search once more with the largest magnitude known from the start.
    Pass again{big, kSystemConstants.UNSET, big, kSystemConstants.UNSET, Descent{}};
    again.descent.floor = std::max(top - kSearchDepth, lowestExponent);
    again.descent.started = true;
    again.descent.largest = largest;
    again.descent.tolerance = Tolerance(largest);
    again.descent.SetLevel(top);
    if (mask) ScanRows<true>(values, rows, mask, kMissingValue, again);
    else ScanRows<false>(values, rows, mask, kMissingValue, again);
    scan.decimalExponent = again.descent.k;
  } else {
    scan.decimalExponent = std::max({descent.k, lowestExponent, top - kSearchDepth});
  }
  return scan;
}

// ----------------------------------------------------------- following one value
//
// The search takes every value that counts down from the top exponent of the
// largest magnitude A with the tolerance of A; a value that passes at one place
// passes at every place below it. So the exponent is the lowest place any value
// reaches: it stays while at least one value fails one place above it. The memo
// keeps how many values fail there (`holders`) and a lower bound of their residues
// there (`least`), and how many values equal the smallest and the largest, all
// counted once, so that one value decides the result alone. A new value can only
// lower the exponent, unless it raises A so far that a value failing one place
// above may now pass, or the floor rises above the exponent. A value leaving
// changes nothing while another value still equals the smallest or largest it
// equalled and another still holds the exponent. The other cases, magnitudes
// wholly below the lowest place asked for, and values at the big-value limit leave
// the memo unusable.

ColumnFormatMemo mFormatMemo(const ColumnFormatScan& scan, INT4 rows, INT4 missing) {
  ColumnFormatMemo memo;
  memo.scan = scan;
  memo.rows = rows;
  memo.missing = missing;
  memo.largest = scan.minimum == kMissingValue ? 0 : std::max(std::fabs(scan.minimum), std::fabs(scan.maximum));
  return memo;
}

bool mFollowFormatMemo(ColumnFormatMemo& memo, const double* values, INT4 rows, INT4 row, double oldValue,
                       double value, INT4 lowestExponent) {
  if (memo.rows < 0 || !values || row < 1 || row > rows) return false;
  memo.rows = rows;
  ColumnFormatScan& scan = memo.scan;
  const bool leaves = oldValue < kMissingValue;  // the old value counted
  const double above = Power10(scan.decimalExponent + 1);
  const double tolerance = Tolerance(memo.largest);
  const auto holds = [&](double v) { return memo.largest > 0 && Residue(std::fabs(v), above) > tolerance; };
  if (memo.holders < 0) {
    // The other rows, once (the row stored already holds the new value: the old one
    // is not among them).
    memo.holders = memo.atMinimum = memo.atMaximum = 0;
    memo.least = 0;
    for (INT4 i = 0; i < rows; ++i) {
      const double v = values[i];
      if (i == row - 1 || !(v < kMissingValue)) continue;
      if (std::fabs(v) >= kSystemConstants.BIG) return false;  // the scan set it aside
      memo.atMinimum += v == scan.minimum ? 1 : 0;
      memo.atMaximum += v == scan.maximum ? 1 : 0;
      if (!holds(v)) continue;
      const double residue = Residue(std::fabs(v), above);
      memo.least = memo.holders == 0 ? residue : std::min(memo.least, residue);
      ++memo.holders;
    }
  } else if (leaves) {
    memo.atMinimum -= oldValue == scan.minimum ? 1 : 0;
    memo.atMaximum -= oldValue == scan.maximum ? 1 : 0;
    memo.holders -= holds(oldValue) ? 1 : 0;
  }
  // The smallest, the largest or the exponent went with the old value.
  if (leaves && (memo.atMinimum < 1 || memo.atMaximum < 1 || (memo.largest > 0 && memo.holders < 1))) return false;
  if (!(value < kMissingValue)) return true;  // does not count
  const double a = std::fabs(value);
  if (a >= kSystemConstants.BIG) return false;
  const bool first = scan.minimum == kMissingValue;
  if (first || value < scan.minimum) {
    scan.minimum = value;
    memo.atMinimum = 1;
  } else if (value == scan.minimum) {
    ++memo.atMinimum;
  }
  if (first || value > scan.maximum) {
    scan.maximum = value;
    memo.atMaximum = 1;
  } else if (value == scan.maximum) {
    ++memo.atMaximum;
  }
  if (a == 0 && memo.largest == 0) return true;  // all 0: the exponent stays 0
  const double largest = std::max(memo.largest, a);
  const double newTolerance = Tolerance(largest);
  const INT4 top = TopExponent(largest);
  const INT4 floor = std::max(top - kSearchDepth, lowestExponent);
  if (floor > top) return false;  // every value below the lowest place asked for
  INT4 k = top;
  if (memo.largest > 0) {
    k = scan.decimalExponent;
    if (largest > memo.largest && (memo.least <= newTolerance || floor > k)) return false;
  }
  const INT4 start = k;
  while (k > floor && Residue(a, Power10(k)) > newTolerance) --k;
  const double residue = Residue(a, Power10(k + 1));
  if (memo.largest > 0 && k == start) {
    // The exponent stays: the new value holds it too when it fails one place above.
    if (residue > newTolerance) {
      memo.least = memo.holders == 0 ? residue : std::min(memo.least, residue);
      ++memo.holders;
    }
  } else {
    // The exponent is the new value's own: it alone fails one place above.
    memo.holders = 1;
    memo.least = residue;
  }
  memo.largest = largest;
  scan.decimalExponent = k;
  return true;
}
