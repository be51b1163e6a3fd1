// Plots by groups and the range message (see GroupPlots.h).
#include "graph/engine/GroupPlots.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>

#include "compute/ArrayTextRoutines.h"
#include "compute/ColumnStorage.h"
#include "compute/ColumnValueLists.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "graph/engine/GroupMeans.h"
#include "graph/engine/SamplePlots.h"
#include "graph/engine/StatGraphSupport.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/RequestWriters.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxservice.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkAreaWords.h"

namespace {

// A longer record loses its oldest request first, see GroupPlotDrawer::draw.
constexpr size_t kRecordLimit = 1000;

constinit ServiceSlot<GroupPlotDrawer> g_drawer;

// Copies the caller's list into the request, so the record can keep it after the command has
// returned. The request goes to whichever drawer is installed.
void Request(GroupPlotKind plot, INT4 mode, INT4 count, const INT4* columns, INT4 byColumn = 0) {
  GroupPlotRequest request;
  request.plot = plot;
  request.mode = mode;
  request.columns.assign(columns, columns + count);
  request.byColumn = byColumn;
  mGroupPlotDrawer().draw(request);
}

double RoundHalfAway(double x) { return x < 0.0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

using graphopt::F;

// The lengths 8 and 6 are fixed, so module must be padded to 8 characters and location must have
// 6. The const_cast is there because FSTRING takes a plain char pointer.
void InternalError(const char* module, const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>(module), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// The symbol size for a number of groups: 1.2 below 11, 1.0 below 26, else 0.7.
double GroupSymbolSize(INT4 groups) { return groups < 11 ? F(1.2f) : groups < 26 ? F(1.0f) : F(0.7f); }

// edge adds option 113, which ComposeColumns asks for when there is no grouping column. The
// boxplots by level leave it out.
void BoxItem(INT4& q, bool edge, WorkArea& WORK) {
  CAITEM72(q, 0, 0, WORK);
  mGraphOne(q, 110, 1.0, WORK);
  mGraphOne(q, 111, 15.0, WORK);
  if (edge) mGraphOne(q, 113, 1.0, WORK);
  const double width = F(0.3f);
  CAOPT700(q, 1, &width, WORK);
}

// Symbols of all points (dotplots, type 1) or of the outliers (boxplots).
void PointsItem(INT4& q, bool dot, double size, WorkArea& WORK) {
  CASYMBOL(q, 0, 0, WORK);
  if (dot) {
    CAFLAG500(q, WORK);
  } else {
    CAFLAG504(q, WORK);
  }
  mGraphOne(q, 507, size, WORK);
  if (dot) {
    const double type = 1.0;
    CAOPT505(q, 1, &type, WORK);
  }
}

// The category axis of a graph by groups: its label (empty for columns as
// levels), text size, offset (-0.4, -0.04) and left alignment.
void GroupAxis(INT4& q, bool emptyLabel, double size, WorkArea& WORK) {
  CAITEM26(q, 1, kMissingValue, kMissingValue, WORK);
  if (emptyLabel) CALABEL(q, "<", WORK);
  mGraphTextSize(q, size, WORK);
  mGraphOffset(q, F(-0.4f), F(-0.04f), WORK);
  mGraphAlign(q, -1, 0, WORK);
}

// Group ticks: automatic (labelled with the names column when given), text 0.85,
// aligned left, turned 90 degrees, offset (0, -0.027).
void GroupTicks(INT4& q, INT4 names, WorkArea& WORK) {
  CAITEM28(q, 1, 0, 0, WORK);
  if (names > 0) CALABELCOL(q, names, WORK);
  mGraphTextSize(q, F(0.85f), WORK);
  mGraphAlign(q, -1, 0, WORK);
  double angle = 90.0;
  CAOPTANG(q, angle, WORK);
  mGraphOffset(q, 0.0, F(-0.027f), WORK);
}

// PLTCOLS: one graph window per column, by the groups of the grouping column.
void ComposeColumns(INT4 kind, const std::vector<INT4>& columns, INT4 group, WorkArea& WORK) {
  // Declared before anything is composed, so it outlives the work below and ends on each return
  // path.
  const StatComposition composition(WORK);
  if (Failed() || columns.empty()) return;
  // The need is estimated from the first column's rows: 100 rows ask for room for 700.
  if (!mGraphRoomFor(2 * mGetRCRowCt(VT_COL, columns[0]) + 500, WORK)) return;
  const bool grouped = group > 0;
  // The grouping column is the same for each window, so its groups are counted once, before the
  // loop.
  const double size = grouped ? GroupSymbolSize(GRPCOUNT(group)) : F(1.2f);
  for (const INT4 column : columns) {
    // draw passes 1 or 2. Another kind stops at the first column, before a window title is set.
    if (kind != 1 && kind != 2) return InternalError("QVXPLP  ", "014900");
    const bool dot = kind == 1;
    const std::string name = mGraphColumnName(column, 32);
    std::string title, window;
    if (grouped) {
      const std::string by = " by " + mGraphColumnName(group, 8);
      title = (dot ? "Dotplots of " : "Boxplots of ") + name + by;
      window = (dot ? "Dotplts of " : "Boxplts of ") + name + by;
    } else {
      title = window = (dot ? "Dotplot of " : "Boxplot of ") + name;
    }
    // The "<" ends the text. On its own it stands for an empty label.
    CAWTITLE(window + "<");
    CARESET();
    const INT4 n = mGetRCRowCt(VT_COL, column);
    INT4 x = group, dx = grouped ? mGetRCAddress(VT_COL, group) : 0;
    // Without groups, a column of ones puts each point at the same level. It is made anew for each
    // column because its length must match that column's rows.
    if (!grouped) std::tie(x, dx) = mGraphScratchColumn(std::vector<double>(static_cast<size_t>(n), 1.0), WORK);
    if (Failed()) return;
    INT4 panel = 0;
    CAPANEL(panel, x, column, dx, mGetRCAddress(VT_COL, column), n, 1, 0, WORK);
    // PLTCOLDOT / PLTCOLBOX
    graphopt::GraphSwitches& sw = mGraphOptions().switches;
    INT4 q = 0;
    CASTART(q, WORK);
    sw.brushing = 1;
    if (!grouped) sw.transpose = 1;
    mGraphTitle(q, title + "<", F(1.3f), WORK);
    mGraphDataRegion(q, grouped ? F(0.16f) : F(0.1f), F(0.2f), F(0.8f), WORK);
    // A dotplot differs from a boxplot in having no box item. Both are run by the same CARUNBOXP
    // below.
    if (!dot) BoxItem(q, !grouped, WORK);
    PointsItem(q, dot, size, WORK);
    if (grouped) {
      GroupAxis(q, false, F(1.1f), WORK);
    } else {
      mGraphAxis(q, 1, "", F(1.1f), WORK);
    }
    // Without a grouping column the group axis, drawn up the page (axis 2) in the
    // transposed graph, is a scratch column: no label.
    mGraphAxis(q, 2, grouped ? "" : "<", F(1.1f), WORK);
    if (grouped) {
      GroupTicks(q, 0, WORK);
      mGraphTick2(q, WORK);
    } else {
      mGraphTick1(q, 0, 0, WORK);
      CAITEM28(q, 2, 0, 0, WORK);
      mGraphTextSize(q, F(0.85f), WORK);
      mGraphOffset(q, 0.0, F(-0.027f), WORK);
    }
    if (Failed()) return;
    CARUNBOXP(WORK);
    // A failure ends the loop, so the windows of the remaining columns are not drawn.
    if (Failed()) return;
  }
}

// The levels of a one-way analysis: the data column, the level column and their
// rows (0 columns after a failure).
struct Levels {
  // data and codes are column numbers, and rows is how many rows the two have in common. LevelsOf
  // takes data 0 as a sign that there is nothing to plot.
  INT4 data = 0, codes = 0, rows = 0;
};

// Kind 2: the k columns stacked, level i for the rows of column i, each point
// reporting its row within its own column.
Levels StackColumns(const std::vector<INT4>& columns, WorkArea& WORK) {
  std::vector<double> data, codes, rows;
  for (size_t i = 0; i < columns.size(); ++i) {
    const INT4 n = mGetRCRowCt(VT_COL, columns[i]);
    const double* x = mGetRCValuePtr(VT_COL, columns[i]);
    // Missing values are stacked too, so the row numbers stay true to the source column. Columns
    // of 2 and 3 rows give the codes 1 1 2 2 2 and the rows 1 2 1 2 3.
    for (INT4 r = 0; r < n; ++r) {
      data.push_back(x[r]);
      codes.push_back(static_cast<double>(i + 1));
      rows.push_back(r + 1);
    }
  }
  // The source columns have been read in full by now, so no value pointer is used after a new
  // column is created.
  const auto [cd, dd] = mGraphScratchColumn(data, WORK);
  const auto [cc, dc] = mGraphScratchColumn(codes, WORK);
  const INT4 list = mGraphValueBlock(rows, WORK);
  if (Failed()) return {};
  // Set after the failure test, so the option does not refer to a block that could not be made.
  mGraphOptions().other.pointRows = list + 1;
  return {cd, cc, static_cast<INT4>(data.size())};
}

// The response and factor, or the stacked columns; false after a failure or for
// another kind (the internal error).
bool LevelsOf(INT4 kind, const std::vector<INT4>& columns, Levels& out, WorkArea& WORK) {
  // Kind 1 reads the first two columns and ignores further ones. With fewer than two it ends in
  // the internal error below.
  if (kind == 1 && columns.size() >= 2) {
    out.data = columns[0];
    out.codes = columns[1];
    // AOVSTACK takes data and codes by reference and may replace both with scratch copies. The
    // panel below must therefore use the numbers and addresses as they stand after this call.
    AOVSTACK(out.data, out.codes, out.rows, WORK);
  } else if (kind == 2) {
    out = StackColumns(columns, WORK);
  } else {
    InternalError("QVXPLT  ", "036600");
    return false;
  }
  // StackColumns reports a failure by returning zeros, which the test on data also catches.
  if (Failed() || out.data == 0) return false;
  INT4 panel = 0;
  CAPANEL(panel, out.codes, out.data, mGetRCAddress(VT_COL, out.codes), mGetRCAddress(VT_COL, out.data), out.rows, 1,
          0, WORK);
  return !Failed();
}

// Graph and window titles of the plots by level (names cut to 8 characters).
void LevelTitles(INT4 kind, bool dot, const std::vector<INT4>& columns, std::string& title, std::string& window) {
  const std::string first = mGraphColumnName(columns.front(), 8);
  // Used for kind 1, where the second column is the factor. Kind 2 names the first and the last
  // column of the list instead, as in "C1 - C4".
  const std::string last = mGraphColumnName(columns.size() >= 2 ? columns[1] : columns.front(), 8);
  const char* full = dot ? "Dotplots of " : "Boxplots of ";
  if (kind == 1) {
    title = full + first + " by " + last;
    window = (dot ? "Dotplts of " : "Boxplts of ") + first + " by " + last;
  } else {
    title = window = full + first + " - " + mGraphColumnName(columns.back(), 8);
  }
}

// The symbol size and mean-line factor for k levels.
void LevelSizes(INT4 k, double& size, double& w) {
  // The factor w falls as k grows because the caller multiplies it by k to get the half width of a
  // mean line. With 10 levels that is 0.18, with 25 it is 0.35 and with 40 it is 0.48, still under
  // half the distance of 1 between levels.
  if (k <= 10) {
    size = F(1.2f), w = F(0.018f);
  } else if (k <= 25) {
    size = F(1.0f), w = F(0.014f);
  } else if (k <= 40) {
    size = F(0.7f), w = F(0.012f);
  } else {
    size = F(0.7f), w = F(0.010f);
  }
}

// The head of both panels by level: flags, titles, data region.
void LevelHead(const std::string& title, const char* subtitle, INT4& q, WorkArea& WORK) {
  // Shared by the dotplots and the boxplots by level, which differ here in the subtitle alone. q
  // is handed back for the items that follow.
  CASTART(q, WORK);
  mGraphOptions().switches.brushing = 1;
  mGraphTitle(q, title + "<", F(1.3f), WORK);
  mGraphTitle(q, subtitle, F(0.9f), WORK);
  mGraphDataRegion(q, F(0.16f), F(0.2f), F(0.8f), WORK);
}

// AOVDOTS: the dotplots of the levels and, overlaid on one page, their means as
// short lines.
void ComposeLevelDots(INT4 kind, const std::vector<INT4>& columns, WorkArea& WORK) {
  const StatComposition composition(WORK);
  if (Failed() || columns.empty()) return;
  if (!mGraphRoomFor(2 * mGetRCRowCt(VT_COL, columns[0]) + 500, WORK)) return;
  std::string title, window;
  LevelTitles(kind, true, columns, title, window);
  CAWTITLE(window + "<");
  CARESET0();
  // Opens the page on which the dots and the mean lines are overlaid. Each way out from here on
  // has to pass CALAYEND, as the early return below does.
  CALAYBEG(WORK);
  CARESET();
  Levels levels;
  if (!LevelsOf(kind, columns, levels, WORK)) return CALAYEND(WORK);
  INT4 groups = 0, mc = 0, md = 0;
  std::vector<double> means;
  // The means come from the columns LevelsOf left in levels, so for a factor they rest on the same
  // complete rows as the dots.
  GRPMEANS(levels.data, levels.codes, groups, mc, md, means, WORK);
  // For stacked columns k is the length of the list. A column without rows adds no code and so no
  // group, but it still keeps its place on the axis.
  const INT4 k = kind == 2 ? static_cast<INT4>(columns.size()) : groups;
  double size = 0.0, w = 0.0;
  LevelSizes(k, size, w);
  double lo = 0.0, hi = 0.0;
  XMINMX(mGetRCValuePtr(VT_COL, levels.data), levels.rows, lo, hi);
  // Adds a fifteenth of the data range at each end: data from 0 to 30 gives limits of -2 and 32.
  // The mean lines get the same limits, otherwise they would not line up with the dots.
  const double yLo = lo - (hi - lo) / 15.0, yHi = hi + (hi - lo) / 15.0;
  // AOVDOTREQ
  INT4 q = 0;
  LevelHead(title, "(group means are indicated by lines)<", q, WORK);
  PointsItem(q, true, size, WORK);
  GroupAxis(q, kind == 2, F(1.0f), WORK);
  CAITEM26(q, 2, kMissingValue, kMissingValue, WORK);
  if (kind == 2) CALABEL(q, "<", WORK);
  mGraphTextSize(q, F(1.1f), WORK);
  // Half a level is added on each side, so 3 levels run from 0.5 to 3.5. mGraphMeanLines below is
  // given the same ends.
  mGraphScale(1, 0.5, k + 0.5);
  mGraphScale(2, yLo, yHi);
  // Stacked levels are bare numbers, so the ticks take their labels from a column of the source
  // columns' names. For a factor, 0 leaves the ticks automatic.
  GroupTicks(q, kind == 2 ? mGraphNameColumn(columns, WORK) : 0, WORK);
  mGraphTick2(q, WORK);
  if (!Failed()) CARUNBOXP(WORK);
  // Separates the two graphs on the page, so the second one sets its own panel and scales.
  CARESET();
  // AOVMEANLN: level i's mean from i - h to i + h.
  const double h = k * w;
  const size_t m = means.size();
  // The first m entries hold the left ends and the last m the right ends. The code column ties the
  // two ends of a line together: for m = 2 it holds 1 2 1 2.
  std::vector<double> x(2 * m), y(2 * m), code(2 * m);
  for (size_t i = 0; i < m; ++i) {
    const double level = static_cast<double>(i + 1);
    x[i] = level - h, x[m + i] = level + h;
    y[i] = y[m + i] = means[i];
    code[i] = code[m + i] = level;
  }
  const auto [cx, dx] = mGraphScratchColumn(x, WORK);
  const auto [cy, dy] = mGraphScratchColumn(y, WORK);
  const auto [cc, dc] = mGraphScratchColumn(code, WORK);
  // GRPMEANS leaves means empty after a failure, so m is 0 and there are no lines to draw.
  if (!Failed() && m > 0) {
    INT4 panel = 0;
    CAPANEL(panel, cx, cy, dx, dy, static_cast<INT4>(2 * m), 0, 0, WORK);
    mGraphMeanLines(cc, yLo, yHi, 0.5, k + 0.5, WORK);
    if (!Failed()) CARUNPLOT(WORK);
  }
  // Reached after a failure too, so the page opened by CALAYBEG is closed.
  CALAYEND(WORK);
}

// AOVBOXES: the boxplots of the levels with their means as solid circles.
void ComposeLevelBoxes(INT4 kind, const std::vector<INT4>& columns, WorkArea& WORK) {
  const StatComposition composition(WORK);
  if (Failed() || columns.empty()) return;
  if (!mGraphRoomFor(2 * mGetRCRowCt(VT_COL, columns[0]) + 500, WORK)) return;
  std::string title, window;
  LevelTitles(kind, false, columns, title, window);
  CAWTITLE(window + "<");
  CARESET();
  Levels levels;
  // No overlay page is open here, so a plain return is enough, unlike in ComposeLevelDots.
  if (!LevelsOf(kind, columns, levels, WORK)) return;
  INT4 groups = 0, mc = 0, md = 0;
  std::vector<double> means;
  GRPMEANS(levels.data, levels.codes, groups, mc, md, means, WORK);
  std::vector<double> positions;
  // Group i is centred at i on the category axis, so these are the places of the mean symbols.
  for (INT4 i = 1; i <= groups; ++i) positions.push_back(i);
  mGraphScratchColumn(positions, WORK);
  // AOVBOXREQ
  INT4 q = 0;
  LevelHead(title, "(means are indicated by solid circles)<", q, WORK);
  BoxItem(q, false, WORK);
  // The symbol size follows the number of groups found, whereas the dotplots use LevelSizes and
  // the number of levels.
  PointsItem(q, false, GroupSymbolSize(groups), WORK);
  GroupAxis(q, kind == 2, F(1.0f), WORK);
  CAITEM26(q, 2, kMissingValue, kMissingValue, WORK);
  if (kind == 2) CALABEL(q, "<", WORK);
  mGraphTextSize(q, F(1.1f), WORK);
  GroupTicks(q, kind == 2 ? mGraphNameColumn(columns, WORK) : 0, WORK);
  mGraphTick2(q, WORK);
  // positions and means both hold groups entries. With no groups there is nothing to point at, so
  // the item is left out.
  if (groups > 0) {
    CAITEMXY(q, 42, groups, positions.data(), means.data(), WORK);
    mGraphOne(q, 100, 6.0, WORK);
    mGraphOne(q, 101, 2.0, WORK);
    mGraphOne(q, 102, F(0.7f), WORK);
  }
  if (!Failed()) CARUNBOXP(WORK);
}

// A numeric or text scratch column like `like` (text: its width) of n rows, named
// as `like` and with its display format; its number.
INT4 CopyColumnShape(INT4 like, INT4 n, WorkArea& WORK) {
  INT4 c = 0, d = 0;
  // Width 0 stands for a numeric column and decides which of the two allocations below is made.
  const INT4 width = mIsRCText(VT_COL, like) == MTRUE ? mGetRCTextWidth(VT_COL, like) : 0;
  if (width > 0)
    CANEWCOLD(n, width, c, d, WORK);
  else
    CANEWCOL(n, c, d, WORK);
  if (Failed() || c == 0) return 0;
  // A local copy is needed because FSTRING takes a pointer to writable characters. A column
  // without a name leaves the copy unnamed.
  std::string name = mGetRCName(VT_COL, like);
  if (!name.empty())
    mFSetRCName(VT_COL, c, 0, FSTRING{name.data(), static_cast<INT4>(name.size())}, 0,
                static_cast<INT4>(name.size()), 1);
  mCopyColFormat(like, c);
  return c;
}

}  // namespace

void AOVSTACK(INT4& response, INT4& factor, INT4& rows, WorkArea& WORK) {
  rows = 0;
  if (Failed()) return;
  // A row beyond the end of the shorter column has no partner and counts as incomplete.
  const INT4 n = std::min(mGetRCRowCt(VT_COL, response), mGetRCRowCt(VT_COL, factor));
  const bool text = mIsRCText(VT_COL, factor) == MTRUE;
  std::vector<INT4> complete;
  const double* y = mGetRCValuePtr(VT_COL, response);
  const double* f = text ? nullptr : mGetRCValuePtr(VT_COL, factor);
  for (INT4 r = 1; r <= n; ++r) {
    bool present = y[r - 1] < kMissingValue;
    if (text) {
      const char* cell = mGetColCellAddr(factor, r, nullptr);
      const INT4 width = mGetRCTextWidth(VT_COL, factor);
      // A text cell counts as present when at least one character in its full width is neither a
      // blank nor a NUL.
      present = present && cell && std::any_of(cell, cell + width, [](char ch) { return ch != ' ' && ch != 0; });
    } else {
      present = present && f[r - 1] < kMissingValue;
    }
    if (present) complete.push_back(r);
  }
  rows = static_cast<INT4>(complete.size());
  // The originals are kept when both columns have the same length and no row is incomplete.
  // Lengths of 10 and 8 lead to copies even if the first 8 rows are complete.
  if (rows == mGetRCRowCt(VT_COL, response) && rows == mGetRCRowCt(VT_COL, factor)) return;
  const INT4 m = rows;
  const INT4 cy = CopyColumnShape(response, m, WORK);
  const INT4 cf = CopyColumnShape(factor, m, WORK);
  // On this way out response and factor still name the originals although rows holds the reduced
  // count, so a caller has to test Failed() before using them.
  if (Failed() || cy == 0 || cf == 0) return;
  // The value order goes along so that the copy's levels keep the order set for the factor.
  mFCopyColValueOrder(factor, cf);
  // The value pointers are fetched again now that both copies exist. Those taken before the new
  // columns were made are not used past this point.
  double* to = mGetRCValuePtr(VT_COL, cy);
  const double* from = mGetRCValuePtr(VT_COL, response);
  // complete holds row numbers counted from 1, hence the - 1 for the array index.
  for (INT4 i = 0; i < m; ++i) to[i] = from[complete[static_cast<size_t>(i)] - 1];
  if (text) {
    const INT4 width = mGetRCTextWidth(VT_COL, factor);
    for (INT4 i = 0; i < m; ++i)
      std::memcpy(mGetColCellAddr(cf, i + 1, nullptr), mGetColCellAddr(factor, complete[static_cast<size_t>(i)], nullptr),
                  static_cast<size_t>(width));
  } else {
    double* fo = mGetRCValuePtr(VT_COL, cf);
    const double* fi = mGetRCValuePtr(VT_COL, factor);
    for (INT4 i = 0; i < m; ++i) fo[i] = fi[complete[static_cast<size_t>(i)] - 1];
  }
  // The caller's numbers change last, because the copying above still reads from response and
  // factor.
  response = cy;
  factor = cf;
}

void GroupPlotDrawer::draw(const GroupPlotRequest& request) {
  std::vector<GroupPlotRequest>& record = mGroupPlotRecord();
  // At the limit the oldest request makes way, so the record holds at most 1000 entries.
  if (record.size() >= kRecordLimit) record.erase(record.begin());
  record.push_back(request);
  WorkArea& WORK = mWorkArea();
  // The request is recorded before this test, so it appears in the record even when an earlier
  // failure stops the drawing.
  if (Failed()) return;
  const bool dot = request.plot == GroupPlotKind::Dotplot;
  switch (request.mode) {
    // Describe mode is the one that uses byColumn. The two modes below work on the column list
    // alone.
    case kGroupPlotDescribe: return ComposeColumns(dot ? 1 : 2, request.columns, request.byColumn, WORK);
    case kGroupPlotByFactor:
    case kGroupPlotColumns: {
      const INT4 kind = request.mode == kGroupPlotByFactor ? 1 : 2;
      return dot ? ComposeLevelDots(kind, request.columns, WORK) : ComposeLevelBoxes(kind, request.columns, WORK);
    }
    default: return InternalError("QVXPLT  ", "036600");
  }
}

GroupPlotDrawer& mGroupPlotDrawer() { return g_drawer.get(); }
void mSetGroupPlotDrawer(GroupPlotDrawer* drawer) { g_drawer.install(drawer); }
std::vector<GroupPlotRequest>& mGroupPlotRecord() {
  // Created on the first call and shared by all callers, who get a reference and can therefore
  // change it.
  static std::vector<GroupPlotRequest> record;
  return record;
}

// The work area argument is not used, since the drawer fetches its own through mWorkArea().
void GRPDOTPLOT(const INT4& mode, const INT4& count, const INT4* columns, WorkArea&) {
  Request(GroupPlotKind::Dotplot, mode, count, columns);
}

void GRPBOXPLOT(const INT4& mode, const INT4& count, const INT4* columns, WorkArea&) {
  Request(GroupPlotKind::Boxplot, mode, count, columns);
}

void GDOTBOX(const INT4& kind, const INT4& count, const INT4* columns, const INT4& byColumn, WorkArea&) {
  // A kind other than 2 gives dotplots. The mode is fixed here, so the caller has no say in it.
  Request(kind == 2 ? GroupPlotKind::Boxplot : GroupPlotKind::Dotplot, kGroupPlotDescribe, count, columns, byColumn);
}

// Prints the message and does no comparing itself, so the caller decides when a value is out of
// range.
void GCHKRANGE(const INT4& kind, const double& lower, const double& upper, const INT4& flag) {
  constexpr INT4 kNeeded = 0, kDigits = 7;
  mPutText(kind == 1 ? "* ERROR * Specify a value between " : "* ERROR * Specify an integer value between ");
  const double bounds[2] = {lower, upper};
  for (int i = 0; i < 2; ++i) {
    if (kind == 1) {
      OUTSIGDIG(bounds[i], kNeeded, kDigits);
    } else {
      // The bounds are rounded before the conversion, which would otherwise cut off the fraction:
      // 0.5 and 9.5 print as 1 and 10.
      OUTINT(static_cast<INT4>(RoundHalfAway(bounds[i])), kNeeded);
    }
    if (i == 0) mPutText(" and ");
  }
  mPutText(flag == 1 ? " inclusive." : ".");
  // The pieces above build up one line, which is sent out here.
  OUTFLUSH();
}
