// Axis ranges of the current panel (see PanelRanges.h).
#include "graph/engine/scale/PanelRanges.h"

#include <initializer_list>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/ChartPanelSources.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/FormatAccess.h"

namespace {


// Finds the data range of one axis. GCATVARS picks the source: the control chart's own answer, all
// panels together when the axis is shared, or the current panel alone. The histogram and chart
// rules are applied inside the panel routines, and GRANGEEXT comes last, so annotations and tick
// positions widen a finished range. Much of the input is shared state: the graph options, the
// histogram's range and the axis descriptors, the last of which SinglePanel also updates.
bool In(INT4 v, std::initializer_list<INT4> set) {
  for (INT4 s : set)
    if (v == s) return true;
  return false;
}

graphopt::GraphOptionState& O() { return mGraphOptions(); }
// The graph's user MIN and MAX and its XYSAME range.
graphopt::RegionDefaults& U() { return mGraphOptions().regions; }
INT4 CategoryAxis() { return O().switches.transpose == 1 ? 2 : 1; }
INT4 ValueAxis() { return O().switches.transpose == 1 ? 1 : 2; }


// The request as the item loader reads it: W[i] is work-area word i.
const double* Request(WorkArea& WORK) { return WORK.Words(1) - 1; }

// A panel's variables; those of the grid for a response-surface contour graph.
struct Panel {
  PanelAxis x, y, z;
  const PanelAxis& Of(INT4 axis) const { return axis == 1 ? x : axis == 2 ? y : z; }
};
// The panel number counts only for ordinary graphs; a response-surface contour graph gives the
// same grid for every k.
Panel ReadPanel(INT4 k, WorkArea& WORK) {
  Panel p;
  if (mGraphCommandIs("RSCO"))
    mResponseSurfacePanel().RSPANELGET(p.x, p.y, p.z);
  else
    GETPANEL(k, p.x, p.y, p.z, WORK);
  return p;
}

void Range(const PanelAxis& v, double& minimum, double& maximum, WorkArea& WORK) {
  // The data position is the word before the first value, hence the + 1.
  XMINMX(WORK.Words(v.data + 1), v.rows, minimum, maximum);
}

// The histogram's axes: its interval boundaries along the category axis, 0 to the
// largest bar along the other.
void HistogramAxis(INT4 axis, double& minimum, double& maximum) {
  const HistogramRange& h = mHistogramRange();
  if (axis == CategoryAxis()) {
    minimum = h.firstBoundary;
    maximum = h.lastBoundary;
  } else {
    minimum = 0.0;
    maximum = h.largestHeight;
  }
}

// A chart's value axis starts at 0 for a counting function (COUNT, N, NMISS) and
// runs from 0 to 100 for CPERCENT.
void ChartPercent(INT4 axis, INT4 valueFunction, double& minimum, double& maximum) {
  if (!mGraphCommandIs("CHAR") || axis != ValueAxis()) return;
  const bool percent = O().chartAux.cpercent == 1;
  if (In(valueFunction, {8, 9, 10})) {
    minimum = 0.0;
    if (percent) maximum = 100.0;
  }
  if (percent) {
    minimum = 0.0;
    maximum = 100.0;
  }
}

// Whether a date/time column on the axis makes it a date/time axis.
bool DateTimeAxisQualifies(INT4 axis, const Panel& p) {
  if (mGraphCommandIs("PLOT") || mGraphCommandIs("BOXP")) return true;
  if (!mGraphCommandIs("CHAR")) return false;
  const bool plain = O().chartAux.cumulative != 1 && O().chartAux.cpercent != 1;
  // The category axis qualifies whenever the graph is not transposed. Once transposed it needs one
  // of the listed functions and neither cumulative nor cumulative-percent values, much like the
  // value axis below.
  if (axis == CategoryAxis())
    return O().switches.transpose == 0 || (In(p.x.function, {2, 4, 5, 6}) && plain);
  return In(p.Of(axis).function, {0, 1, 2, 4, 5, 6}) && plain;
}

// Handles one panel. The histogram and axis 3 are settled before the date/time test, so neither
// touches a descriptor; mDateTimeAxis would give axis 3 the y descriptor.
void SinglePanel(INT4 axis, double& minimum, double& maximum, INT4& count, WorkArea& WORK) {
  const Panel p = ReadPanel(O().panel, WORK);
  const PanelAxis& v = p.Of(axis);
  if (mGraphCommandIs("HIST")) {
    HistogramAxis(axis, minimum, maximum);
  } else if (axis == 3) {
    Range(v, minimum, maximum, WORK);
  } else if (mIsDateTimeColumn(v.column) && DateTimeAxisQualifies(axis, p)) {
    TimeFormatRecord record{};
    mFGetRCDateFmt(v.column, record);
    double origin = 0.0, extent = 0.0;
    const INT4 unit = mTimeScaleDefault(WORK.Words(v.data + 1), &v.rows, &record, &origin, &extent);
    minimum = 0.0;
    // Positions count from 0, so an extent of 12 units gives the range 0 to 11.
    maximum = extent - 1.0;
    DateTimeAxis& d = mDateTimeAxis(axis);
    d.unit = unit;
    d.origin = origin;
    d.column = v.column;
  } else {
    Range(v, minimum, maximum, WORK);
    // Clears the whole descriptor, so that a unit or origin left by an earlier graph is not
    // applied to a plain variable.
    mDateTimeAxis(axis) = DateTimeAxis{};
  }
  count = v.rows;
  ChartPercent(axis, p.Of(ValueAxis()).function, minimum, maximum);
}

// Gathers the data blocks of every panel first and ranges them in one GPANRANGE call. It adds to
// count, so the caller must set that to 0 beforehand.
void AllPanels(INT4 axis, double& minimum, double& maximum, INT4& count, WorkArea& WORK) {
  const INT4 panels = mGraphCore().panelCount;
  const bool histogram = mGraphCommandIs("HIST");
  // XYSAME with one of XYMIN and XYMAX: the other end is the current panel's own.
  const bool ownEnd = U().xySame == 1 && O().switches.sameAxes == 0 && panels >= 2 &&
                      (!Given(U().xyMin) || !Given(U().xyMax));
  double ownMin = 0.0, ownMax = 0.0;
  std::vector<INT4> positions, lengths;
  for (INT4 k = 1; k <= panels; ++k) {
    const Panel p = ReadPanel(k, WORK);
    if (Failed()) return;
    const PanelAxis& v = p.Of(axis);
    if (histogram) {
      HistogramAxis(axis, minimum, maximum);
      // A histogram counts one per panel on its value axis and nothing on the other.
      if (axis == ValueAxis()) count += 1;
    } else {
      positions.push_back(v.data);
      lengths.push_back(v.rows);
      count += v.rows;
    }
    if (ownEnd && k == O().panel) Range(v, ownMin, ownMax, WORK);
  }
  // The histogram's range is the same for each panel, so there are no blocks to search.
  if (histogram) return;
  GPANRANGE(positions.data(), lengths.data(), static_cast<INT4>(positions.size()), minimum, maximum, WORK);
  if (ownEnd) {
    // With only XYMIN given, the minimum stays that of all panels and the maximum becomes the
    // current panel's.
    if (U().xyMinGiven != 1) minimum = ownMin;
    if (U().xyMaxGiven != 1) maximum = ownMax;
  }
  // The loop ended on the last panel, but the chart rule needs the value function of the current
  // one.
  const Panel current = ReadPanel(O().panel, WORK);
  ChartPercent(axis, current.Of(ValueAxis()).function, minimum, maximum);
}

// Lowers the minimum to lo unless the user fixed it, raises the maximum likewise.
void Widen(INT4 userAxis, double lo, double hi, double& minimum, double& maximum) {
  if (!Given(U().rangeMin[userAxis - 1]) && lo < minimum) minimum = lo;
  if (!Given(U().rangeMax[userAxis - 1]) && hi > maximum) maximum = hi;
}

// Calls visit(code, item index) for every item of the request with one of the codes.
template <class Visit>
void ForItems(std::initializer_list<INT4> codes, WorkArea& WORK, Visit visit) {
  // Everything GRQFIND puts in the work area is released at the end, also when a failed load stops
  // the loop, so visit must not keep positions from the list.
  const INT4 mark = WRKTOP(WORK);
  const std::vector<INT4> list(codes);
  INT4 count = 0, start = 0;
  GRQFIND(list.data(), static_cast<INT4>(list.size()), count, start, WORK);
  for (INT4 i = 0; i < count && !Failed(); ++i) {
    // Entries come in pairs: the 1-based place of the code in the list, then the item's index.
    const INT4 code = list[WORK.Int(start + 2 * i) - 1], p = WORK.Int(start + 2 * i + 1);
    // Loading puts the item in the shared graph options, where visit reads it; the next load may
    // replace it.
    GITEMLOAD(code, p, Request(WORK));
    visit(code, p);
  }
  WRKSTP(mark, WORK);
}

}  // namespace

HistogramRange& mHistogramRange() {
  static HistogramRange range;
  return range;
}

// Leaves the outputs untouched when a command has already failed. Otherwise the suppressed index
// setting is put back after the range is read, whatever the outcome.
void GCATVARS(INT4 axis, double& minimum, double& maximum, INT4& count, WorkArea& WORK) {
  if (Failed()) return;
  // Reading a time-series panel must not make its index positions again.
  GraphCoreState& core = mGraphCore();
  const INT4 suppress = core.suppressIndex;
  core.suppressIndex = 1;
  // AllPanels adds to this count and does not reset it.
  count = 0;
  // The value 3 shares both axes, while 1 or 2 shares just that axis. XYSAME without shared axes
  // or a given end reads the single panel here; GPANSCALE joins the two windows afterwards.
  const INT4 same = O().switches.sameAxes;
  if (O().switches.controlChart == 1) {
    mControlChartAxes().QCAXISRANGE(axis, minimum, maximum, count);
  } else if (same == axis || same == 3 ||
             (U().xySame == 1 && (same != 0 || U().xyMinGiven == 1 || U().xyMaxGiven == 1))) {
    AllPanels(axis, minimum, maximum, count, WORK);
  } else {
    SinglePanel(axis, minimum, maximum, count, WORK);
  }
  core.suppressIndex = suppress;
  const graphopt::RegionDefaults& g = O().regions;
  if (g.scan == 1 || g.scframe == 1) GRANGEEXT(axis, minimum, maximum, WORK);
}

// Axis 3 passes the range check, but neither part below widens it.
void GRANGEEXT(INT4 axis, double& minimum, double& maximum, WorkArea& WORK) {
  if (Failed() || axis < 1 || axis > 3) return;
  const graphopt::RegionDefaults& g = O().regions;
  if (g.scan == 1) {
    // The ends start inverted, so the first value sets both, and when no item is found Widen moves
    // nothing. This relies on kMissingValue lying above any real coordinate.
    double lo[2] = {kMissingValue, kMissingValue}, hi[2] = {-kMissingValue, -kMissingValue};
    ForItems({42, 43, 44}, WORK, [&](INT4, INT4) {
      const graphopt::AnnotationPoints& a = O().annotation;
      const INT4 blocks[2] = {a.xBlock, a.yBlock};
      for (INT4 c = 0; c < 2; ++c)
        for (INT4 i = 1; i <= a.count; ++i) {
          const double v = WORK.Word(blocks[c] + i);
          if (v < lo[c]) lo[c] = v;
          if (v > hi[c]) hi[c] = v;
        }
    });
    INT4 j = axis;
    // Under TRANSPOSE axis 1 takes 3 - 1 = 2, the y coordinates, and axis 2 takes the x
    // coordinates.
    if (O().switches.transpose == 1 && j != 3) j = 3 - j;
    if (j <= 2) Widen(j, lo[j - 1], hi[j - 1], minimum, maximum);
  }
  if (g.scframe == 1) {
    double lo[2] = {kMissingValue, kMissingValue}, hi[2] = {-kMissingValue, -kMissingValue};
    ForItems({28, 32}, WORK, [&](INT4 code, INT4) {
      const graphopt::TickOptions& t = O().tick;
      const graphopt::ReferenceOptions& r = O().reference;
      // Code 28 items carry tick positions and code 32 items reference values; both blocks are
      // read from the word after their stored position.
      const INT4 on = code == 28 ? t.axis : r.axis;
      const INT4 n = code == 28 ? t.positionCount : r.valueCount;
      const INT4 block = code == 28 ? t.positionIndex : r.valuePosition;
      if (on < 1 || on > 2) return;
      for (INT4 i = 1; i <= n; ++i) {
        const double v = WORK.Word(block + i);
        // A value of 0 would pull the minimum down to 0, and ContinuousAxis chooses a decade scale
        // only when both ends are above 0.
        if (GISLOG(on) == 1 && v <= 0.0) continue;
        if (v < lo[on - 1]) lo[on - 1] = v;
        if (v > hi[on - 1]) hi[on - 1] = v;
      }
    });
    // These items name their axis directly, so no exchange for TRANSPOSE is made here.
    if (axis <= 2) Widen(axis, lo[axis - 1], hi[axis - 1], minimum, maximum);
  }
}
