// The LOWESS element (see LineElements.h): the robust smooth of each group's
// points drawn as a line, with the fits and residuals stored row by row in the
// columns FITS and RESIDUALS name (one column per data set).
#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/elements/ElementGroups.h"
#include "graph/elements/ElementPoints.h"
#include "graph/elements/LineElements.h"
#include "graph/elements/LineRoutines.h"
#include "graph/elements/Lowess.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/GroupPlots.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/legend/Legend.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kNoFurtherMessage = -1;

graphopt::GraphOptionState& O() { return mGraphOptions(); }

// A value outside [lower, upper]: the range message (kind 1 reals, 2 integers)
// and the sub-subcommand is ignored.
bool OutOfRange(double v, INT4 kind, double lower, double upper, INT4& errflag, INT4& endflag) {
  if (v >= lower && v <= upper) return false;
  GCHKRANGE(kind, lower, upper, 1);
  SUBCERR(kNoFurtherMessage, errflag, endflag);
  return true;
}

// FITS or RESIDUALS: one column per data set, copied into the integer work area.
void StoreColumns(INT4 mode, INT4 code, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (mItemLoaderContext().matrixPlot != 0) return SUBCERR(msg::kMatrixPlotLowess, errflag, endflag);
  const INT4 n = mArgCount();
  if (n != mGraphCore().panelCount) return SUBCERR(msg::kModelArgumentCount, errflag, endflag);
  if (mode != readers::kRead) return;
  INT4 list = 0;
  WRKGET(n, kWorkIntegers, list, WORK);
  if (Failed()) return;
  for (INT4 i = 1; i <= n; ++i) WORK.SetInt(list + i, mArgRef(i));
  readers::Option({static_cast<double>(code), static_cast<double>(n), static_cast<double>(list)}, WORK);
}

// F, NSTEPS, FITS and RESIDUALS (options 391 to 394).
void GLOWOPT(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr INT4 kPatterns[4] = {111, 111, 1920, 1920};
  const INT4 k = readers::Match("F   NSTEFITSRESI", kPatterns, 4, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  if (k > 4) return mGraphAssert("GAREA", "318000");
  if (k >= 3) return StoreColumns(mode, 390 + k, errflag, endflag, WORK);
  if (mArgCount() == 0) return;
  double v = ARGREAL(1, WORK);
  if (Failed()) return;
  if (k == 2) v = std::trunc(v);
  if (OutOfRange(v, k, 0.0, k == 1 ? 1.0 : 10.0, errflag, endflag)) return;
  if (mode == readers::kRead) readers::Option({390.0 + k, v}, WORK);
}

// The points sorted along the smoothing direction, those with a missing x or y
// moved to the end (in reverse order); m counts the others.
void SortForSmoothing(ElementPoints& p, INT4 direction, size_t& m, WorkArea& WORK) {
  GLOWSORT(p, direction, WORK);
  ElementPoints sorted;
  std::vector<size_t> missing;
  for (size_t i = 0; i < p.x.size(); ++i) {
    if (p.x[i] == kMissingValue || p.y[i] == kMissingValue) {
      missing.push_back(i);
      continue;
    }
    sorted.x.push_back(p.x[i]), sorted.y.push_back(p.y[i]), sorted.rows.push_back(p.rows[i]);
  }
  m = sorted.x.size();
  for (auto i = missing.rbegin(); i != missing.rend(); ++i)
    sorted.x.push_back(p.x[*i]), sorted.y.push_back(p.y[*i]), sorted.rows.push_back(p.rows[*i]);
  p = std::move(sorted);
}

// Writes each point's value into its row of the column (the missing value past
// the m smoothed points); first prepares the column for `length` rows, all missing.
void StoreByRow(INT4 column, bool prepare, INT4 length, const ElementPoints& p, const std::vector<double>& values,
                WorkArea& WORK) {
  if (prepare) {
    COLALC(length, column, 0, 1, WORK);
    if (Failed()) return;
    double* all = WORK.Words(mFGetRCAddress(VT_COL, column, 0) + 1);
    std::fill(all, all + length, kMissingValue);
  }
  double* rows = WORK.Words(mFGetRCAddress(VT_COL, column, 0) + 1);
  for (size_t i = 0; i < p.rows.size(); ++i)
    if (p.rows[i] <= length) rows[p.rows[i] - 1] = i < values.size() ? values[i] : kMissingValue;
}

// One group (k = -1 ungrouped): smooth, draw and store.
void SmoothGroup(ElementPoints p, INT4 k, bool firstGroup, INT4 storeLength, WorkArea& WORK) {
  const graphopt::SmootherOptions& o = O().smoother;
  const INT4 direction = O().switches.transpose == 1 ? 2 : 1;
  size_t m = 0;
  SortForSmoothing(p, direction, m, WORK);
  if (Failed()) return;
  const std::vector<double>& predictor = direction == 1 ? p.x : p.y;
  const std::vector<double>& response = direction == 1 ? p.y : p.x;
  std::vector<double> fits(m), residuals(m);
  LOWSMOOTH(predictor, response, static_cast<INT4>(m), o.fraction, o.steps, 0.0, fits, residuals);
  const std::span<const double> along(predictor.data(), m);
  if (direction == 1) {
    GCONNLINE(along, fits, k, WORK);
  } else {
    GCONNLINE(fits, along, k, WORK);
  }
  if (Failed()) return;
  const INT4 panel = O().panel;
  if (o.store[0] == 1)
    StoreByRow(WORK.Int(o.storeTarget[0] + panel), firstGroup, storeLength, p, fits, WORK);
  if (o.store[1] == 1 && !Failed())
    StoreByRow(WORK.Int(o.storeTarget[1] + panel), firstGroup, storeLength, p, residuals, WORK);
}

}  // namespace

void GLOWSORT(ElementPoints& p, INT4 direction, WorkArea& WORK) {
  const std::vector<INT4> order = mAscendingOrder(direction == 2 ? p.y : p.x, WORK);
  ElementPoints sorted;
  for (INT4 i : order) {
    const size_t j = static_cast<size_t>(i);
    sorted.x.push_back(p.x[j]), sorted.y.push_back(p.y[j]), sorted.rows.push_back(p.rows[j]);
  }
  p = std::move(sorted);
}

void GLOWRD(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  const std::vector<readers::AttributeReader> attributeReaders = {
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GLOWOPT(mode, found, e, end, WORK); },
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDSYMATT(mode, 2, found, e, end, WORK); }};
  mReadGroupedElement(39, true, attributeReaders, "GAREA", "160200", errflag, endflag, WORK);
}

void GLOWDR(WorkArea& WORK) {
  if (Failed()) return;
  const graphopt::SmootherOptions& o = O().smoother;
  const INT4 mark = WRKTOP(WORK);
  // Every point is copied first: a stored column may be one of the plotted ones.
  const ElementPoints all = mElementPoints(o.xData, o.yData, o.rows, {}, WORK);
  const INT4 legendKey = GLEGENDON() == 1 ? mNumberedSegmentKey("Region/Legend", "Lowess") : 0;
  GOPENNUM("Object/Data", "Lowess");
  GLINEATTR(1);
  const INT4 c = o.itemValue1;
  if (c == 0) {
    GDATAWIN();
    SmoothGroup(all, -1, true, o.rows, WORK);
  } else {
    ElementGroups groups;
    if (mBuildElementGroups(c, o.itemValue2, o.rows, legendKey, kLegendSmoother, groups, WORK)) {
      const double* W = mRequestWords(WORK);
      const INT4 length = groups.data.variables.front().count;
      mWalkElementGroups(groups, [&](INT4 k, std::span<const INT4> rows) {
        ElementPoints p;
        for (INT4 r : rows) {
          const size_t i = static_cast<size_t>(r - 1);
          p.x.push_back(all.x[i]), p.y.push_back(all.y[i]), p.rows.push_back(r);
        }
        GOPENNUM(".", "Group");
        SmoothGroup(std::move(p), k, k == 1, length, WORK);
        GCLOSESEG();
        mElementLegendKey(legendKey, kLegendSmoother, k, groups, [&] {
          GLINEATTR(1);
          mGroupLineAttributes(k, W);
        }, WORK);
      }, WORK);
    }
  }
  GCLOSESEG();
  WRKSTP(mark, WORK);
}
