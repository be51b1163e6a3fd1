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
// the final tolerance takes it for 0) does a second pass run with A known.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "shell/ShellServices.h"
#include "worksheet/ColumnDisplay.h"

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
  double largest = 0;     // largest magnitude seen
  double tolerance = 0;   // the absolute tolerance of `largest`
  INT4 counted = 0;
  double lastResidue = 0; // residue of the event that set k (start or last step down)

  void Take(double a) {
    ++counted;
    if (a > largest) {
      largest = a;
      tolerance = Tolerance(a);
    }
    if (a == 0) return;  // 0 is a multiple of every power of ten
    if (!started) {
      started = true;
      k = TopExponent(a);
      scale = Power10(k);
      lastResidue = a;  // one place higher, a rounds to 0
    }
    while (k > floor) {
      const double d = Residue(a, scale);
      if (d <= tolerance) return;
      lastResidue = d;
      --k;
      scale = Power10(k);
    }
  }
};

// The search with the largest magnitude known: as the value summaries define it.
INT4 ExactExponent(const double* values, INT4 rows, const RowMask* mask, double missing, double largest,
                   INT4 lowest) {
  const INT4 top = TopExponent(largest);
  const INT4 floor = std::max(top - kSearchDepth, lowest);
  const double tolerance = Tolerance(largest);
  INT4 k = top;
  double scale = Power10(k);
  for (INT4 i = 0; i < rows && k > floor; ++i) {
    const double v = values[i];
    if (!(v < missing) || (mask && !Selected(*mask, i + 1))) continue;
    const double a = std::fabs(v);
    while (k > floor && Residue(a, scale) > tolerance) {
      scale = Power10(--k);
      if (!(scale > 0)) return k;
    }
  }
  return k;
}

template <bool kMasked>
void Pass(const double* values, INT4 rows, const RowMask* mask, double missing, double& low, double& high,
          double& lowSelected, double& highSelected, Descent& descent) {
  for (INT4 i = 0; i < rows; ++i) {
    const double v = values[i];
    if (!(v < missing)) continue;
    low = v < low ? v : low;
    high = v > high ? v : high;
    if constexpr (kMasked) {
      if (!Selected(*mask, i + 1)) continue;
      lowSelected = v < lowSelected ? v : lowSelected;
      highSelected = v > highSelected ? v : highSelected;
    }
    descent.Take(std::fabs(v));
  }
}

}  // namespace

ColumnFormatScan mScanColumnForFormat(const double* values, INT4 rows, const RowMask* mask, INT4 lowestExponent) {
  const double missing = mGetConstsXMiss();
  const double big = mGetConstsXBig();
  if (mask && mask->rows < 1) mask = nullptr;
  if (!values) rows = 0;

  double low = big, high = mGetConstsXUnset();
  double lowSelected = big, highSelected = mGetConstsXUnset();
  Descent descent;
  descent.floor = lowestExponent;
  if (mask) Pass<true>(values, rows, mask, missing, low, high, lowSelected, highSelected, descent);
  else Pass<false>(values, rows, mask, missing, low, high, lowSelected, highSelected, descent);
  if (!mask) {
    lowSelected = low;
    highSelected = high;
  }

  ColumnFormatScan scan;
  // Nothing counted leaves the smallest at its start: both become missing.
  scan.minimum = low == big ? missing : low;
  scan.maximum = low == big ? missing : high;
  if (lowSelected == big) lowSelected = highSelected = missing;
  const double largest = std::max(std::fabs(lowSelected), std::fabs(highSelected));

  if (descent.counted == 0 || !(largest > 0)) {
    scan.decimalExponent = 0;
  } else if (!descent.started || largest != descent.largest || descent.lastResidue <= Tolerance(largest)) {
    scan.decimalExponent = ExactExponent(values, rows, mask, missing, largest, lowestExponent);
  } else {
    scan.decimalExponent = std::max({descent.k, lowestExponent, TopExponent(largest) - kSearchDepth});
  }
  return scan;
}
