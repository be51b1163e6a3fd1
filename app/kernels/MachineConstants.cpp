// Machine constants of the distribution kernels (see MachineConstants.h).
#include "kernels/MachineConstants.h"

#include <cmath>

namespace cdflib {

namespace {

constexpr INT4 kTable[10] = {2, 31, 2147483647, 2, 24, -125, 128, 53, -1021, 1024};

// ln 2 as the published routines carry it.
constexpr double kLnTwo = 0.69314718055995;

}  // namespace

INT4 MACHINT(const INT4& index) { return index >= 1 && index <= 10 ? kTable[index - 1] : 0; }

double MACHREAL(const INT4& selector) {
  const double base = MACHINT(4);
  const int digits = MACHINT(8);
  const int emin = MACHINT(9);
  const int emax = MACHINT(10);
  switch (selector) {
    case 1:
      return std::pow(base, 1 - digits);
    case 2:
      return std::pow(base, emin + 2) / (base * base * base);
    case 3: {
      // (1 - b^-T) b^EMAX, formed without passing through infinity.
      const double fraction = 1.0 - std::pow(base, -digits);
      return fraction * base * std::pow(base, emax - 1);
    }
    default:
      return 0.0;
  }
}

double EXPLIMIT(const INT4& l) {
  const int m = l == 0 ? MACHINT(10) : MACHINT(9) - 1;
  return 0.99999 * (m * kLnTwo);
}

}  // namespace cdflib
