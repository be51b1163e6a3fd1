// The time-series plot command (see TimeSeriesCommand.h).
#include "graph/engine/plot/TimeSeriesCommand.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/DataElements.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/plot/PlotCommand.h"
#include "graph/engine/readers/SymbolReader.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/TimeScaleReaders.h"
#include "graph/engine/scale/TimeScales.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"

namespace {

constexpr INT4 kCount = 26;
// Four characters a word, padded with blanks, so a short form such as "I" has its own entry just
// before INDE. The position gives the Keyword value: YEAR is word 21 and kYear is 21.
constexpr char kKeywords[] =
    "SYMBPROJCONNAREASTARI   INDESS  SECOMM  MINUHH  HOURD   DAY M   MONTQ   QUARY   YEARTDISLOWETIMENOBRLOGS";
// Catches a lost blank or word, since 26 words need 104 characters and the terminator. It cannot
// notice two words in the wrong order.
static_assert(sizeof kKeywords == 4 * kCount + 1);
constexpr INT4 kPatterns[kCount] = {10920, 10920, 10920, 10920, 1914, 914, 914, 915, 915, 915, 915, 915, 915,
                                    916,   916,   916,   916,   916,  916, 916, 916, 316, 10920, 11128, 0, 1115};
enum Keyword : INT4 {
  kSymb = 1, kProj, kConn, kArea, kStar, kI, kInde, kSs, kSeco, kMm, kMinu, kHh, kHour,
  kD, kDay, kM, kMont, kQ, kQuar, kY, kYear, kTdis, kLowe, kTime, kNobr, kLogs
};

graphopt::GraphOptionState& O() { return mGraphOptions(); }

// LOGSCALE k: only the value axis may be logarithmic.
void Logscale(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  const INT4 axis = ARGINT(1, WORK);
  if (Failed()) return;
  // Any other number, 3 as well as 1, ends in the same error and leaves the flags alone.
  if (axis == 2) {
    O().tick.logScale[1] = 1;
    return;
  }
  const std::string_view text = "LOGSCALE is only valid for the y-axis";
  mPutError(text);
  SUBCERR(msg::kUnnumbered, errflag, endflag);
}

// One keyword of TSPLOT's own table.
void Act(INT4 k, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  O().switches.otherSubcommandSeen = 1;
  // The cases that set this break out of the switch to reach the test at the end; the others
  // return directly and never mark the scale as related.
  bool related = false;
  switch (k) {
    case kSymb: GSYMBRD(0, errflag, endflag, WORK), related = true; break;
    case kProj: mGraphDataElements().read(55, 0, errflag, endflag, WORK), related = true; break;
    case kConn: mGraphDataElements().read(52, 1, errflag, endflag, WORK), related = true; break;
    case kArea: mGraphDataElements().read(57, 1, errflag, endflag, WORK), related = true; break;
    case kStar: GTSRDSTART(errflag, endflag, WORK), related = true; break;
    case kTdis: GTSRDTDISP(errflag, endflag, WORK), related = true; break;
    case kI: case kInde: return GTSRDINDX(errflag, endflag, WORK);
    case kSs: case kSeco: return GTSRDSEC(errflag, endflag, WORK);
    case kMm: case kMinu: return GTSRDMIN(errflag, endflag, WORK);
    case kHh: case kHour: return GTSRDHOUR(errflag, endflag, WORK);
    case kD: case kDay: return GTSRDDAY(errflag, endflag, WORK);
    case kM: case kMont: return GTSRDMON(errflag, endflag, WORK);
    case kQ: case kQuar: return GTSRDQTR(errflag, endflag, WORK);
    case kY: case kYear: return GTSRDYEAR(errflag, endflag, WORK);
    case kTime: return GTSRDSTAMP(errflag, endflag, WORK);
    case kLowe: return mGraphDataElements().read(39, 0, errflag, endflag, WORK);
    case kNobr: O().switches.brushing = 0; return;
    case kLogs: return Logscale(errflag, endflag, WORK);
    default:
      mGraphAssert("GTSPLOT", "025400");
      mPlotState().abort = 1;
      return;
  }
  // A subcommand that was refused does not count. GTSPLOT clears the mark before the lines are
  // read, so it speaks for the current command only.
  if (related && errflag == 0 && !Failed()) mTimeScale().related = 1;
}

// The START slots and display levels of graph k.
void PrepareScale(INT4 k, WorkArea& WORK) {
  GTSSTART(k, WORK);
  GTSLEVELS(WORK);
}

// The time positions of graph k begin at its offset on a shared axis.
void UseOffset(INT4 k, WorkArea& WORK) {
  const TimeSeriesState& ts = mTimeSeries();
  // Offsets are stored from word offsets + 1, so graph k is at offsets + k. Without a shared axis,
  // or past the last stored graph, the missing value stands for no offset.
  mGraphCore().timeStart = ts.offsets != 0 && k <= ts.offsetCount ? WORK.Word(ts.offsets + k) : kMissingValue;
}

}  // namespace

TimeSeriesState& mTimeSeries() {
  static TimeSeriesState state;
  return state;
}

void GTSRESET() {
  mTimeScale() = TimeScaleState{};
  mTimeSeries() = TimeSeriesState{};
  GraphCoreState& core = mGraphCore();
  core.timeSeries = 0;
  core.suppressIndex = 0;
  core.timeStart = kMissingValue;
  // The time axis's positions are the command's own.
  PanelScales& scales = mPanelScales();
  scales.positions[0] = scales.positions[1] = 0;
}

void GTSPLOT(INT4 k, WorkArea& WORK) {
  if (Failed()) return;
  PlotState& plot = mPlotState();
  plot.abort = 0;
  plot.graph = k;
  TimeSeriesState& ts = mTimeSeries();
  // The common length belongs to the offsets and is kept for later graphs only while GTSXVAL's
  // offsets exist.
  if (ts.offsets == 0) ts.commonLength = 0;
  graphopt::GraphOptionState& opt = O();
  opt.switches.graphFamily = 2;
  opt.panel = k;
  GraphCoreState& core = mGraphCore();
  core.timeSeries = 1;
  if (k == 1 || opt.switches.overlay == 0) GRESETOPT();
  core.suppressIndex = k >= 2 && opt.switches.transpose == 1 ? 1 : 0;
  opt.switches.brushing = 1;
  // Set before GETPANEL, which must see the graph's starting point when it supplies the time
  // positions.
  UseOffset(k, WORK);
  PanelAxis x, y, z;
  GETPANEL(k, x, y, z, WORK);
  if (k == 1) GRQINIT(WORK);
  if (Failed()) return;
  // Later graphs, and a command without subcommands, need only their START slots and display
  // levels; there are no lines to read and no items to write.
  if (k > 1 || subc::LastChar() != ';') return PrepareScale(k, WORK);
  mTimeScale().related = 0;
  GPLOTSUBLINES(kKeywords, kPatterns, kCount, Act, WORK);
  if (plot.abort == 1 || Failed()) return;
  // The order matters: the shared axis depends on options the lines have just set, and GTSXVAL
  // runs GTSSTART for every graph, leaving the last one's slots behind. PrepareScale therefore
  // comes last to bring back those of graph 1.
  GTSXVAL(WORK);
  GTSITEMS(WORK);
  PrepareScale(1, WORK);
}

void GTSXVAL(WorkArea& WORK) {
  if (Failed()) return;
  const graphopt::GraphOptionState& opt = O();
  const INT4 same = opt.switches.sameAxes;
  // The time axis is axis 1, or 2 when transposed, and 3 shares both. With sameAxes 2 and no
  // transpose only the value axis is shared, so no offsets are made.
  const bool shared = opt.switches.transpose == 0 ? (same == 1 || same == 3) : (same == 2 || same == 3);
  if (!shared) return;
  GraphCoreState& core = mGraphCore();
  const INT4 graphs = core.panelCount;
  if (graphs < 1) return;
  // The series' lengths, read without generating positions.
  std::vector<double> lengths(static_cast<size_t>(graphs), 0.0);
  const INT4 suppress = core.suppressIndex;
  core.suppressIndex = 1;
  for (INT4 g = 1; g <= graphs; ++g) {
    PanelAxis x, y, z;
    GETPANEL(g, x, y, z, WORK);
    lengths[static_cast<size_t>(g - 1)] = y.rows;
  }
  core.suppressIndex = suppress;
  std::vector<double> starts(static_cast<size_t>(graphs), 0.0);
  for (INT4 g = 1; g <= graphs; ++g) {
    GTSSTART(g, WORK);
    // GTSSTARTPOS relies on the slots GTSSTART has just set for the same graph, so the two calls
    // stay paired.
    starts[static_cast<size_t>(g - 1)] = GTSSTARTPOS(g, graphs, WORK);
  }
  INT4 offsets = 0;
  WRKGET(graphs, kWorkDoubles, offsets, WORK);
  if (Failed()) return;
  TimeSeriesState& ts = mTimeSeries();
  // When several graphs share the smallest start, the first of them is chosen. The list is not
  // empty, as graphs below 1 returned above.
  const auto earliest = std::min_element(starts.begin(), starts.end());
  ts.earliestGraph = static_cast<INT4>(earliest - starts.begin()) + 1;
  ts.offsets = offsets;
  ts.offsetCount = graphs;
  double common = 0.0;
  for (INT4 g = 1; g <= graphs; ++g) {
    // The earliest series gets offset 1 and the others are moved right by their distance. Starts 5
    // and 3 with lengths 10 and 20 give offsets 3 and 1, last positions 12 and 20, and a common
    // length of 20.
    const double offset = starts[static_cast<size_t>(g - 1)] - *earliest + 1.0;
    WORK.SetWord(offsets + g, offset);
    common = std::max(common, offset + lengths[static_cast<size_t>(g - 1)] - 1.0);
  }
  ts.commonLength = static_cast<INT4>(common);
  // The current panel was loaded before the offsets existed, so it is loaded again with its own
  // offset in place.
  UseOffset(opt.panel, WORK);
  PanelAxis x, y, z;
  GETPANEL(opt.panel, x, y, z, WORK);
}

void GTSITEMS(WorkArea& WORK) {
  const TimeScaleState& s = mTimeScale();
  // Only a START that was given becomes an item; it carries the count and the work-area address of
  // the values, not the values themselves.
  if (s.start.given != 0 && !Failed()) {
    const double values[2] = {static_cast<double>(s.start.count), static_cast<double>(s.start.values)};
    GRQITEM(71, values, 2, WORK);
    GRQENDITEM(WORK);
  }
  namespace ts = timescale;
  // Items go into the request in this fixed order, whatever the order of the subcommand lines.
  constexpr ts::Unit kOrder[] = {ts::kIndex, ts::kTime,  ts::kSecond,
                                 ts::kMinute, ts::kHour, ts::kDay, ts::kMonth, ts::kQuarter, ts::kYear};
  for (ts::Unit u : kOrder) {
    if (Failed()) return;
    if (s.units[u].given == 0) continue;
    const TimeColumnList& columns = s.columns[u];
    // The first value is the first entry of the unit's column list, or 0 when the unit was given
    // without columns; the other two are the count and address of its list.
    const double values[3] = {columns.count > 0 ? static_cast<double>(WORK.Int(columns.list)) : 0.0,
                              static_cast<double>(s.units[u].listCount), static_cast<double>(s.units[u].list)};
    GRQITEM(ts::ItemCode(u), values, 3, WORK);
    GRQENDITEM(WORK);
  }
}
