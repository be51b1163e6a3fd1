// The linear nice scale and its ladders (see AxisScale.h).
#include "graph/engine/scale/AxisScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gscale {

// Finds round axis scales: for a data range it picks the scale ends, the first tick, the step and
// the tick count. GSCALE brings the range to a convenient size, has GSTEPLIST and GSTARTLIST
// propose steps and first ticks with a rank for roundness, and keeps the combination with the
// lowest score. The proposals rest on decimal digits and table powers of ten, so that round
// numbers come out as round as a double allows. GLOGENDS works apart from this search and moves
// range ends to whole numbers, while mAxisScaleInputs prepares the margins and tolerances for
// GSCALE.
double Pow10(INT4 e) {
  // Exact for |e| <= 22; beyond, the correctly rounded literal of strtod.
  static const auto table = [] {
    std::array<double, 601> t{};
    for (INT4 i = -300; i <= 300; ++i) {
      char text[16];
      std::snprintf(text, sizeof text, "1e%d", i);
      t[static_cast<size_t>(i + 300)] = std::strtod(text, nullptr);
    }
    return t;
  }();
  // Exponents outside -300 to 300 take the nearest table entry; 1e0 is at index 300.
  return table[static_cast<size_t>(std::clamp<INT4>(e, -300, 300) + 300)];
}

// Divides for a negative e because 0.1, 0.01 and so on are not exact in binary: 3 / 10 gives the
// double nearest 0.3, while 3 * 0.1 gives 0.30000000000000004.
double Scale10(double v, INT4 e) { return e >= 0 ? v * Pow10(e) : v / Pow10(-e); }

}  // namespace gscale

using namespace gscale;

namespace {

double RoundHalfAway(double v) { return v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

// The decade of x after rounding to n digits: 9.96 with two digits rounds to 10 and gives 1, not
// 0.
INT4 Exponent(double x, INT4 n) {
  INT4 digits[17], e = 0, sign = 0;
  GDECDIGITS(x, n, digits, e, sign);
  return e;
}

}  // namespace

void GDECDIGITS(double x, INT4 n, INT4* digits, INT4& exponent, INT4& sign) {
  n = std::clamp<INT4>(n, 1, 17);
  const double a = std::fabs(x);
  // Written as a negation so that a NaN also takes this branch and yields zeros.
  if (!(a > 1e-30)) {
    sign = 0;
    exponent = 0;
    std::fill(digits, digits + n, 0);
    return;
  }
  sign = x < 0.0 ? -1 : 1;
  if (a >= 1e-30 && a < 1e31) {
    // Comparing with table powers finds the decade without a logarithm, whose rounding could miss
    // by one at an exact power of ten.
    INT4 e = 0;
    while (Pow10(e) > a) --e;
    while (Pow10(e + 1) <= a) ++e;
    exponent = e;
  }
  // m is the whole number made of the n digits: 1234.5 with n = 6 has exponent 3 and gives 1234.5
  // * 10^2 = 123450.
  double m = RoundHalfAway(Scale10(a, n - exponent - 1));
  if (m >= Pow10(n)) {  // 9.9999996 with 6 digits: the next power of ten
    ++exponent;
    m = RoundHalfAway(Scale10(a, n - exponent - 1));
  }
  for (INT4 i = n - 1; i >= 0; --i) {
    digits[i] = static_cast<INT4>(std::fmod(m, 10.0));
    m = std::floor(m / 10.0);
  }
}

// Places a value on the ladder of mantissas, so that rounded is the mantissa times 10^-decade.
// Direction 1 takes the next entry up when the value is not on the ladder; otherwise the entry
// below is taken. index counts from 1, and 0 reports a value that is not finite or within the
// tolerance of zero.
void GSTEPPOS(double value, INT4 direction, double tolerance, double& rounded, INT4& decade, INT4& index) {
  rounded = 0.0;
  decade = 0;
  index = 0;
  if (std::fabs(value) <= tolerance || !std::isfinite(value)) return;
  const double sign = value < 0.0 ? -1.0 : 1.0;
  // Rounding a negative value up means making its magnitude smaller, so the direction is turned.
  if (value < 0.0) direction = -direction;
  // Bring the magnitude into [10, 100) through exact powers, counting decades.
  while (Scale10(std::fabs(value), decade) < 10.0) ++decade;
  while (Scale10(std::fabs(value), decade) >= 100.0) --decade;
  // 370 gives 37 with decade -1, and 0.37 gives 37 with decade 2: larger values have smaller
  // decades.
  const double scaled = Scale10(std::fabs(value), decade);
  INT4 i = static_cast<INT4>(kMantissas.size()) - 1;
  while (i > 0 && kMantissas[static_cast<size_t>(i)] > scaled + tolerance) --i;
  const bool exact = std::fabs(kMantissas[static_cast<size_t>(i)] - scaled) <= tolerance;
  if (!exact && direction == 1) {
    // Past the last mantissa the next entry is the first one of the decade above.
    if (++i == static_cast<INT4>(kMantissas.size())) {
      i = 0;
      --decade;
    }
  }
  index = i + 1;
  rounded = sign * Scale10(kMantissas[static_cast<size_t>(i)], -decade);
}

std::vector<RankedValue> GSTEPLIST(double tolerance, double smallest, double largest) {
  std::vector<RankedValue> steps;
  steps.reserve(kCapacity);  // one block, not one per doubling
  double v = 0.0;
  INT4 d1 = 0, i1 = 0, d2 = 0, i2 = 0;
  // The smallest step is rounded up and the largest down, so the list stays between the two
  // limits; it is empty when no ladder entry lies there.
  GSTEPPOS(smallest, 1, tolerance, v, d1, i1);
  GSTEPPOS(largest, -1, tolerance, v, d2, i2);
  if (i1 == 0 || i2 == 0) return steps;
  // A ladder position grows with the value: ten per decade.
  const auto position = [](INT4 decade, INT4 index) { return -10 * decade + index; };
  for (INT4 d = d1, i = i1; position(d, i) <= position(d2, i2) && steps.size() < kCapacity;) {
    steps.push_back({Scale10(kMantissas[static_cast<size_t>(i - 1)], -d), kMantissaRanks[static_cast<size_t>(i - 1)]});
    if (++i > static_cast<INT4>(kMantissas.size())) {
      i = 1;
      --d;
    }
  }
  return steps;
}

std::vector<RankedValue> GSTARTLIST(double tolerance, double lower, double upper, INT4 gridExponent) {
  std::vector<RankedValue> starts;
  starts.reserve(kCapacity);
  // A limit cut to the grid from its 6 significant digits, in grid units.
  const auto gridUnits = [gridExponent](double limit) {
    INT4 digits[6], e = 0, sign = 0;
    GDECDIGITS(limit, 6, digits, e, sign);
    double units = 0.0;
    for (INT4 i = 0; i < 6; ++i)
      if (e - i >= gridExponent) units += Scale10(digits[i], e - i - gridExponent);
    return sign < 0 ? -units : units;
  };
  double first = gridUnits(lower);
  // Cutting toward zero can leave a limit just outside the range, and one unit corrects it: a
  // lower limit of 0.123 is cut to 12 units, or 0.12, and moves to 13.
  if (Scale10(first, gridExponent) < lower - tolerance) first += 1.0;
  double last = gridUnits(upper);
  if (Scale10(last, gridExponent) > upper + tolerance) last -= 1.0;
  // Counts in whole grid units and scales each value on its own, so no rounding error builds up
  // along the list.
  for (double u = first; u <= last + 0.5 && starts.size() < kCapacity; u += 1.0) {
    // The rank follows the last digit of the unit count without its sign: -13 units use the rank
    // of 3.
    const INT4 digit = static_cast<INT4>(std::fmod(std::fabs(u), 10.0) + 0.5) % 10;
    starts.push_back({Scale10(u, gridExponent), kDigitRanks[static_cast<size_t>(digit)]});
  }
  return starts;
}

// Tries each step with each first tick and each tick count, drops what breaks the margins or
// leaves too much scale without ticks, and scores the rest. The search runs on a shifted decade
// and possibly mirrored data, so both changes are undone before the result is returned.
ScaleResult GSCALE(const ScaleInputs& in) {
  // At least two ticks, because nmin - 1 is a divisor below.
  const INT4 nmin = std::max<INT4>(in.nmin, 2);
  INT4 nmax = in.nmax;
  const double tol = in.tolerance;
  double lo = in.dmin, hi = in.dmax;

  // 1. Data that are one value are widened around it.
  const double M = std::max(hi, -lo);
  if ((hi - lo) / std::max<INT4>(nmax - 1, 1) <= 10.0 * tol * M + 1e-14) {
    const double q = (std::fabs(hi) + std::fabs(lo)) / 2.0;
    if (q < tol) {
      lo = -0.5;
      hi = 0.5;
    } else {
      // Half a unit of the second significant digit: 37 is widened to 36.5 and 37.5, 250 to 245
      // and 255.
      const double half = Scale10(0.5, Exponent(q, 2) - 1);
      lo -= half;
      hi += half;
    }
  }
  // 2. Solve for the larger end positive; mirror back at the end.
  const bool mirrored = std::fabs(lo) > std::fabs(hi);
  if (mirrored) {
    // -8 to 3 becomes -3 to 8.
    const double t = lo;
    lo = -hi;
    hi = -t;
  }
  // 3. Long tick labels allow fewer ticks.
  if (nmax == 11 && nmin != 11) {
    const INT4 e = Exponent(hi, 6);
    // c estimates the characters of a label: 12000 has exponent 4, so c = 5 and nmax = 9. The
    // limit of 8 keeps nmax at 6 or more.
    INT4 c = e >= 0 ? e + 1 : 2 - e;
    if (in.dmin < 0.0) ++c;
    c = std::min<INT4>(c, 8);
    if (c >= 4) nmax = 14 - c;
  }
  // 4. Work in units of the reference value's decade.
  double ref = lo;
  // A low end this much smaller is beyond the precision of a double next to hi, so it counts as 0
  // and hi sets the decade. A low end of exactly 0 also comes here.
  if (std::fabs(hi) >= 1.001e18 * std::fabs(lo)) {
    ref = hi;
    lo = 0.0;
  }
  const INT4 eR = Exponent(ref, 6);
  // 1200 to 3400 becomes 1.2 to 3.4, a size that suits the absolute tolerances used below.
  lo = Scale10(lo, -eR);
  hi = Scale10(hi, -eR);

  // 5, 6. Bounds of the scale ends and of the step.
  const double r = hi - lo;
  // The scale may start between A1 (outermost) and A2, and end between B1 and B2 (outermost). Data
  // 0 to 1 with margins 0.15 and 0.03 give -0.15, -0.03, 1.03 and 1.15.
  const double A1 = lo - in.mnls * r, A2 = lo - in.mnus * r;
  const double B1 = hi + in.mxls * r, B2 = hi + in.mxus * r;
  // With the most ticks, nmax - 1 steps plus the allowed stretches without ticks must still cover
  // A2 to B1; with the fewest, nmin - 1 steps must fit between A1 and B2.
  const double smallest = (B1 - A2) / (nmax - 1 + in.toll + in.tolu);
  const double largest = (B2 - A1) / (nmin - 1);

  ScaleResult best;
  bool found = false;
  std::vector<RankedValue> steps = GSTEPLIST(tol, smallest, largest);
  std::vector<RankedValue> starts;
  // The grid comes from the smallest step, so this has to run before the steps are sorted by rank.
  // The upper limit lets the first tick lie up to toll steps inside the scale.
  if (!steps.empty()) starts = GSTARTLIST(tol, A1, A2 + in.toll * largest, Exponent(steps.front().value, 2));
  if (!steps.empty() && !starts.empty()) {
    // 8. Steps by rank; first ticks by distance from A2, then by rank.
    const auto byRank = [](const RankedValue& a, const RankedValue& b) { return a.rank < b.rank; };
    std::stable_sort(steps.begin(), steps.end(), byRank);
    if (A2 <= starts.front().value) {
      // already nearest first
    } else if (A2 >= starts.back().value) {
      std::reverse(starts.begin(), starts.end());
    } else {
      std::stable_sort(starts.begin(), starts.end(), [A2](const RankedValue& a, const RankedValue& b) {
        return std::fabs(a.value - A2) < std::fabs(b.value - A2);
      });
    }
    // Being stable, this sort makes rank the main key and keeps the nearest first within a rank.
    // The order matters because it settles equal scores.
    std::stable_sort(starts.begin(), starts.end(), byRank);

    // 9, 10. The search; of equal scores the later wins.
    const bool rangeHoldsZero = lo <= 1e-12 && hi >= -1e-12;
    double bestScore = 100.0;
    for (const RankedValue& d : steps) {
      for (const RankedValue& S : starts) {
        // The scale starts at the first tick or at A2, whichever is lower; a tick above A2 may be
        // at most toll steps away from the start.
        const double smin = std::min(S.value, A2);
        if (smin < A1 - tol || S.value > smin + in.toll * d.value + tol) continue;
        // Counting down lets the smaller number of ticks win when scores are equal.
        for (INT4 k = nmax; k >= nmin; --k) {
          const double L = S.value + (k - 1) * d.value;
          const double smax = std::max(L, B1);
          if (smax > B2 + tol || L < smax - in.tolu * d.value - tol) continue;
          double a = (A2 - smin) / r, b = (smax - B1) / r;
          double c = std::fabs(S.value - smin) / d.value, dd = std::fabs(L - smax) / d.value;
          // Each term is taken relative to its allowance; an allowance of 0, as for a given end,
          // must not become a divisor.
          if (in.mnls > 0.0) a /= in.mnls;
          if (in.mxus > 0.0) b /= in.mxus;
          if (in.toll > 0.0) c /= in.toll;
          if (in.tolu > 0.0) dd /= in.tolu;
          const double startRank = std::fabs(S.value) <= tol ? 0.0 : S.rank / 4.0;
          const double stepRank = (d.rank - 1) / 6.0;
          // j is the number of steps from the first tick to zero: a start of -0.2 and a step of
          // 0.1 give j = 2.
          const double j = std::round(-S.value / d.value);
          const bool tickAtZero = j >= 0.0 && j <= k - 1 && std::fabs(S.value + j * d.value) <= 1e-12;
          // When the range does not hold zero, each candidate gets the same 1, so the term decides
          // nothing.
          const double zero = rangeHoldsZero && tickAtZero ? 0.0 : 1.0;
          const double score = (2.0 * (stepRank + startRank + zero) + a + dd + c + b) / 12.0;
          if (score <= bestScore) {
            bestScore = score;
            best = {k, smin, smax, S.value, L, d.value};
            found = true;
          }
        }
      }
    }
  }
  // 12. No admissible candidate: the data range itself with the fewest ticks.
  if (!found) best = {nmin, lo, hi, lo, hi, (hi - lo) / (nmin - 1)};

  best.smin = Scale10(best.smin, eR);
  best.smax = Scale10(best.smax, eR);
  best.tmin = Scale10(best.tmin, eR);
  best.tmax = Scale10(best.tmax, eR);
  best.step = Scale10(best.step, eR);
  if (mirrored) {
    // The ends trade places as well as signs, so -3 to 8 turns back into -8 to 3; the step stays
    // positive. The new value is complete before best is overwritten.
    best = {best.ticks, -best.smax, -best.smin, -best.tmax, -best.tmin, best.step};
  }
  return best;
}

// Widens the range by 0.015 n at each end, then moves an end outward to the next whole number if
// that is at most a third away. With n = 2, l1 = 1.25 becomes 1.22 and then 1.
void GLOGENDS(INT4 n, double l1, double l2, double& s1, double& s2, INT4& a, INT4& b) {
  s1 = l1 - 0.015 * n;
  s2 = l2 + 0.015 * n;
  a = static_cast<INT4>(std::ceil(s1));
  b = static_cast<INT4>(std::floor(s2));
  if (s1 - a + 1 <= 1.0 / 3.0) {
    --a;
    s1 = a;
  }
  if (b - s2 + 1 <= 1.0 / 3.0) {
    ++b;
    s2 = b;
  }
  if (a > b) {
    // No whole number lies inside: 1.4 to 1.6 becomes 1 to 2.
    s1 = a - 1;
    s2 = a;
  } else if (a == b) {
    // With a single whole number inside, the end closer to its next whole number is moved there,
    // the upper one on a tie: 1.4 to 2.5 becomes 1 to 2.5.
    if ((a + 1) - s2 <= s1 - a + 1)
      s2 = a + 1;
    else
      s1 = a - 1;
  }
}

ScaleInputs mAxisScaleInputs(double lo, double hi, bool minGiven, bool maxGiven) {
  constexpr double kWide = static_cast<double>(0.15f), kNarrow = static_cast<double>(0.03f);
  ScaleInputs in;
  in.dmin = lo;
  in.dmax = hi;
  // A given end has no margin, so the two bounds GSCALE derives from the pair coincide. Otherwise
  // the margin is between 0.03 and 0.15 of the data range. The tick limits nmin and nmax are not
  // set here.
  in.mnls = minGiven ? 0.0 : kWide;
  in.mnus = minGiven ? 0.0 : kNarrow;
  in.mxls = maxGiven ? 0.0 : kNarrow;
  in.mxus = maxGiven ? 0.0 : kWide;
  in.toll = in.tolu = static_cast<double>(0.99f);
  in.tolerance = 1e-12;
  return in;
}
