// GJITTER: the jittered copies of the panels' coordinates (see PlotCommand.h).
//
// On each jittered axis of a panel of n rows the offsets are n values evenly
// spaced from -s to s (s = amount x range), dealt to the rows in a random order,
// so that no two rows get the same offset. A missing value stays missing. On a
// logarithmic axis the range is taken in decades over the positive values and a
// value is multiplied by 10^offset; an axis without positive values is left as it is.
#include <algorithm>
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "interp/RandomNumbers.h"
#include "qvxconsts.h"

namespace {

// The range of the axis's values: max - min (|max| x 0.1 when they are all equal
// and zeroRule is set), or the decades between the positive extremes on a log axis.
// False when a log axis has no positive value.
bool Range(const double* x, INT4 n, bool logAxis, bool zeroRule, double& range) {
  double low = 0.0, high = 0.0;
  bool any = false;
  for (INT4 i = 0; i < n; ++i) {
    const double v = x[i];
    if (v == kMissingValue || (logAxis && !(v > 0.0))) continue;
    if (!any) low = high = v;
    low = std::min(low, v);
    high = std::max(high, v);
    any = true;
  }
  if (logAxis) {
    if (!any) return false;
    range = std::log10(high) - std::log10(low);
    return true;
  }
  range = high - low;
  if (range == 0.0 && zeroRule) range = std::fabs(high) * 0.1;
  return true;
}

// Jitters one axis of panel p; the copy's data index, or 0 when not jittered.
INT4 JitterAxis(const PanelAxis& axis, double amount, bool logAxis, bool zeroRule, WorkArea& WORK) {
  const INT4 n = axis.rows;
  if (amount == kMissingValue || n <= 1) return 0;
  double range = 0.0;
  if (!Range(WORK.Words(axis.data + 1), n, logAxis, zeroRule, range)) return 0;
  INT4 result = 0;
  WRKGET(n, kWorkDoubles, result, WORK);
  if (Failed()) return 0;
  // The scratch goes back when the copy is made; the copy stays for the command.
  const INT4 mark = WRKTOP(WORK);
  INT4 random = 0, order = 0;
  WRKGET(n, kWorkDoubles, random, WORK);
  WRKGET(n, kWorkIntegers, order, WORK);
  if (Failed()) return 0;
  for (INT4 i = 1; i <= n; ++i) {
    WORK.SetWord(random + i, URAND(0));
    WORK.SetInt(order + i, i);
  }
  INT4* perm = reinterpret_cast<INT4*>(WORK.base + WorkArea::IntOffset(order + 1));
  std::sort(perm, perm + n, [&WORK, random](INT4 a, INT4 b) { return WORK.Word(random + a) < WORK.Word(random + b); });
  const double s = amount * range;
  const double* x = WORK.Words(axis.data + 1);
  for (INT4 j = 1; j <= n; ++j) {
    const INT4 i = perm[j - 1];
    const double offset = (2.0 * (j - 1) / (n - 1) - 1.0) * s;
    const double v = x[i - 1];
    double jittered = v;
    if (v != kMissingValue) jittered = logAxis ? v * std::pow(10.0, offset) : v + offset;
    WORK.SetWord(result + i, jittered);
  }
  WRKSTP(mark, WORK);
  // The copy is read like a column: its values from result + 1 on.
  return result;
}

}  // namespace

void GJITTER(WorkArea& WORK, WorkArea&) {
  const graphopt::GraphOptionState& opt = mGraphOptions();
  const double* amounts = opt.other.plot;
  for (INT4 p = 1; p <= mGraphCore().panelCount && !Failed(); ++p) {
    PanelAxis x, y, z;
    GETPANEL(p, x, y, z, WORK);
    const PanelAxis* axes[3] = {&x, &y, &z};
    for (INT4 a = 1; a <= 3 && !Failed(); ++a) {
      if (a == 3 && z.column == 0) continue;
      const bool logAxis = a <= 2 && opt.tick.logScale[a - 1] == 1;
      const INT4 copy = JitterAxis(*axes[a - 1], amounts[a - 1], logAxis, a <= 2, WORK);
      if (copy == 0) continue;
      GPANAXOPTA(p, a, copy, WORK);
      if (p != 1) continue;
      ItemLoaderContext& context = mItemLoaderContext();
      (a == 1 ? context.xData : (a == 2 ? context.yData : context.zData)) = copy;
    }
  }
}
