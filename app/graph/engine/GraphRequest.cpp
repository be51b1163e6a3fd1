// The programmatic graph composition (see GraphRequest.h).
#include "graph/engine/GraphRequest.h"

#include <algorithm>
#include <cmath>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/scale/AxisRanges.h"
#include "interp/InterpreterAccess.h"
#include "interp/CommandCycle.h"
#include "interp/InterpreterSizes.h"
#include "interp/ParsedCommand.h"
#include "kernels/NormalQuantile.h"
#include "kernels/Quantiles.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

// Supplies the histogram intervals of a column and the confidence interval of its mean. The first
// goes through the installed layout engine, so a replacement engine changes the intervals too,
// while the second is computed here directly from the column's values.
void GHISTINT(INT4 column, INT4& k, std::vector<double>& positions, WorkArea&) {
  mGraphLayoutEngine().histogramIntervals(column, k, positions);
}

void MEANCI(INT4 kind, INT4 column, double halfAlpha, double sigma, double& centre, double& lower, double& upper,
            WorkArea&) {
  const INT4 n = mGetRCRowCt(VT_COL, column);
  const double* x = mGetRCValuePtr(VT_COL, column);
  double sum = 0.0;
  INT4 m = 0;
  for (INT4 r = 0; r < n; ++r)
    if (x[r] < kMissingValue) {
      // Missing values fail the comparison above, so they count neither in the sum nor in m.
      sum += x[r];
      ++m;
    }
  centre = kMissingValue;
  // One value gives no spread: m - 1 would be a zero divisor below. Kinds above 4 stop here too,
  // although their sigma is given.
  if (m <= 1) return;
  centre = sum / m;
  double half = 0.0;
  if (kind <= 4) {
    double ss = 0.0;
    for (INT4 r = 0; r < n; ++r)
      if (x[r] < kMissingValue) ss += (x[r] - centre) * (x[r] - centre);
    // The quantile of a small lower-tail probability is negative, so the minus sign makes the
    // half-width positive. Values 1, 2, 3 with halfAlpha 0.025 give ss = 2, s = 1, t = -4.303 and
    // a half-width of 4.303 / 1.732 = 2.484, so the limits are -0.484 and 4.484.
    half = -TQUANT(halfAlpha, m - 1) * std::sqrt(ss / (m - 1)) / std::sqrt(static_cast<double>(m));
  } else {
    double z = 0.0;
    INVNORMAL(halfAlpha, z);
    half = -z * sigma / std::sqrt(static_cast<double>(m));
  }
  lower = centre - half;
  upper = centre + half;
}
