// The guarded logarithm and the logarithmic scale (see LogScale.h, AxisScale.h).
#include "graph/engine/scale/LogScale.h"

#include <cmath>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "graph/engine/scale/AxisScale.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"

// Takes checked common logarithms and builds the decade scale of a logarithmic axis on them.
// GLOGSCALE notices a bad end by the growth of the error count, so it writes its outputs only
// after both logarithms succeed.
double GLOG10CHK(double value) {
  if (value > 0.0) return std::log10(value);
  constexpr std::string_view text = "Invalid coordinate value with logscale";
  mPutError(text);
  return kMissingValue;
}

bool GLOGSCALE(INT4 useMin, INT4 useMax, double dmin, double dmax, LogScale& out, INT4& minorCount) {
  const INT4 before = mErrorCount();
  const double l1 = GLOG10CHK(dmin);
  if (mErrorCount() > before) return false;
  const double l2 = GLOG10CHK(dmax);
  if (mErrorCount() > before) return false;
  // Data from 3 to 2500 has logarithms 0.48 and 3.40, so the decades run from 0 to 4 and give 5
  // ticks.
  const INT4 e1 = static_cast<INT4>(std::floor(l1)), e2 = static_cast<INT4>(std::ceil(l2));
  const INT4 n = e2 - e1;
  double s1 = 0.0, s2 = 0.0;
  INT4 a = 0, b = 0;
  GLOGENDS(n, l1, l2, s1, s2, a, b);
  out.e1 = e1;
  out.e2 = e2;
  out.ticks = n + 1;
  out.smin = useMin == 1 ? l1 : s1;
  out.smax = useMax == 1 ? l2 : s2;
  // The width comes from the GLOGENDS ends, even where the data's own ends are kept.
  if (minorCount == 0) minorCount = s2 - s1 < 3.0 ? 8 : s2 - s1 < 6.0 ? 3 : 1;
  return true;
}
