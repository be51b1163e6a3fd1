// The nice scale of print positions and rounding to a unit (see CharPlotHelpers.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "graph/chargraph/CharPlotHelpers.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"

namespace {

constexpr std::array<double, 14> kMantissas = {1.0, 1.2, 1.5, 1.6, 2.0, 2.5, 3.0, 3.5, 4.0, 5.0, 6.0, 7.0, 8.0, 10.0};

// Nearest whole number, halves away from zero.
INT4 Nearest(double x) { return static_cast<INT4>(std::round(x)); }

// 10^p, correctly rounded wherever a double can hold it so (the library's pow may be
// an ulp off for negative powers, which moves a nice increment off its decimal value).
double TenTo(int p) {
  constexpr int kExactLimit = 22;  // 10^22 is the largest power of ten a double holds exactly
  if (p < -kExactLimit || p > kExactLimit) return std::pow(10.0, p);
  double exact = 1.0;
  for (int i = 0; i < std::abs(p); ++i) exact *= 10.0;
  return p < 0 ? 1.0 / exact : exact;
}

// The power P with 10^P <= inc < 10^(P+1). Uncapped, so that a huge range still
// finds an increment that covers it (a capped power makes the cover loop endless).
int PowerOf(double inc) {
  int p = static_cast<int>(std::floor(std::log10(inc)));
  if (TenTo(p) > inc) --p;
  if (TenTo(p + 1) <= inc) ++p;
  return p;
}

// The mantissas as single-precision constants (1.2 and 1.6 are not exact there).
constexpr std::array<double, 14> kSingleMantissas = {1.0F, 1.2F, 1.5F, 1.6F, 2.0F, 2.5F, 3.0F,
                                                     3.5F, 4.0F, 5.0F, 6.0F, 7.0F, 8.0F, 10.0F};

double NiceIncrement(double inc) { return mNiceIncrement(inc, false); }

// The largest index a scale forms; well inside a 32-bit integer, so that the
// adjustments and the rounding to even that follow cannot overflow.
constexpr double kIndexLimit = 1.0E9;

// Whether the indices of VMIN and VMAX can be counted: both fit an integer and the
// range spans at most NPOS + 1 increments. A wider range cannot fit however its
// ends are rounded and made even (that narrows it by at most 1.2 increments), so it
// takes the path of a scale that does not fit without its indices being formed.
bool Countable(double vmin, double vmax, double start, double inc, INT4 npos) {
  const double low = (vmin - start) / inc, high = (vmax - start) / inc;
  return std::fabs(low) < kIndexLimit && std::fabs(high) < kIndexLimit && high - low <= npos + 1.0;
}

void IncrementIncreased() {
  mPutForcedLine("* Increment increased to cover range");
}

}  // namespace

double mNiceIncrement(double inc, bool singleTable) {
  const std::array<double, 14>& table = singleTable ? kSingleMantissas : kMantissas;
  const double scale = TenTo(PowerOf(inc));
  const double m = inc / scale;
  const double* t = std::find_if(table.begin(), table.end(), [m](double v) { return v >= m; });
  return scale * (t == table.end() ? table.back() : *t);
}

double OROUND(const double& X, const double& U) { return U * std::round((X + U * 1.0E-12 * 0.01) / U); }

void OSCALE(const INT4& mode, const double& VMIN, double& VMAX, INT4& NPOS, double& INC, double& START, INT4& I1,
            INT4& I2) {
  if (VMAX < VMIN) VMAX = VMIN;
  bool given = INC > 0.0;
  if (!given) {
    if (VMAX == VMIN) {
      INC = std::max(0.1 * std::fabs(VMAX), 1.0);
    } else {
      INC = (VMAX - VMIN) / (NPOS + 0.001);
      INC = std::max(INC, 1.0E-5 * std::fabs(VMAX));
      INC = std::max(INC, 1.0E-8);
    }
  }
  for (;;) {
    if (!given) INC = NiceIncrement(INC);
    START = 10.0 * INC * std::round((VMAX - (NPOS + 10) * INC) / (10.0 * INC));
    if (Countable(VMIN, VMAX, START, INC, NPOS)) {
      I1 = Nearest((VMIN - START) / INC);
      I2 = Nearest((VMAX - START) / INC);
      if (START + (I1 - 0.1) * INC > VMIN) --I1;
      I1 = 2 * (I1 / 2);
      if (START + (I2 + 0.1) * INC < VMAX) ++I2;
      I2 = 2 * ((I2 + 1) / 2);
      if (I2 - I1 + 1 <= NPOS) break;
    }
    INC *= 1.01;
    if (given) {
      IncrementIncreased();
      given = false;
    }
  }
  if (mode == 1) {
    NPOS = I2 - I1 + 1;
    return;
  }
  const INT4 spare = NPOS - (I2 - I1 + 1);
  I1 -= 2 * Nearest(spare / 4.0);
  const INT4 zero = Nearest(-START / INC);
  if (VMIN >= 0.0 && I1 < zero) I1 = zero;
  I2 = I1 + NPOS - 1;
}
