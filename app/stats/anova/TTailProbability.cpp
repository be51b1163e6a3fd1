// The selected tail of Student's t (see TTailProbability.h).
#include "stats/anova/TTailProbability.h"

#include <algorithm>

#include "interp/InternalCheck.h"
#include "kernels/DistributionEntries.h"
#include "qvxconsts.h"

namespace {

// Selects the lower, two-sided or upper tail from one cumulative Student's t probability,
// reporting an internal error with its own location code whenever a check fails before p is set.
void InternalError(const char* location) {
  char module[] = "MATHUTIL";
  char where[7] = {};
  std::copy_n(location, 6, where);
  const INT4 moduleLength = 8, locationLength = 6;
  OUTASSERT(FSTRING{module, 8}, moduleLength, FSTRING{where, 6}, locationLength);
}

}  // namespace

void CDFSEL(const double& x, const double& df, const INT4& alternative, double& p) {
  // Written as a negated comparison so that a NaN is refused as well.
  if (!(df > 0.0)) {
    InternalError("487600");
    return;
  }
  constexpr INT4 kCumulative = 1;
  const double noncentrality = 0.0, scale = 1.0;
  INT4 failed = 0, perInput = 0;
  double F = kMissingValue;
  TDISTF(x, F, kCumulative, failed, df, noncentrality, scale, perInput);
  if (failed != 0) {
    InternalError("488800");
    return;
  }
  if (!(F < kMissingValue)) {
    InternalError("489000");
    return;
  }
  switch (alternative) {
    case -1:
      p = F;
      break;
    case 0:
      // Doubles the smaller tail, so the sign of x does not matter: F = 0.975 and F = 0.025 both
      // give 0.05.
      p = 2.0 * std::min(F, 1.0 - F);
      break;
    case 1:
      p = 1.0 - F;
      break;
    default:
      InternalError("491000");
      break;
  }
}
