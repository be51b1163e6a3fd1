// The one- and two-sample plots (see SamplePlots.h).
#include "graph/engine/SamplePlots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphRequest.h"
#include "graph/engine/GroupMeans.h"
#include "graph/engine/StatGraphSupport.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/RequestWriters.h"
#include "interp/InternalCheck.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkAreaWords.h"

namespace {

using graphopt::F;

// Composes the one- and two-sample graphs, from the public calls down to the items of each panel.
// A PLT call packs its arguments into a request, the current drawer records it, and the default
// drawer picks the composer for its plot. A composer opens a StatComposition, sets the window
// title, makes scratch columns, opens a panel, writes its items and runs it. The cursor q, set by
// CASTART, passes by reference through the writers, and options follow the item they belong to.
// Axis ranges and switches travel separately, in the shared state of mGraphOptions(). Errors are
// sticky, so Failed() is tested between steps.
constexpr size_t kRecordLimit = 1000;

// constinit rules out run-time initialisation, so the slot does not depend on the order in which
// static objects are built.
constinit ServiceSlot<SamplePlotDrawer> g_drawer;

void Request(SamplePlotRequest::Plot plot, INT4 kind, INT4 count, const INT4* columns, double level = 0.0,
             double mu0 = 0.0, double sigma = 0.0) {
  SamplePlotRequest request;
  request.plot = plot;
  request.kind = kind;
  request.level = level;
  request.mu0 = mu0;
  request.sigma = sigma;
  // The request takes its own copy of the column numbers, because the drawer's record outlives the
  // caller's array. count must not exceed the length of that array; 0 gives an empty list.
  request.columns.assign(columns, columns + count);
  mSamplePlotDrawer().draw(request);
}

// The fixed lengths 8 and 6 go with the texts: the module name is padded to 8 characters, and
// location must be exactly 6 characters long.
void InternalError(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("QVXPLP  "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// The level as the subtitle shows it: a whole level as its digits (5, 95), any
// other in its natural width (97.5).
std::string LevelText(double level) {
  char text[32];
  // The bound of 1e9 keeps the cast to int in range; larger whole levels take the %g branch.
  if (level == std::floor(level) && std::fabs(level) < 1e9)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(level));
  else
    std::snprintf(text, sizeof text, "%g", level);
  return text;
}

// Sigma with the decimals that show 5 significant digits.
std::string SigmaText(double sigma) {
  INT4 before = 1, after = 0;
  // OUTDIGITS supplies the digits before and after the decimal point. The width adds 1 for the
  // point itself: with before = 2 and after = 3 the field is 6 wide, as in 12.345.
  OUTDIGITS(sigma, 5, before, after);
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", static_cast<int>(before + after + 1), static_cast<int>(after), sigma);
  return text;
}

// Kinds 1 to 4 are the t procedures and 5 to 8 the Z ones; within each four, the first two are
// tests and mention Ho. Kind 6 at level 95 gives "(with Ho and 95% Z-confidence interval for the
// mean, using sigma = ...". Sigma is formatted for the Z kinds only, since it is missing for t.
std::string OneSampleSubtitle(INT4 kind, double level, double sigma) {
  const bool ho = kind == 1 || kind == 2 || kind == 5 || kind == 6;
  std::string s = ho ? "(with Ho and " : "(with ";
  s += LevelText(level);
  if (kind <= 4) return s + "% t-confidence interval for the mean)<";
  return s + "% Z-confidence interval for the mean, using sigma = " + SigmaText(sigma) + ")<";
}

// A text item with its colour, alignment, offset and size.
void Text(INT4& q, double x, double y, const char* text, INT4 colour, INT4 h, INT4 v, double dx, double dy,
          WorkArea& WORK) {
  CATEXT(q, x, y, text, WORK);
  mGraphOne(q, 1071, colour, WORK);
  mGraphAlign(q, h, v, WORK);
  mGraphOffset(q, dx, dy, WORK);
  mGraphTextSize(q, F(0.9f), WORK);
}

// Boxes 0.3 wide.
void BoxWidth(INT4& q, WorkArea& WORK) {
  const double width = F(0.3f);
  CAOPT700(q, 1, &width, WORK);
}

// A marker item of one point: symbol type 6 in the colour, size 0.8.
void Marker(INT4& q, double x, double y, INT4 colour, double size, WorkArea& WORK) {
  CAITEMXY(q, 42, 1, &x, &y, WORK);
  mGraphOne(q, 100, 6.0, WORK);
  mGraphOne(q, 101, colour, WORK);
  mGraphOne(q, 102, size, WORK);
}

// A missing mean stands for "no interval": readers test mean before they use lower or upper.
struct Interval {
  double mean = kMissingValue, lower = kMissingValue, upper = kMissingValue;
  double dataMin = 0.0, dataMax = 0.0;
};

// ONESMPDOT and ONESMPBOX: the items of the one-sample panel.
void OneSampleItems(INT4 kind, double level, double mu0, double sigma, const std::string& title,
                    const Interval& ci, WorkArea& WORK) {
  // Odd kinds are dotplots and even ones boxplots, so kind 6 gives dot false and ho true.
  const bool dot = kind % 2 == 1;
  const bool ho = kind == 1 || kind == 2 || kind == 5 || kind == 6;
  // The data sit at group position 1, the value of the scratch column. The interval goes beside
  // them: a box 0.3 wide centred on 1 reaches down to 0.85, so 0.8 clears it.
  const double c = dot ? F(0.9f) : F(0.8f);
  const double markerAt = dot ? F(0.905f) : F(0.8f);
  graphopt::GraphSwitches& sw = mGraphOptions().switches;
  INT4 q = 0;
  CASTART(q, WORK);
  sw.brushing = 1;
  // Transposing turns the drawn graph only: the calls below still give the group position as x and
  // the data value as y.
  sw.transpose = 1;
  mGraphTitle(q, title, F(1.3f), WORK);
  mGraphTitle(q, OneSampleSubtitle(kind, level, sigma), F(0.9f), WORK);
  mGraphDataRegion(q, F(0.1f), F(0.2f), F(0.8f), WORK);
  if (!dot) {
    CAITEM72(q, 0, 0, WORK);
    mGraphOne(q, 110, 1.0, WORK);
    mGraphOne(q, 111, 15.0, WORK);
    mGraphOne(q, 113, 1.0, WORK);
    BoxWidth(q, WORK);
  }
  CASYMBOL(q, 0, 0, WORK);
  if (dot) {
    CAFLAG500(q, WORK);
    mGraphOne(q, 507, F(1.2f), WORK);
    const double type = 1.0;
    CAOPT505(q, 1, &type, WORK);
  } else {
    CAFLAG504(q, WORK);
    mGraphOne(q, 507, F(1.2f), WORK);
  }
  // The group axis, drawn up the page (axis 2) in these transposed graphs, shows
  // the one group of a scratch column: no label, as no column of the worksheet
  // is drawn there.
  mGraphAxis(q, 1, "", F(1.1f), WORK);
  // "<" is an empty label that is really written, whereas the "" for axis 1 makes mGraphAxis leave
  // the label call out and keeps the default.
  mGraphAxis(q, 2, "<", F(1.1f), WORK);
  mGraphTick1(q, 0, 0, WORK);
  // Without a mean (fewer than two values) there is no interval to show.
  if (ci.mean != kMissingValue) {
    // Both points share the group position, so the line runs along the data axis from the lower to
    // the upper limit.
    const double xs[2] = {c, c}, ys[2] = {ci.lower, ci.upper};
    CAITEMXY(q, 43, 2, xs, ys, WORK);
    mGraphOne(q, 104, 2.0, WORK);
    mGraphOne(q, 105, 2.0, WORK);
    // The brackets mark the ends of the interval; their small offsets of 0.001 have opposite
    // signs, so each is nudged inwards.
    Text(q, c, ci.lower, "[<", 2, 0, 0, F(0.001f), F(0.007f), WORK);
    Text(q, c, ci.upper, "]<", 2, 0, 0, F(-0.001f), F(0.007f), WORK);
    Marker(q, markerAt, ci.mean, 2, F(0.8f), WORK);
    // The two texts at the same point form an X-bar: the underscore, with its own offset, serves
    // as the bar of the X.
    Text(q, c, ci.mean, "X<", 2, 0, -1, 0.0, F(-0.02f), WORK);
    Text(q, c, ci.mean, "_<", 2, 0, -1, 0.0, F(0.015f), WORK);
  }
  // The hypothesised mean does not depend on the interval, so it is drawn even when the sample has
  // no mean.
  if (ho) {
    Text(q, c, mu0, "Ho<", 4, 0, -1, 0.0, F(-0.02f), WORK);
    Marker(q, markerAt, mu0, 4, F(0.8f), WORK);
  }
  // The data axis reaches the interval's ends when they lie outside the data.
  if (ci.mean == kMissingValue) return;
  // The range spans data and interval together, and 5% of it is the margin past an interval end.
  // With data from 2 to 10 and an interval from 1 to 8 the range is 9, so the minimum becomes
  // about 0.55 and the maximum stays as it was. Index 0 is axis 1, the data axis of these
  // transposed graphs.
  const double range = std::max(ci.dataMax, ci.upper) - std::min(ci.dataMin, ci.lower);
  graphopt::RegionDefaults& r = mGraphOptions().regions;
  if (ci.dataMin > ci.lower) r.rangeMin[0] = ci.lower - F(0.05f) * range;
  if (ci.dataMax < ci.upper) r.rangeMax[0] = ci.upper + F(0.05f) * range;
}

// PLTONESMP: one graph per column.
void ComposeOneSample(const SamplePlotRequest& r, WorkArea& WORK) {
  // The composition closes in its destructor, so each early return below also cleans up. It must
  // exist before any scratch column is made.
  const StatComposition composition(WORK);
  if (Failed()) return;
  if (r.columns.empty()) return;
  if (!mGraphRoomFor(2 * mGetRCRowCt(VT_COL, r.columns[0]) + 500, WORK)) return;
  const INT4 kind = r.kind;
  for (const INT4 column : r.columns) {
    if (kind < 1 || kind > 8) return InternalError("097400");
    const std::string name = mGraphColumnName(column, 32);
    const std::string title = (kind % 2 == 1 ? "Dotplot of " : "Boxplot of ") + name + "<";
    // Kind 6 on a column named Y gives the window title "Z Boxplot of Y<", while the graph's own
    // title has no prefix.
    CAWTITLE((kind <= 4 ? "t " : "Z ") + title);
    CARESET();
    const INT4 n = mGetRCRowCt(VT_COL, column);
    // A grouping column of n ones puts all rows in a single group at position 1.
    const auto [ones, d] = mGraphScratchColumn(std::vector<double>(static_cast<size_t>(n), 1.0), WORK);
    if (Failed()) return;
    INT4 panel = 0;
    CAPANEL(panel, ones, column, d, mGetRCAddress(VT_COL, column), n, 1, 0, WORK);
    const double c = r.level / 100.0;
    // Written as a negated condition so that a NaN level is refused too; 0 and 100 percent are
    // also internal errors.
    if (!(c > 0.0 && c < 1.0)) return InternalError("100400");
    Interval ci;
    // MEANCI takes the probability of one tail: level 95 gives c = 0.95 and a tail of 0.025. The
    // interval and the data extremes must be filled in before OneSampleItems, which uses both to
    // set the axis range.
    MEANCI(kind, column, (1.0 - c) / 2.0, r.sigma, ci.mean, ci.lower, ci.upper, WORK);
    XMINMX(mGetRCValuePtr(VT_COL, column), n, ci.dataMin, ci.dataMax);
    OneSampleItems(kind, r.level, r.mu0, r.sigma, title, ci, WORK);
    if (Failed()) return;
    CARUNBOXP(WORK);
    if (Failed()) return;
  }
}

// The two samples as one data column and one grouping column.
struct TwoSamples {
  INT4 data = 0, groups = 0, rows = 0;
};

// Kind 1: the data and its grouping column as they are; kind 2: the two columns
// stacked, group 1 for the first column's rows and 2 for the second's, each
// point reporting its row within its own column.
TwoSamples Samples(INT4 kind, INT4 a, INT4 b, WorkArea& WORK) {
  // Nothing is copied for kind 1, and pointRows stays untouched because the rows of the panel are
  // already those of the worksheet.
  if (kind == 1) return {a, b, mGetRCRowCt(VT_COL, a)};
  const INT4 na = mGetRCRowCt(VT_COL, a), nb = mGetRCRowCt(VT_COL, b);
  std::vector<double> data, codes, rows;
  // Columns of 3 and 2 rows give the codes 1, 1, 1, 2, 2 and the reported rows 1, 2, 3, 1, 2.
  for (const auto& [column, n, code] : {std::tuple{a, na, 1.0}, std::tuple{b, nb, 2.0}}) {
    const double* x = mGetRCValuePtr(VT_COL, column);
    for (INT4 i = 0; i < n; ++i) {
      data.push_back(x[i]);
      codes.push_back(code);
      rows.push_back(i + 1);
    }
  }
  const auto [cd, dd] = mGraphScratchColumn(data, WORK);
  const auto [cg, dg] = mGraphScratchColumn(codes, WORK);
  const INT4 list = mGraphValueBlock(rows, WORK);
  // The zeros returned here are no valid columns, so callers test Failed() before they build a
  // panel from the result.
  if (Failed()) return {};
  // The + 1 steps over the count that mGraphValueBlock stores in front of the values. The
  // StatComposition destructor sets pointRows back to 0.
  mGraphOptions().other.pointRows = list + 1;
  return {cd, cg, na + nb};
}

// The groups go on x and the data on y; these panels are not transposed.
void PanelOf(const TwoSamples& s, WorkArea& WORK) {
  INT4 panel = 0;
  CAPANEL(panel, s.groups, s.data, mGetRCAddress(VT_COL, s.groups), mGetRCAddress(VT_COL, s.data), s.rows, 1, 0,
          WORK);
}

// The items both two-sample panels share: flags, titles, data region.
void TwoSampleHead(const std::string& title, const char* subtitle, WorkArea& WORK, INT4& q) {
  CASTART(q, WORK);
  mGraphOptions().switches.brushing = 1;
  mGraphTitle(q, title, F(1.3f), WORK);
  mGraphTitle(q, subtitle, F(0.9f), WORK);
  mGraphDataRegion(q, F(0.16f), F(0.2f), F(0.8f), WORK);
}

// Axes and tick 1 of the two-sample panels: kind 1 default labels, kind 2 empty
// labels and the two columns' names at 1 and 2.
void TwoSampleAxes(INT4 kind, INT4 a, INT4 b, INT4& q, WorkArea& WORK) {
  for (INT4 axis = 1; axis <= 2; ++axis) {
    CAITEM26(q, axis, kMissingValue, kMissingValue, WORK);
    // An empty label needs no text size, so only the default label of kind 1 gets one.
    if (kind == 2)
      CALABEL(q, "<", WORK);
    else
      mGraphTextSize(q, F(1.1f), WORK);
  }
  if (kind == 1) return mGraphTick1(q, 0, 0, WORK);
  const INT4 names = mGraphNameColumn({a, b}, WORK);
  // The tick positions 1 and 2 are the group codes that Samples gives the stacked columns, so the
  // names must stay in the order a, b.
  CAITEM28(q, 1, 2, mGraphValueBlock({1.0, 2.0}, WORK), WORK);
  CALABELCOL(q, names, WORK);
  mGraphTextSize(q, F(0.85f), WORK);
}

// Kind 1 gets the same settings as mGraphTick2; kind 2 goes without the sideways offset of the
// tick labels.
void TwoSampleTick2(INT4 kind, INT4& q, WorkArea& WORK) {
  CAITEM28(q, 2, 0, 0, WORK);
  mGraphTextSize(q, F(0.85f), WORK);
  CAOPT281(q, F(0.015f), F(0.0075f), WORK);
  if (kind == 1) mGraphOffset(q, F(-0.02f), 0.0, WORK);
}

// The names of the two samples, at most 8 characters each; false for a kind other
// than 1 or 2 (the internal error at location).
bool TwoTitles(INT4 kind, INT4 a, INT4 b, const char* graph, const char* windowKind1, const char* location,
               std::string& title, std::string& window) {
  if (kind != 1 && kind != 2) {
    InternalError(location);
    return false;
  }
  const std::string na = mGraphColumnName(a, 8), nb = mGraphColumnName(b, 8);
  title = graph + na + (kind == 1 ? " by " : " and ") + nb + "<";
  // Kind 1 uses the shorter wording, as in "Dotplts of Y by G<"; kind 2 gives "Dotplots of A, B<".
  // Both strings stay unchanged when the kind is refused.
  window = kind == 1 ? windowKind1 + na + " by " + nb + "<" : graph + na + ", " + nb + "<";
  return true;
}

// TWOSMPDOT: the dotplots and, overlaid on one page, the two means as short lines.
void ComposeTwoDot(INT4 kind, INT4 a, INT4 b, WorkArea& WORK) {
  const StatComposition composition(WORK);
  if (Failed() || !mGraphRoomFor(2 * mGetRCRowCt(VT_COL, a) + 500, WORK)) return;
  std::string title, window;
  if (!TwoTitles(kind, a, b, "Dotplots of ", "Dotplts of ", "191800", title, window)) return;
  CAWTITLE(window);
  CARESET0();
  // From here on each way out has to call CALAYEND; the checks that return without it come before
  // this point.
  CALAYBEG(WORK);
  CARESET();
  const TwoSamples s = Samples(kind, a, b, WORK);
  if (Failed()) return CALAYEND(WORK);
  PanelOf(s, WORK);
  INT4 groups = 0, mc = 0, md = 0;
  std::vector<double> means;
  GRPMEANS(s.data, s.groups, groups, mc, md, means, WORK);
  double lo = 0.0, hi = 0.0;
  XMINMX(mGetRCValuePtr(VT_COL, s.data), s.rows, lo, hi);
  // A fifteenth of the data range is added at each end: data from 0 to 30 give a scale from -2 to
  // 32. The dotplot and the overlaid mean lines both use these limits, otherwise the lines would
  // not lie at the height of their means.
  const double yLo = lo - (hi - lo) / 15.0, yHi = hi + (hi - lo) / 15.0;
  // TWODOTREQ
  INT4 q = 0;
  TwoSampleHead(title, "(means are indicated by lines)<", WORK, q);
  CASYMBOL(q, 0, 0, WORK);
  CAFLAG500(q, WORK);
  const double type = 1.0;
  CAOPT505(q, 1, &type, WORK);
  mGraphOne(q, 507, F(1.2f), WORK);
  TwoSampleAxes(kind, a, b, q, WORK);
  TwoSampleTick2(kind, q, WORK);
  mGraphScale(1, F(0.4f), F(2.6f));
  mGraphScale(2, yLo, yHi);
  if (!Failed()) CARUNBOXP(WORK);
  CARESET();
  // The means of the groups there are (at most two) as short lines.
  std::vector<double> x, y, code;
  const size_t shown = std::min<size_t>(2, means.size());
  // The first row holds the left ends and the second the right ends, 0.04 to either side of groups
  // 1 and 2. With means m1 and m2 the points are (0.96, m1), (1.96, m2), (1.04, m1), (2.04, m2)
  // with codes 1, 2, 1, 2, and equal codes are joined into one line.
  const double ends[2][2] = {{F(0.96f), F(1.96f)}, {F(1.04f), F(2.04f)}};
  for (const auto& end : ends)
    for (size_t g = 0; g < shown; ++g) {
      x.push_back(end[g]);
      y.push_back(means[g]);
      code.push_back(static_cast<double>(g + 1));
    }
  const auto [cx, dx] = mGraphScratchColumn(x, WORK);
  const auto [cy, dy] = mGraphScratchColumn(y, WORK);
  const auto [cg, dg] = mGraphScratchColumn(code, WORK);
  // With no group means the page keeps just its dotplots.
  if (!Failed() && shown > 0) {
    INT4 panel = 0;
    CAPANEL(panel, cx, cy, dx, dy, static_cast<INT4>(x.size()), 0, 0, WORK);
    mGraphMeanLines(cg, yLo, yHi, F(0.4f), F(2.6f), WORK);
    if (!Failed()) CARUNPLOT(WORK);
  }
  CALAYEND(WORK);
}

// TWOSMPBOX: the boxplots with the two means as solid circles.
void ComposeTwoBox(INT4 kind, INT4 a, INT4 b, WorkArea& WORK) {
  const StatComposition composition(WORK);
  if (Failed() || !mGraphRoomFor(2 * mGetRCRowCt(VT_COL, a) + 500, WORK)) return;
  std::string title, window;
  if (!TwoTitles(kind, a, b, "Boxplots of ", "Boxplts of ", "249500", title, window)) return;
  CAWTITLE(window);
  CARESET();
  const TwoSamples s = Samples(kind, a, b, WORK);
  if (Failed()) return;
  PanelOf(s, WORK);
  INT4 groups = 0, mc = 0, md = 0;
  std::vector<double> means;
  GRPMEANS(s.data, s.groups, groups, mc, md, means, WORK);
  // TWOBOXREQ
  INT4 q = 0;
  TwoSampleHead(title, "(means are indicated by solid circles)<", WORK, q);
  CAITEM72(q, 0, 0, WORK);
  mGraphOne(q, 110, 1.0, WORK);
  mGraphOne(q, 111, 15.0, WORK);
  BoxWidth(q, WORK);
  CASYMBOL(q, 0, 0, WORK);
  CAFLAG504(q, WORK);
  mGraphOne(q, 507, F(1.2f), WORK);
  TwoSampleAxes(kind, a, b, q, WORK);
  // Passing 1 rather than kind gives the boxplots the tick label offset for both kinds.
  TwoSampleTick2(1, q, WORK);
  const size_t shown = std::min<size_t>(2, means.size());
  std::vector<double> xs, ys;
  for (size_t g = 0; g < shown; ++g) {
    xs.push_back(static_cast<double>(g + 1));
    ys.push_back(means[g]);
  }
  if (shown > 0) {
    // One item carries one or two means, at x = 1 and 2, with the same symbol, colour and size as
    // the mean in the one-sample graphs.
    CAITEMXY(q, 42, static_cast<INT4>(shown), xs.data(), ys.data(), WORK);
    mGraphOne(q, 100, 6.0, WORK);
    mGraphOne(q, 101, 2.0, WORK);
    mGraphOne(q, 102, F(0.8f), WORK);
  }
  if (!Failed()) CARUNBOXP(WORK);
}

}  // namespace

void mGraphMeanLines(INT4 codeColumn, double yLo, double yHi, double xLo, double xHi, WorkArea& WORK) {
  INT4 q = 0;
  CASTART(q, WORK);
  graphopt::GraphOptionState& o = mGraphOptions();
  // These margins repeat those of TwoSampleHead. The two panels overlay each other, so a change to
  // one has to be made in both.
  mGraphDataRegion(q, F(0.16f), F(0.2f), F(0.8f), WORK);
  mGraphOne(q, 112, 0.0, WORK);
  o.legend.second[1] = 1;
  o.switches.noFrame = 1;
  mGraphScale(1, xLo, xHi);
  mGraphScale(2, yLo, yHi);
  INT4 list = 0;
  WRKGET(2, kWorkIntegers, list, WORK);
  if (Failed()) return;
  // The list holds a count followed by that many column numbers: here 1 and the code column.
  WORK.SetInt(list, 1);
  WORK.SetInt(list + 1, codeColumn);
  CACONNECT(q, 1, list, WORK);
  mGraphOne(q, 103, 1.0, WORK);
  mGraphOne(q, 104, 2.0, WORK);
  mGraphOne(q, 105, 2.0, WORK);
}

void SamplePlotDrawer::draw(const SamplePlotRequest& request) {
  std::vector<SamplePlotRequest>& record = mSamplePlotRecord();
  // At the limit the oldest request is dropped first, so the record never grows past 1000.
  // Recording comes before the Failed() test, so it also holds requests for which no graph was
  // composed.
  if (record.size() >= kRecordLimit) record.erase(record.begin());
  record.push_back(request);
  WorkArea& WORK = mWorkArea();
  if (Failed()) return;
  const std::vector<INT4>& c = request.columns;
  switch (request.plot) {
    case SamplePlotRequest::Plot::OneSample: return ComposeOneSample(request, WORK);
    case SamplePlotRequest::Plot::TwoDot:
      // A request with fewer than two columns is recorded but draws nothing.
      if (c.size() >= 2) ComposeTwoDot(request.kind, c[0], c[1], WORK);
      return;
    case SamplePlotRequest::Plot::TwoBox:
      if (c.size() >= 2) ComposeTwoBox(request.kind, c[0], c[1], WORK);
      return;
  }
}

SamplePlotDrawer& mSamplePlotDrawer() { return g_drawer.get(); }
void mSetSamplePlotDrawer(SamplePlotDrawer* drawer) { g_drawer.install(drawer); }
std::vector<SamplePlotRequest>& mSamplePlotRecord() {
  static std::vector<SamplePlotRequest> record;
  return record;
}

// The work area argument is unnamed because it is not passed on: the default drawer fetches its
// own through mWorkArea().
void PLTONESMP(const INT4& kind, const double& level, const double& mu0, const double& sigma, const INT4& count,
               const INT4* columns, WorkArea&) {
  Request(SamplePlotRequest::Plot::OneSample, kind, count, columns, level, mu0, sigma);
}

void PLTTWODOT(const INT4& kind, const INT4& count, const INT4* columns, WorkArea&) {
  Request(SamplePlotRequest::Plot::TwoDot, kind, count, columns);
}

void PLTTWOBOX(const INT4& kind, const INT4& count, const INT4* columns, WorkArea&) {
  Request(SamplePlotRequest::Plot::TwoBox, kind, count, columns);
}
