// The nice scale of a numeric axis: from the data minimum and maximum it chooses
// the scale ends, the first and last tick, the tick count and the step, searching
// round steps (a ladder of mantissas per decade) and round first ticks under
// bounds on the empty margin below and above the data and on how far the outer
// ticks may lie inside the scale ends. A logarithmic variant chooses whole
// decades. The tick drawer, the panel scales and the GSCALE command use it.
//
// Everything here is computation: no window, no work area.
#pragma once
#include <array>
#include <vector>

#include "qvxtypes.h"

namespace gscale {

// The step ladder: mantissas of every decade and their ranks (smaller is better).
inline constexpr std::array<double, 10> kMantissas = {10, 12, 15, 20, 25, 30, 40, 50, 60, 80};
inline constexpr std::array<INT4, 10> kMantissaRanks = {1, 7, 6, 3, 4, 6, 5, 2, 5, 5};
// Ranks of a first tick by its last digit in grid units (digit 0 .. 9).
inline constexpr std::array<INT4, 10> kDigitRanks = {1, 4, 3, 4, 3, 2, 3, 4, 3, 4};
// At most this many candidate steps and candidate first ticks.
inline constexpr INT4 kCapacity = 100;

// 10 to the power e as the nearest double (e within -300 .. 300).
double Pow10(INT4 e);
// v x 10^e with one rounding: a division by the exact power when e is negative.
double Scale10(double v, INT4 e);

}  // namespace gscale

// Inputs and outputs of the linear scale.
struct ScaleInputs {
  INT4 nmin = 3, nmax = 11;        // fewest and most ticks
  double dmin = 0.0, dmax = 0.0;   // the data range
  double mnls = 0.15, mxls = 0.02; // widest low margin, narrowest high margin
  double mnus = 0.02, mxus = 0.15; // narrowest low margin, widest high margin
  double toll = 0.99, tolu = 0.99; // low and high fill, in steps
  double tolerance = 1e-12;
};
struct ScaleResult {
  INT4 ticks = 0;
  double smin = 0.0, smax = 0.0;  // scale ends
  double tmin = 0.0, tmax = 0.0;  // first and last tick
  double step = 0.0;
};

// Decimal decomposition of x into n digits (n at most 17): sign (+1, -1, or 0
// with everything 0 when |x| is not above 1E-30), exponent e with 10^e <= |x|,
// and digits of |x| x 10^(n - e - 1) rounded half away from zero, most
// significant first. When the rounding reaches 10^n (9.9999996 with 6 digits)
// the exponent is raised by one and the digits are 1, 0, ..., 0. Beyond 30
// decades either way the exponent is left as the caller had it.
void GDECDIGITS(double x, INT4 n, INT4* digits, INT4& exponent, INT4& sign);

// Position of a value on the step ladder. direction 1 rounds a value between two
// mantissas up, -1 down (reversed for a negative value, whose sign is kept). Out:
// the rounded value, its decade (value = mantissa / 10^decade) and the mantissa's
// index 1 .. 10; a value within the tolerance of 0 gives 0 with decade and index 0.
void GSTEPPOS(double value, INT4 direction, double tolerance, double& rounded, INT4& decade, INT4& index);

// The ladder steps from the smallest step rounded up to the largest rounded down,
// ascending, with their ranks, at most kCapacity.
struct RankedValue {
  double value;
  INT4 rank;
};
std::vector<RankedValue> GSTEPLIST(double tolerance, double smallest, double largest);

// Candidate first ticks: the multiples of 10^gridExponent from the lower limit
// (6 significant digits, moved up to the grid) to the upper limit (moved down to
// the grid), each ranked by its last digit in grid units; at most kCapacity.
std::vector<RankedValue> GSTARTLIST(double tolerance, double lower, double upper, INT4 gridExponent);

// The linear nice scale. A lowest tick count below 2 counts as 2.
ScaleResult GSCALE(const ScaleInputs& in);

// The inputs of an axis's nice scale over lo..hi with 3 to 11 ticks: the end
// allowances 0.15 and 0.03 (single precision) for an end the user did not fix and
// 0 for a fixed one, the fill 0.99 and the tolerance 1E-12.
ScaleInputs mAxisScaleInputs(double lo, double hi, bool minGiven, bool maxGiven);

// Widening and snapping of logarithmic ends: decades n, log10 of the data
// minimum and maximum; out: the ends s1, s2 and the snapped decades a, b.
void GLOGENDS(INT4 n, double l1, double l2, double& s1, double& s2, INT4& a, INT4& b);

// The logarithmic scale, in common logarithms. useMin / useMax 1 keep the data's
// own ends. minorCount is the tick options' minor count: 0 (automatic) becomes 8,
// 3 or 1 by the decades shown. False after "Invalid coordinate value with
// logscale" (nothing is set).
struct LogScale {
  double smin = 0.0, smax = 0.0;  // log10 of the scale ends
  INT4 ticks = 0;
  INT4 e1 = 0, e2 = 0;            // lowest and highest decade exponent
};
bool GLOGSCALE(INT4 useMin, INT4 useMax, double dmin, double dmax, LogScale& out, INT4& minorCount);
