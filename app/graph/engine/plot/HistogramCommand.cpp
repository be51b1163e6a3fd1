// The HISTOGRAM command (GHISTOGRAMCMD, GraphEngineCommands.h): one histogram per
// column of its models, as bars or as the symbols, lines, areas or smooth of the
// interval heights, each element in groups by its own grouping columns. Its
// subcommands choose the measure (FREQUENCY, PERCENT, DENSITY, CUMULATIVE) and
// the intervals (CUTPOINT, MIDPOINT, NINTERVAL). SAME shares the intervals (the
// data axis) or the height of the count axis among the graphs; TRANSPOSE draws
// the data axis up and the counts across. HISTDRAW also draws the histograms that
// statistical commands compose (CARUNHIST).
#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/GroupIndex.h"
#include "graph/engine/DataElements.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphEngineCommands.h"
#include "graph/engine/HistogramIntervals.h"
#include "graph/engine/HistogramPoints.h"
#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/model/ModelParser.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/annotation/AnnotationDrawer.h"
#include "graph/engine/readers/CommonSubcommands.h"
#include "graph/engine/readers/HistogramReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/readers/SymbolReader.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "graph/engine/scale/PanelRanges.h"
#include "graph/engine/symbol/Categories.h"
#include "graph/engine/symbol/SymbolElement.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"

namespace {

constexpr INT4 kCount = 13;
constexpr char kKeywords[] = "FREQPERCDENSCUMUCUTPMIDPSYMBPROJCONNAREABAR LOWENINT";
constexpr INT4 kPatterns[kCount] = {0, 0, 0, 0, 958, 958, 10920, 10920, 10920, 10920, 10920, 10920, 1216};
enum Keyword : INT4 { kFreq = 1, kPerc, kDens, kCumu, kCutp, kMidp, kSymb, kProj, kConn, kArea, kBar, kLowe, kNint };
// The data elements in the order the request is searched, and their item codes.
constexpr INT4 kElements[] = {70, 57, 55, 52, 50, 39};

graphopt::GraphOptionState& O() { return mGraphOptions(); }

void Measure(INT4 frequency, INT4 percent, INT4 density) {
  graphopt::HistogramOptions& h = O().histogram;
  h.frequency = frequency, h.percent = percent, h.density = density;
}

void Act(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  switch (k) {
    case kFreq: return Measure(1, 0, 0);
    case kPerc: return Measure(0, 1, 0);
    case kDens: return Measure(0, 0, 1);
    case kCumu: O().histogram.cumulative = 1; return;
    case kCutp: return GRDCUTPTS(errflag, endflag, WORK);
    case kMidp: return GRDMIDPTS(errflag, endflag, WORK);
    case kSymb: return GSYMBRD(0, errflag, endflag, WORK);
    case kProj: return mGraphDataElements().read(55, 0, errflag, endflag, WORK);
    case kConn: return mGraphDataElements().read(52, 0, errflag, endflag, WORK);
    case kArea: return mGraphDataElements().read(57, 0, errflag, endflag, WORK);
    case kBar: return mGraphDataElements().read(70, 0, errflag, endflag, WORK);
    case kLowe: return mGraphDataElements().read(39, 0, errflag, endflag, WORK);
    case kNint: return HNINTRD(errflag, endflag, WORK);
    default:
      mGraphAssert("GHIST", "093000");
      mPlotState().abort = 1;
  }
}

// The subcommand lines, as PLOT reads its own.
void ReadSubcommands(WorkArea& WORK) { GPLOTSUBLINES(kKeywords, kPatterns, kCount, Act, WORK); }

// A work-area block holding the values; its index (values from index + 1).
INT4 Block(const std::vector<double>& values, WorkArea& WORK) {
  INT4 b = 0;
  WRKGET(std::max<INT4>(static_cast<INT4>(values.size()), 1), kWorkDoubles, b, WORK);
  if (Failed()) return 0;
  std::copy(values.begin(), values.end(), WORK.Words(b + 1));
  return b;
}

// One graph's values assigned to its intervals: the intervals, the ticks of the
// data axis, the histogram variable (its rows, located again by a grouped
// element), the count of each interval and N, the number of values in some
// interval. Nothing is kept per row: a drawn histogram takes no memory that grows
// with the rows.
struct Assigned {
  HistogramIntervals intervals;
  std::vector<double> ticks;
  PanelAxis variable;
  std::vector<INT4> counts;  // counts[i - 1]: the values in interval i
  INT4 N = 0;

  std::span<const double> Values(WorkArea& WORK) const {
    return {WORK.Words(variable.data + 1), static_cast<size_t>(std::max(variable.rows, 0))};
  }
};

// The data axis (1, or 2 in a transposed graph) and the count axis.
INT4 DataAxis() { return O().switches.transpose == 1 ? 2 : 1; }

// Graph k's histogram variable: the panel's x variable, y when transposed.
PanelAxis Variable(INT4 k, WorkArea& WORK) {
  PanelAxis x, y, z;
  GETPANEL(k, x, y, z, WORK);
  return DataAxis() == 1 ? x : y;
}

// Whether SAME shares the axis (its bit of the SAME setting).
bool Shared(INT4 axis) { return (O().switches.sameAxes & axis) != 0; }

// Graph k's intervals (from every graph's column when the data axis is shared)
// and its values assigned to them.
Assigned Assign(INT4 k, WorkArea& WORK) {
  Assigned a;
  const INT4 graphs = mGraphCore().panelCount;
  const bool shared = Shared(DataAxis());
  std::vector<INT4> columns;
  for (INT4 g = shared ? 1 : k; g <= (shared ? graphs : k); ++g) columns.push_back(Variable(g, WORK).column);
  const PanelAxis v = Variable(k, WORK);
  if (Failed()) return a;
  // A date/time axis is set up by the intervals of date/time data.
  mDateTimeAxis(DataAxis()) = DateTimeAxis{};
  HISTINTV(columns, a.intervals, a.ticks, WORK, DataAxis() == 2 ? 1 : 0);
  if (Failed()) return a;
  // Each value counts in its interval (none when missing or outside them all).
  const std::vector<double>& cuts = a.intervals.cuts;
  const IntervalLocator locate(cuts);
  a.variable = v;
  std::vector<INT4> counts(std::max<size_t>(cuts.size(), 1), 0);  // by interval; [0] for none
  for (const double x : a.Values(WORK)) ++counts[locate.Find(x)];
  a.counts.assign(counts.begin() + 1, counts.end());
  a.N = std::max(v.rows, 0) - counts[0];
  return a;
}

// The points of the assigned values without groups: one per interval.
HistogramPoints Ungrouped(const Assigned& a) {
  HistogramPoints points;
  if (a.N > 0) mHistogramPointsOfCounts(a.intervals.cuts, a.counts, a.N, points);
  return points;
}

// The largest height of the points (1 when there are none).
double LargestHeight(const HistogramPoints& points) {
  return points.heights.empty() ? 1.0 : *std::max_element(points.heights.begin(), points.heights.end());
}

// Makes the points the current panel's data for the element about to be loaded:
// midpoints and heights and their number, the widths (their block returned) and,
// for each grouping column, its point codes and the legend's row map (the group
// lists the element group service reads).
INT4 InstallPoints(const HistogramPoints& points, WorkArea& WORK) {
  ItemLoaderContext& context = mItemLoaderContext();
  const INT4 n = static_cast<INT4>(points.x.size());
  context.xData = Block(points.x, WORK);
  context.yData = Block(points.heights, WORK);
  // A transposed graph has the heights across and the midpoints up.
  if (DataAxis() == 2) std::swap(context.xData, context.yData);
  const INT4 widths = Block(points.widths, WORK);
  context.xRows = context.yRows = n;
  graphopt::PointGroupLists& lists = O().pointGroups;
  lists = graphopt::PointGroupLists{};
  const INT4 c = static_cast<INT4>(points.codes.size());
  if (c == 0 || Failed()) return widths;
  WRKGET(c + 1, kWorkIntegers, lists.extra, WORK);
  for (INT4 j = 0; j < c && !Failed(); ++j) {
    const std::vector<INT4>& codes = points.codes[static_cast<size_t>(j)];
    const std::vector<INT4>& levelRows = points.levelRows[static_cast<size_t>(j)];
    lists.places[j] = Block(std::vector<double>(codes.begin(), codes.end()), WORK);
    INT4 map = 0;
    WRKGET(n + 1, kWorkIntegers, map, WORK);
    if (Failed()) return widths;
    for (INT4 p = 1; p <= n; ++p) WORK.SetInt(map + p, levelRows[static_cast<size_t>(codes[p - 1] - 1)]);
    WORK.SetInt(lists.extra + j + 1, map);
  }
  lists.count = c;
  lists.points = n;
  return widths;
}

// The graph's data elements, each drawn through the interval heights of its own
// groups (the assigned values; their points without groups given).
void DrawElements(const Assigned& a, const HistogramPoints& ungrouped, WorkArea& WORK) {
  const std::vector<double>& cuts = a.intervals.cuts;
  const std::span<const double> values = a.Values(WORK);
  const INT4 N = a.N;
  INT4 count = 0, start = 0;
  GRQFIND(kElements, 6, count, start, WORK);
  const double* request = mRequestWords(WORK);
  // Loads the item at p (0: none, the bars' defaults) with the points of its groups
  // and draws it.
  auto draw = [&](INT4 code, INT4 p) {
    const INT4 mark = WRKTOP(WORK);
    std::vector<INT4> columns;
    const INT4 c = p > 0 ? static_cast<INT4>(request[p + 5]) : 0;
    for (INT4 j = 1; j <= c; ++j) columns.push_back(WORK.Int(static_cast<INT4>(request[p + 6]) + j));
    HistogramPoints grouped;
    if (c > 0) HISTGRPDAT(cuts, values, N, columns, grouped, WORK);
    const HistogramPoints& points = c > 0 ? grouped : ungrouped;
    const INT4 widths = InstallPoints(points, WORK);
    if (Failed()) return;
    const INT4 n = static_cast<INT4>(points.x.size());
    if (p > 0) {
      GITEMLOAD(code, p, request);
    } else {
      GRSTBAR();
      GRSTFILL();
    }
    if (code == 70) O().bar.width = {n, widths};
    if (code == 50) {
      GSYMBDR(0, 0, nullptr, n, WORK);
    } else {
      mGraphDataElements().draw(code, WORK);
    }
    O().pointGroups = graphopt::PointGroupLists{};
    WRKSTP(mark, WORK);
  };
  for (INT4 i = 0; i < count && !Failed(); ++i)
    draw(kElements[WORK.Int(start + 2 * i) - 1], WORK.Int(start + 2 * i + 1));
  if (count == 0 && !Failed()) draw(70, 0);
}

void HISTSUB(INT4 k, WorkArea& WORK) {
  if (Failed()) return;
  mStartPlotGraph(k);
  graphopt::GraphOptionState& opt = O();
  if (k == 1 || opt.switches.overlay == 0) GRESETOPT();
  PanelAxis x, y, z;
  if (k == 1) {
    GRSTHIST();
    for (INT4 p = 1; p <= mGraphCore().panelCount; ++p) {
      GETPANEL(p, x, y, z, WORK);
      GPANSWAP(p, x, y, WORK);
      GPANAXROLE(p, 1, 0, WORK);
    }
    GRQINIT(WORK);
  }
  if (subc::LastChar() != ';' || k != 1) return;
  ReadSubcommands(WORK);
}

}  // namespace

void HISTDRAW(INT4 k, INT4 note, WorkArea& WORK) {
  if (Failed()) return;
  if (k == 1) {
    GDTSAMECHK(WORK);
    // A transposed graph draws its column along axis 2.
    if (O().switches.transpose == 1) GSAMEAXES(WORK, WORK);
    if (Failed()) return;
  }
  const PanelAxis v = Variable(k, WORK);
  const INT4 missing = static_cast<INT4>(std::count(WORK.Words(v.data + 1), WORK.Words(v.data + 1) + v.rows,
                                                    kMissingValue));
  if (missing > 0 && note == 0) mNoteMissing(missing);
  static constexpr INT4 kIntervalItems[] = {90, 91, 92};
  INT4 count = 0, start = 0;
  GRQFIND(kIntervalItems, 3, count, start, WORK);
  for (INT4 i = 0; i < count; ++i)
    GITEMLOAD(kIntervalItems[WORK.Int(start + 2 * i) - 1], WORK.Int(start + 2 * i + 1), mRequestWords(WORK));
  // A shared count axis runs to the largest height of all graphs.
  double others = 0.0;
  if (Shared(3 - DataAxis())) {
    for (INT4 g = 1; g <= mGraphCore().panelCount && !Failed(); ++g)
      if (g != k) others = std::max(others, LargestHeight(Ungrouped(Assign(g, WORK))));
  }
  const Assigned a = Assign(k, WORK);
  if (Failed()) return;
  const std::vector<double>& cuts = a.intervals.cuts;
  HistogramRange& range = mHistogramRange();
  range.firstBoundary = cuts.empty() ? 0.0 : a.intervals.lower;
  range.lastBoundary = cuts.empty() ? 1.0 : a.intervals.upper;
  const HistogramPoints points = Ungrouped(a);
  range.largestHeight = std::max(LargestHeight(points), others);
  range.tickCount = static_cast<INT4>(a.ticks.size());
  range.tickIndex = Block(a.ticks, WORK);
  if (Failed()) return;
  mDrawGraph(k, [&] {
    if (a.N > 0) DrawElements(a, points, WORK);
    return true;
  }, WORK);
}

void GHISTOGRAMCMD(WorkArea& WORK) {
  mRunGraphCommand([&WORK](INT4 k) { HISTSUB(k, WORK); }, [&WORK](INT4 k) { HISTDRAW(k, 0, WORK); }, WORK);
}
