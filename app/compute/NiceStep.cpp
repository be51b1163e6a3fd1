// The round step of a scale (NICESTEP, see NiceStep.h).
#include <cmath>

#include "compute/NumericUtils.h"
#include "compute/UtilityCheck.h"
#include "compute/NiceStep.h"

void NICESTEP(const double& xmax, const double& xmin, const double* nice, const INT4& nnice, const INT4& nwant,
              const INT4& zeroflag, INT4& nticks, double& mant, double& pow10, double& step) {
  const double d = (xmax - xmin) / nwant;
  if (!(d > 0.0)) {
    // No positive step exists; going on would divide by a zero power of ten for ever.
    UtilityInternalError("161200");
    return;
  }
  const double exponent = std::log10(d);
  pow10 = std::pow(10.0, IFLOOR(exponent));
  const double r = d / pow10;
  INT4 i = 1;
  if (nnice >= 1) {
    while (i <= nnice && r > nice[i - 1]) ++i;
    if (i > nnice) {
      // A table that does not reach 10: the next power of ten starts again at its first entry.
      i = 1;
      pow10 *= 10.0;
    }
  }
  for (;;) {
    mant = nice[i - 1];
    step = mant * pow10;
    const double high = xmax / step;
    const double low = xmin / step;
    nticks = INTRND(high) - INTRND(low) + 1;
    if (zeroflag != 0 && (xmin * xmax < 0.0 || xmax == 0.0)) ++nticks;
    if (nticks <= nwant || nwant <= 1) return;
    if (i < nnice) {
      ++i;
    } else {
      pow10 *= 10.0;
      i = 1;
    }
  }
}
