// The shared line routines (see LineRoutines.h).
#include "graph/elements/LineRoutines.h"

#include <algorithm>
#include <numeric>

#include "compute/ErrorRecorder.h"
#include "compute/MergeSorts.h"
#include "compute/ScratchBlocks.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "graph/engine/styles/GroupStyles.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GeometryTools.h"

namespace {

// An array of n doubles from the scratch blocks whatever its size, not cleared
// first (the mapping writes every element). Arrays of tens of thousands of points
// fall below the size the scratch vectors keep and would take fresh pages from
// the system at each line; these stay in memory already touched.
class FigureArray {
 public:
  explicit FigureArray(size_t n)
      : n_(n), bytes_(std::max<size_t>(n, 1) * sizeof(double)),
        data_(static_cast<double*>(mScratchBlocks().take(bytes_))) {}
  ~FigureArray() { mScratchBlocks().give(data_, bytes_); }
  FigureArray(const FigureArray&) = delete;
  FigureArray& operator=(const FigureArray&) = delete;
  operator std::span<double>() { return {data_, n_}; }
  double* data() { return data_; }

 private:
  size_t n_, bytes_;
  double* data_;
};

graphopt::GraphOptionState& O() { return mGraphOptions(); }

void Permute(std::vector<double>& values, const std::vector<INT4>& order) {
  std::vector<double> sorted(values.size());
  for (size_t i = 0; i < order.size(); ++i) sorted[i] = values[static_cast<size_t>(order[i])];
  values.swap(sorted);
}

// The value axis of a chart or histogram: 2, or 1 in a transposed graph.
INT4 ValueAxis() { return O().switches.transpose == 1 ? 1 : 2; }

}  // namespace

std::vector<INT4> mAscendingOrder(std::span<const double> values, WorkArea& WORK) {
  const INT4 n = static_cast<INT4>(values.size());
  std::vector<INT4> rows(values.size());
  std::iota(rows.begin(), rows.end(), 1);
  if (n >= 2) {
    // The sort reads its keys from the work area: key of row r at word keys + r.
    const INT4 mark = WRKTOP(WORK);
    INT4 keys = 0;
    WRKGET(n, kWorkWords, keys, WORK);
    if (!Failed()) {
      std::copy(values.begin(), values.end(), WORK.Words(keys + 1));
      MSORTVAL(keys, n, 0, rows.data(), 0, 0, 0, WORK, WORK);
    }
    WRKSTP(mark, WORK);
  }
  for (INT4& r : rows) --r;
  return rows;
}

void GORDERPTS(std::vector<double>& x, std::vector<double>& y, INT4 order, WorkArea& WORK) {
  if (order != 1 && order != 2) return;
  // Points already in order (a time series along its index) stay as they are:
  // the stable sort would give them back unchanged.
  const std::vector<double>& keys = order == 1 ? x : y;
  if (std::is_sorted(keys.begin(), keys.end())) return;
  const std::vector<INT4> permutation = mAscendingOrder(keys, WORK);
  Permute(x, permutation);
  Permute(y, permutation);
}

void GSTEPPTS(std::vector<double>& x, std::vector<double>& y, INT4 order, INT4 stepKind) {
  const size_t n = std::min(x.size(), y.size());
  if (n < 2) return;
  const bool alongY = order == 2 || (order == 0 && O().switches.transpose == 1);
  const std::vector<double>& u = alongY ? y : x;
  const std::vector<double>& v = alongY ? x : y;
  const bool extendEnds = O().switches.controlChart != 0;
  // The interval [a, b] of point i along u; b of one point is a of the next.
  auto a = [&](size_t i) {
    if (stepKind == 0) {
      if (i == 0) return extendEnds ? u[0] - (u[1] - u[0]) * 0.5 : u[0];
      return u[i] + (u[i] - u[i - 1]) * -0.5;
    }
    return stepKind == 1 ? (i == 0 ? u[0] : u[i - 1]) : u[i];
  };
  auto b = [&](size_t i) {
    if (stepKind == 0) {
      if (i == n - 1) return extendEnds ? u[n - 1] + (u[n - 1] - u[n - 2]) * 0.5 : u[n - 1];
      return u[i] + (u[i + 1] - u[i]) * 0.5;
    }
    return stepKind == 1 ? u[i] : (i == n - 1 ? u[n - 1] : u[i + 1]);
  };
  std::vector<double> su = {a(0), b(0)}, sv = {v[0], v[0]};
  for (size_t i = 1; i < n; ++i) {
    if (v[i] == v[i - 1]) {
      su.back() = b(i);
      continue;
    }
    su.insert(su.end(), {a(i), b(i)});
    sv.insert(sv.end(), {v[i], v[i]});
  }
  x = alongY ? std::move(sv) : std::move(su);
  y = alongY ? std::move(su) : std::move(sv);
}

double GDEFBASE(INT4 direction, WorkArea& WORK) {
  const PanelScales& p = mPanelScales();
  const size_t axis = static_cast<size_t>(std::clamp(direction, 1, 3) - 1);
  const double lo = p.scaleMin[axis], hi = p.scaleMax[axis];
  if (direction == 3 || direction != ValueAxis()) return lo;
  if (mGraphCommandIs("HIST")) return lo > 0.0 ? lo : 0.0;
  if (!mGraphCommandIs("CHAR")) return lo;
  PanelAxis x, y, z;
  GETPANEL(O().panel, x, y, z, WORK);
  const bool counting = y.function >= 8 && y.function <= 10;
  if (counting || O().chartAux.cpercent == 1) return lo > 0.0 ? lo : 0.0;
  if (lo >= 0.0 && hi >= 0.0) return lo;
  if (lo < 0.0 && hi < 0.0) return hi;
  return 0.0;
}

void GMAPPTS(std::span<const double> a, std::span<const double> b, INT4 exchange, std::span<double> outX,
             std::span<double> outY) {
  const PanelScales& p = mPanelScales();
  const std::span<const double> horizontal = exchange == 1 ? b : a, vertical = exchange == 1 ? a : b;
  for (size_t i = 0; i < outX.size(); ++i) {
    outX[i] = GRATIO(horizontal[i], p.scaleMin[0], p.scaleMax[0], p.regionStart[0], p.regionEnd[0]);
    outY[i] = GRATIO(vertical[i], p.scaleMin[1], p.scaleMax[1], p.regionStart[1], p.regionEnd[1]);
  }
}

void mDefaultLineType(INT4 k) {
  INT4 type = 0;
  GLTYPEK(k, type);
  GSETLTYPE(type);
  O().lineAttr.currentLineType = type;
}

void mGroupLineAttributes(INT4 k, const double* W) {
  if (O().lineAttr.type.count == 0) mDefaultLineType(k);
  GCONNATTR(k, 1, W);
}

void GCONNLINE(std::span<const double> x, std::span<const double> y, INT4 k, WorkArea& WORK) {
  if (Failed()) return;
  graphopt::GraphOptionState& s = O();
  const graphopt::LineAttrOptions& line = s.lineAttr;
  const bool listed = line.type.count > 0 || line.colour.count > 0 || line.size.count > 0;
  if (k != -1 && !listed) mDefaultLineType(k);
  GCONNATTR(k == -1 ? s.panel : k, 1, mRequestWords(WORK));
  // Overlaid pairs differ by their line types where none was given.
  if (k == -1 && s.switches.overlay != 0 && mGraphCore().panelCount >= 2 && line.type.count == 0)
    mDefaultLineType(s.panel);
  const size_t n = std::min(x.size(), y.size());
  // A line's figure points in memory that earlier lines already touched.
  FigureArray fx(n), fy(n);
  const INT4* logScale = s.tick.logScale;
  if (logScale[0] == 1 || logScale[1] == 1) {
    ScratchVector<double> lx(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n));
    ScratchVector<double> ly(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(n));
    for (size_t i = 0; i < n; ++i) GLOG10XY(lx[i], ly[i]);
    GMAPPTS(lx, ly, 0, fx, fy);
  } else {
    GMAPPTS(x.first(n), y.first(n), 0, fx, fy);
  }
  GPOLYLINE(static_cast<INT4>(n), fx.data(), fy.data());
}
