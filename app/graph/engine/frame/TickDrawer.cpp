// The tick drawer: which axes, the major tick positions, their lengths, the major
// and minor tick marks and their records (see TickDrawing.h).
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/Views.h"
#include "graph/engine/frame/TickDrawing.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/MatrixPlotCommand.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/AxisScale.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "graph/engine/scale/LogScale.h"
#include "graph/engine/scale/PanelRanges.h"
#include "graph/engine/scale/TimeScales.h"
#include "graph/engine/symbol/Categories.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"
#include "kernels/SortKernels.h"

namespace {

using graphopt::F;

constexpr double kTolerance = 1.0E-12;

graphopt::GraphOptionState& O() { return mGraphOptions(); }
const double* Request(WorkArea& WORK) { return WORK.Words(1) - 1; }

// The current panel's slot of axis a.
PanelAxis PanelSlot(INT4 a, WorkArea& WORK) {
  PanelAxis x, y, z;
  GETPANEL(O().panel, x, y, z, WORK);
  return a == 1 ? x : a == 2 ? y : z;
}

// The data limits of axis a become lo and hi; the window follows them so that
// the limits keep mapping onto the axis's effective data region.
void SetDataLimits(INT4 a, double lo, double hi) {
  PanelScales& s = mPanelScales();
  const INT4 i = a - 1;
  const double* data = O().regions.data;
  s.scaleMin[i] = lo;
  s.scaleMax[i] = hi;
  const double length = s.regionEnd[i] - s.regionStart[i];
  if (length <= 0.0) return;
  const double perFraction = (hi - lo) / length;
  s.lowExtension[i] = (s.regionStart[i] - data[i]) * perFraction;
  s.highExtension[i] = (data[i + 3] - s.regionEnd[i]) * perFraction;
  s.windowMin[i] = lo - s.lowExtension[i];
  s.windowMax[i] = hi + s.highExtension[i];
}

double Log10OrLowest(double v) { return v > 0.0 ? std::log10(v) : -HUGE_VAL; }

// The tick positions given with the item.
std::vector<double> GivenPositions(WorkArea& WORK) {
  const graphopt::TickOptions& t = O().tick;
  std::vector<double> p;
  for (INT4 i = 1; i <= t.positionCount; ++i) p.push_back(WORK.Word(t.positionIndex + i));
  return p;
}

// Half away from zero.
double RoundHalfAway(double v) { return v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

// Default ticks of a continuous axis: the positions, the step, and the axis's new
// data limits; false when the command failed.
bool DefaultTicks(INT4 a, std::vector<double>& pos, double& step, WorkArea& WORK) {
  graphopt::TickOptions& t = O().tick;
  const graphopt::RegionDefaults& g = O().regions;
  const INT4 i = a - 1;
  double lo = 0.0, hi = 0.0;
  INT4 count = 0;
  GCATVARS(a, lo, hi, count, WORK);
  if (Failed()) return false;
  const bool minGiven = Given(g.rangeMin[i]), maxGiven = Given(g.rangeMax[i]);
  if (minGiven || maxGiven) GUSERRANGE(a, lo, hi);
  const bool logAxis = GISLOG(a) == 1;
  if (logAxis && t.majorCount == 0 && lo > 0.0 && hi > 0.0 && std::log10(hi) - std::log10(lo) >= 0.5) {
    LogScale scale;
    if (!GLOGSCALE(minGiven ? 1 : 0, maxGiven ? 1 : 0, lo, hi, scale, t.minorCount)) return false;
    for (INT4 e = scale.e1; e <= scale.e2; ++e) pos.push_back(e);
    step = kMissingValue;
    SetDataLimits(a, scale.smin, scale.smax);
    return true;
  }
  ScaleInputs in;
  if (t.majorCount >= 1) in.nmin = in.nmax = t.majorCount;
  in.dmin = lo;
  in.dmax = hi;
  const bool contour = mGraphCommandIs("CONT") || mGraphCommandIs("RSCO");
  const double low1 = contour ? F(0.01f) : F(0.15f), low2 = contour ? F(0.01f) : F(0.03f);
  in.mnls = minGiven ? 0.0 : low1;
  in.mnus = minGiven ? 0.0 : low2;
  in.mxls = maxGiven ? 0.0 : low2;
  in.mxus = maxGiven ? 0.0 : low1;
  in.toll = in.tolu = F(0.99f);
  in.tolerance = kTolerance;
  const DateTimeAxis& dt = mDateTimeAxis(a);
  const bool dateTimeScale = a <= 2 && dt.column != 0 && dt.category == 0 &&
                             (mGraphCommandIs("PLOT") || mGraphCommandIs("HIST") || mGraphCommandIs("CHAR") ||
                              mGraphCommandIs("BOXP"));
  const ScaleResult r = dateTimeScale ? GSCALEDT(in, a == 1 ? 1 : 0) : GSCALE(in);
  step = r.step;
  for (INT4 k = 0; k < r.ticks; ++k) {
    double v = r.tmin + k * r.step;
    if (std::fabs(v) < std::fabs(r.step) * kTolerance) v = 0.0;  // a rounding residue
    pos.push_back(dateTimeScale ? mDateTimeAxisValue(dt, v) : v);
  }
  double low = r.smin, high = r.smax;
  if (logAxis) {
    INT4 n = static_cast<INT4>(pos.size());
    const INT4 underHalf = !(lo > 0.0 && hi > 0.0 && std::log10(hi) - std::log10(lo) >= 0.5) ? 1 : 0;
    GTICKLOG(underHalf, n, lo, hi, pos.data(), low, high, WORK);
    if (Failed()) return false;
    pos.resize(static_cast<size_t>(n));
  }
  SetDataLimits(a, low, high);
  return true;
}

bool MatrixPlot() { return mItemLoaderContext().matrixPlot != 0; }

// Default ticks of a matrix cell's axis: exactly max(n, 2) ticks of a nice scale
// when the item asks for n; otherwise two ticks at a quarter and three quarters
// of the variable's range, or one at its only value. The cell's scale stays.
bool MatrixTicks(INT4 a, std::vector<double>& pos, double& step, WorkArea& WORK) {
  const graphopt::TickOptions& t = O().tick;
  double lo = 0.0, hi = 0.0;
  INT4 count = 0;
  GCATVARS(a, lo, hi, count, WORK);
  if (Failed()) return false;
  if (t.majorCount >= 1) {
    ScaleInputs in;
    in.nmin = in.nmax = std::max(t.majorCount, INT4{2});
    in.dmin = lo;
    in.dmax = hi;
    in.mnls = in.mxus = F(0.15f);
    in.mnus = in.mxls = F(0.03f);
    in.toll = in.tolu = F(0.99f);
    in.tolerance = kTolerance;
    const ScaleResult r = GSCALE(in);
    step = r.step;
    for (INT4 k = 0; k < r.ticks; ++k) pos.push_back(r.tmin + k * r.step);
    return true;
  }
  if (count == 1) {
    pos.push_back(lo);
    return true;
  }
  pos = {lo + 0.25 * (hi - lo), lo + 0.75 * (hi - lo)};
  return true;
}

// The time axis of a time-series graph: only the item's positions that lie on
// the axis's time positions; none without such positions.
void TimePositions(INT4 a, std::vector<double>& pos, WorkArea& WORK) {
  INT4 count = 0, position = 0;
  GTSTICKSIN(mPanelScales().positions[a - 1], count, position, WORK);
  if (Failed() || position == 0) return;
  for (INT4 i = 1; i <= count; ++i) pos.push_back(WORK.Word(position + i));
}

// The major tick positions of axis a (data units; logarithms on a log axis).
bool MajorPositions(INT4 a, std::vector<double>& pos, double& step, WorkArea& WORK) {
  const graphopt::TickOptions& t = O().tick;
  step = kMissingValue;
  if (mTimeAxis() == a) {
    TimePositions(a, pos, WORK);
    return !Failed();
  }
  const PanelAxis slot = PanelSlot(a, WORK);
  if (Failed()) return false;
  if (slot.role == 1) {
    // Category numbers, or the run of given positions that name categories.
    CategoryList categories;
    const INT4 n = GCATCURRENT(a, categories, WORK, WORK);
    if (Failed()) return false;
    if (t.positionCount == 0) {
      for (INT4 k = 1; k <= n; ++k) pos.push_back(k);
      return true;
    }
    bool inRun = false;
    for (double v : GivenPositions(WORK)) {
      const double k = RoundHalfAway(v);
      const bool category = k >= 1.0 && k <= n;
      if (category) {
        inRun = true;
        pos.push_back(v);
      } else if (inRun) {
        break;
      }
    }
    return true;
  }
  if (t.positionCount == 0 && MatrixPlot()) return MatrixTicks(a, pos, step, WORK);
  if (t.positionCount == 0) {
    if (!DefaultTicks(a, pos, step, WORK)) return false;
    // A histogram's data axis: its ticks at its midpoints or cut points.
    const HistogramRange& h = mHistogramRange();
    const INT4 dataAxis = O().switches.transpose == 1 ? 2 : 1;
    if (mGraphCommandIs("HIST") && a == dataAxis && h.tickCount > 0) {
      pos.assign(WORK.Words(h.tickIndex + 1), WORK.Words(h.tickIndex + 1) + h.tickCount);
      step = kMissingValue;
    }
    return true;
  }
  pos = GivenPositions(WORK);
  if (GISLOG(a) == 1) {
    double lo = 0.0, hi = 0.0;
    INT4 count = 0;
    GCATVARS(a, lo, hi, count, WORK);
    if (Failed()) return false;
    const INT4 underHalf = !(lo > 0.0 && hi > 0.0 && std::log10(hi) - std::log10(lo) >= 0.5) ? 1 : 0;
    INT4 n = static_cast<INT4>(pos.size());
    PanelScales& s = mPanelScales();
    double low = s.scaleMin[a - 1], high = s.scaleMax[a - 1];
    GTICKLOG(underHalf, n, lo, hi, pos.data(), low, high, WORK);
    if (Failed()) return false;
    pos.resize(static_cast<size_t>(n));
    SetDataLimits(a, low, high);
  }
  return true;
}

// A tick across the frame edge of the axis side at figure coordinate f.
void TickMark(INT4 a, INT4 side, double f, double inside, double outward) {
  const double* r = O().regions.data;  // x-min, y-min, z-min, x-max, y-max, z-max
  const double edge = a == 1 ? (side == 1 ? r[1] : r[4]) : (side == 1 ? r[0] : r[3]);
  const double out = side == 1 ? -outward : outward, in = side == 1 ? inside : -inside;
  const double across[2] = {edge + out, edge + in}, along[2] = {f, f};
  a == 1 ? GPOLYLINE(2, along, across) : GPOLYLINE(2, across, along);
}

// Outward and inward length of a tick of length L in orientation k.
void Lengths(INT4 k, double L, double& outward, double& inside) {
  outward = k == 2 ? 0.0 : L;
  inside = k == 2 || k == 3 ? L : 0.0;
}

// Copies the values into a new block of the work area; its index (values from
// index + 1 on), 0 when there are none.
INT4 Record(const std::vector<double>& values, WorkArea& WORK) {
  if (values.empty()) return 0;
  INT4 b = 0;
  WRKGET(static_cast<INT4>(values.size()) + 1, kWorkDoubles, b, WORK);
  if (Failed()) return 0;
  for (size_t i = 0; i < values.size(); ++i) WORK.SetWord(b + 1 + static_cast<INT4>(i), values[i]);
  return b;
}

// Closes the tick set's segments still open when the command fails.
struct OpenSegments {
  INT4 n = 0;
  void Open(const char* name) {
    GOPENSEG(name);
    ++n;
  }
  void Close() {
    if (n > 0) GCLOSESEG(), --n;
  }
  ~OpenSegments() {
    while (n > 0) Close();
  }
};

// Ticks and labels of axis a on the item's side.
void DrawAxis(INT4 a, WorkArea& WORK) {
  graphopt::GraphOptionState& o = O();
  graphopt::TickOptions& t = o.tick;
  const INT4 side = t.side == 2 ? 2 : 1;
  graphopt::TickRecord& rec = o.frame.side[a - 1][side - 1];
  const graphopt::GraphSwitches& sw = o.switches;
  // The later members of an overlaid graph share the first one's ticks.
  if (sw.overlay != 0 && o.panel >= 2 && (sw.sameAxes == a || sw.sameAxes == 3)) return;
  const INT4 categoryAxis = sw.transpose == 1 ? 2 : 1;
  // A boxplot of a column without category column has no category ticks.
  const PanelAxis categorySlot = mGraphCommandIs("BOXP") && a == categoryAxis ? PanelSlot(a, WORK) : PanelAxis{};
  if (mGraphCommandIs("BOXP") && a == categoryAxis && t.positionCount == 0 && sw.overlay == 0 &&
      (categorySlot.role != 1 || categorySlot.column == 0))
    return;
  if (Failed()) return;
  const double* W = Request(WORK);
  // Ticks hidden by the matrix grid are computed and recorded, not drawn.
  const bool hidden = mMatrixTicksHidden(a, side);
  const INT4 lineType = o.lineAttr.currentLineType;
  const auto lines = [&](INT4 set) {
    GCONNATTR(set, 1, W);
    if (hidden) o.lineAttr.currentLineType = 0;
  };
  struct Restore {
    bool on;
    INT4& target;
    INT4 value;
    ~Restore() {
      if (on) target = value;
    }
  } restore{hidden, o.lineAttr.currentLineType, lineType};
  const bool labelsOff = t.labelsOff != 0 || hidden;
  OpenSegments segs;
  GOPENNUM("Object/Frame/Tick", "Set");
  segs.n = 1;
  mSetFigureView();
  GLINEATTR(1);
  segs.Open("Major");
  lines(1);
  std::vector<double> pos;
  double step = kMissingValue;
  if (!MajorPositions(a, pos, step, WORK)) return;
  // Lengths; a matrix cell's default length follows the cell's size.
  const double L = Given(t.majorLength) ? t.majorLength
                   : MatrixPlot()       ? std::max(F(0.02f) * mMatrixPlot().geometry.panelScale, F(0.02f) * 0.5)
                                        : F(0.02f);
  double outward = 0.0, inside = 0.0;
  Lengths(t.majorOrientation, L, outward, inside);
  rec.outwardTickLength = outward;
  // Sorted, mapped, the ticks outside the data rectangle dropped.
  const INT4 n = static_cast<INT4>(pos.size());
  std::vector<INT4> order(static_cast<size_t>(std::max(n, INT4{1})));
  if (n > 0) QSORTIX(pos.data(), n, order.data());
  const PanelScales& s = mPanelScales();
  const double lo = s.scaleMin[a - 1], hi = s.scaleMax[a - 1];
  const double dlo = s.regionStart[a - 1], dhi = s.regionEnd[a - 1];
  std::vector<double> figure, value, kept;
  std::vector<INT4> number;
  for (INT4 k = 0; k < n; ++k) {
    const INT4 j = order[static_cast<size_t>(k)];
    const double v = pos[static_cast<size_t>(j - 1)];
    const double f = GRATIO(v, lo, hi, dlo, dhi);
    const bool inside_ = f >= dlo - kTolerance && f <= dhi + kTolerance;
    figure.push_back(inside_ ? f : 0.0);
    value.push_back(v);
    number.push_back(j);
    if (!inside_) continue;
    kept.push_back(f);
    TickMark(a, side, f, inside, outward);
  }
  rec.majorStart = Record(kept, WORK);
  rec.majorCount = static_cast<INT4>(kept.size());
  rec.record[0] = step;
  if (Failed()) return;
  segs.Close();
  // Minor ticks; a single major tick has no interval to divide and gets none.
  rec.minorStart = 0;
  rec.minorCount = 0;
  const bool categorical = PanelSlot(a, WORK).role == 1;
  if (!categorical && t.minorCount > 0 && kept.size() >= 2) {
    segs.Open("Minor");
    lines(2);
    const double m = Given(t.minorLength) ? t.minorLength : L / 2.0;
    double minorOut = 0.0, minorIn = 0.0;
    Lengths(t.minorOrientation, m, minorOut, minorIn);
    rec.outwardTickLength = std::max(rec.outwardTickLength, minorOut);
    std::vector<double> minor(static_cast<size_t>((kept.size() + 1) * static_cast<size_t>(t.minorCount)));
    INT4 drawn = 0;
    GMINORTK(side, a, minor.data(), rec.majorCount, kept.data(), t.minorCount, minorIn, minorOut, drawn,
             GISLOG(a) == 1 && !Given(step) ? 1 : 0);
    minor.resize(static_cast<size_t>(drawn));
    rec.minorStart = Record(minor, WORK);
    rec.minorCount = drawn;
    if (Failed()) return;
    segs.Close();
  }
  // Labels.
  if (!labelsOff) {
    GTEXTATTR(1);
    graphopt::LabelOptions& lab = o.label;
    const bool automatic = lab.placement[0] == -9 && lab.placement[1] == -9;
    if (automatic) {
      static constexpr INT4 kDefaults[2][2][2] = {{{0, 2}, {0, -2}}, {{1, 0}, {-1, 0}}};
      lab.placement[0] = kDefaults[a - 1][side - 1][0];
      lab.placement[1] = kDefaults[a - 1][side - 1][1];
      // A matrix cell's slanted x labels end at their ticks below the grid and
      // start at them above it.
      if (a == 1 && MatrixPlot() && !Given(lab.angle[0])) lab.placement[0] = side == 1 ? 1 : -1;
    }
    GLABELATTR(1, 1, W);
    GTICKLAB(a, side, lo, hi, number.data(), n, value.data(), figure.data(), WORK);
    double h = 0.0;
    GTEXTHGT(h);
    t.labelDepth[a - 1][2] = h;
    if (automatic) lab.placement[0] = lab.placement[1] = -9;
    if (Failed()) return;
  }
  rec.ticksDrawn = 1;
  rec.labelsDrawn = labelsOff ? 0 : 1;
}

}  // namespace

bool mMatrixTicksHidden(INT4 a, INT4 side) {
  if (mItemLoaderContext().matrixPlot == 0) return false;
  namespace mp = matrixplot;
  const MatrixPlotState& m = mMatrixPlot();
  const mp::Layout& l = m.layout;
  const INT4 r = m.row, c = m.column;
  const bool edge = a == 1 ? (side == 1 ? r == l.rows : r == 1) : (side == 1 ? c == 1 : c == l.columns);
  if (!edge) return true;
  if (l.labelMode != mp::kDiagonal || (l.form != mp::kLowerLeft && l.form != mp::kUpperRight)) return false;
  const bool lowerLeft = l.form == mp::kLowerLeft;
  const bool diagonalCorner = (r == 1 && c == 1) || (r == l.rows && c == l.columns);
  if (diagonalCorner && side == (lowerLeft ? 1 : 2)) return true;
  return lowerLeft ? (r == 1 && c == l.columns) : (r == l.rows && c == 1);
}

INT4 mTimeAxis() {
  if (mGraphCore().timeSeries == 0) return 0;
  return O().switches.transpose == 1 ? 2 : 1;
}

void GTICKDR(WorkArea& WORK) {
  if (Failed()) return;
  if (mGraphCommandIs("CHAR") || mGraphCommandIs("BOXP") || mGraphCommandIs("PLOT")) {
    if (mDateTimeAxis(1).category == 0 && mDateTimeAxis(2).category == 0) {
      mDateTimeAxis(1).column = 0;
      mDateTimeAxis(2).column = 0;
    }
  }
  INT4 both = 0, axis = 0;
  GAXISOF(O().tick.axis, both, axis, WORK);
  if (Failed() || axis < 1 || axis > 2) return;
  DrawAxis(axis, WORK);
  // A time-series plot labels its time axis by its own levels: only x here.
  if (both == 1 && axis == 1 && !Failed() && mGraphCore().timeSeries == 0) DrawAxis(2, WORK);
}

void GMINORTK(INT4 side, INT4 axis, double* out, INT4 majorCount, const double* major, INT4 minorCount,
              double inside, double outward, INT4& drawn, INT4 logAxis) {
  drawn = 0;
  if (majorCount < 1 || minorCount < 1) return;
  const PanelScales& s = mPanelScales();
  const double dlo = s.regionStart[axis - 1], dhi = s.regionEnd[axis - 1];
  auto place = [&](double f) {
    if (f < dlo - kTolerance || f > dhi + kTolerance) return;
    out[drawn++] = f;
    TickMark(axis, side, f, inside, outward);
  };
  const INT4 n = minorCount;
  if (logAxis == 1) {
    // The decade's values whose logarithms give the minor ticks.
    std::vector<double> v;
    if (n == 8) v = {2, 3, 4, 5, 6, 7, 8, 9};
    else if (n == 3) v = {2.5, 5, 7.5};
    else if (n == 1) v = {5};
    else
      for (INT4 k = 1; k <= n; ++k) v.push_back(10.0 * k / (n + 1));
    const double first = majorCount >= 2 ? major[1] - major[0] : major[0];
    for (auto it = v.rbegin(); it != v.rend(); ++it) place(major[0] - (1.0 - std::log10(*it)) * first);
    for (INT4 i = 0; i < majorCount; ++i) {
      const double D = i + 1 < majorCount ? major[i + 1] - major[i] : (majorCount >= 2 ? major[i] - major[i - 1] : major[0]);
      for (double x : v) place(major[i] + std::log10(x) * D);
    }
    return;
  }
  double spacing = majorCount >= 2 ? (major[1] - major[0]) / (n + 1) : 0.0;
  for (INT4 k = n; k >= 1; --k) place(major[0] - k * spacing);
  for (INT4 i = 0; i < majorCount; ++i) {
    if (i + 1 < majorCount) spacing = (major[i + 1] - major[i]) / (n + 1);
    for (INT4 k = 1; k <= n; ++k) place(major[i] + k * spacing);
  }
}

void GTICKLOG(INT4 underHalf, INT4& count, double dataMin, double dataMax, double* positions, double& low,
              double& high, WorkArea& WORK) {
  (void)WORK;
  if (Failed()) return;
  INT4 kept = 0;
  for (INT4 i = 0; i < count; ++i)
    if (positions[i] > 0.0) positions[kept++] = std::log10(positions[i]);
  count = kept;
  const double l1 = GLOG10CHK(dataMin);
  if (Failed()) return;
  const double l2 = GLOG10CHK(dataMax);
  if (Failed()) return;
  if (underHalf == 1) {
    const double newLow = low > 0.0 ? std::log10(low) : l1;
    const double last = kept > 0 ? positions[kept - 1] : newLow;
    high = high < newLow ? last : std::max(Log10OrLowest(high), last);
    low = newLow;
    return;
  }
  const INT4 e1 = static_cast<INT4>(std::trunc(l1 >= 0.5 ? l1 : l1 - 1.0));
  const INT4 e2 = static_cast<INT4>(std::trunc(l2 >= -0.5 ? l2 + 1.0 : l2));
  INT4 a = 0, b = 0;
  GLOGENDS(e2 - e1, l1, l2, low, high, a, b);
}
