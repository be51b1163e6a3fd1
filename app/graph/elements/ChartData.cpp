// The bars of a chart per category, cluster and stack (see ChartData.h).
#include "graph/elements/ChartData.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/VariableAccess.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {


// Only the missing value itself is left out: a value above it counts as data here,
// as the charts have always counted it (the kit's test would leave it out).
bool NotTheMissingValue(double v) { return v != kMissingValue; }

// Each row's level (from 1) of a worksheet column over its first n rows; the
// number of levels in `levels`. False after a failure.
bool RowLevels(INT4 column, INT4 n, std::vector<INT4>& level, INT4& levels, WorkArea& WORK) {
  // Without a column all rows share level 1, so a missing cluster or stack just multiplies the
  // number of cells by one.
  level.assign(static_cast<size_t>(n), 1);
  levels = 1;
  if (column <= 0) return true;
  level.assign(static_cast<size_t>(n), 0);
  const INT4 width = mFGetRCTextWidth(VT_COL, column, 0);
  const INT4 rows = std::min(n, mGetRCRowCt(VT_COL, column));
  // A longer column is accepted and only its first n rows count; a shorter one would leave rows
  // without a level.
  if (rows < n) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere), false;
  const INT4 mark = WRKTOP(WORK);
  INT4 L = 0, D = 0;
  GRPNAM(mGetRCAddress(VT_COL, column), column, rows, 0, nullptr, 0, 1, width, 1, level.data(), L, D, WORK);
  // The levels are kept in the vector, so the work space GRPNAM took can be given back at once.
  WRKSTP(mark, WORK);
  if (Failed()) return false;
  // GRPNAM numbers levels from 0, while the cells and bars count them from 1.
  for (INT4& l : level) ++l;
  levels = std::max<INT4>(L, 1);
  return true;
}

// The function of code f over one cell's values; noValue as the routines set it.
double CellValue(INT4 f, std::span<const double> x, INT4& noValue) {
  // The counting functions don't touch noValue, so an empty cell still gets a bar of height 0 from
  // them.
  noValue = 0;
  switch (f) {
    case 2: return GCHMEAN(x, noValue);
    case 3: return GCHSTDEV(x, noValue);
    case 4: return GCHMEDIAN(x, noValue);
    case 5: return GCHMIN(x, noValue);
    case 6: return GCHMAX(x, noValue);
    case 7: return GCHSSQ(x, noValue);
    case 8: return static_cast<double>(x.size());
    case 9: return GCHN(x);
    case 10: return GCHNMISS(x);
    // Every code not listed above gives the sum.
    default: return GCHSUM(x, noValue);
  }
}

}  // namespace

INT4 mValueBlock(const std::vector<double>& values, WorkArea& WORK) {
  INT4 b = 0;
  // At least one double is requested, so empty input also gets a block. The values start one word
  // after the returned place, and 0 is returned on failure.
  WRKGET(std::max<INT4>(static_cast<INT4>(values.size()), 1), kWorkDoubles, b, WORK);
  if (Failed()) return 0;
  std::copy(values.begin(), values.end(), WORK.Words(b + 1));
  return b;
}

ChartBars& mChartBars() {
  // One set of bars lives for the whole program: GCHDATA fills it, the arranging steps change it
  // in place and the drawing reads it.
  static ChartBars bars;
  return bars;
}

double GCHSUM(std::span<const double> x, INT4& noValue) {
  double s = 0.0;
  INT4 k = 0;
  for (double v : x)
    if (NotTheMissingValue(v)) s += v, ++k;
  // A sum of no values is reported as missing, not as 0, so that its cell gets no bar.
  noValue = k == 0 ? 1 : 0;
  return k == 0 ? kMissingValue : s;
}

double GCHMEAN(std::span<const double> x, INT4& noValue) {
  const double s = GCHSUM(x, noValue);
  // The test comes first because GCHN is 0 exactly when there is no value to divide.
  return noValue == 1 ? kMissingValue : s / GCHN(x);
}

double GCHSTDEV(std::span<const double> x, INT4& noValue) {
  const double k = GCHN(x);
  // The divisor is k - 1, so at least two values are needed.
  noValue = k < 2 ? 1 : 0;
  if (noValue == 1) return kMissingValue;
  INT4 unused = 0;
  const double mean = GCHSUM(x, unused) / k;
  double s = 0.0;
  for (double v : x)
    if (NotTheMissingValue(v)) s += (v - mean) * (v - mean);
  // Equal values still give a result, 0, together with a note.
  if (s <= 0.0) REPERR(msg::kGroupValuesIdentical, sev::kNote);
  // For 2, 4, 6 the mean is 4, the squares add to 8, and the root of 8 / 2 is 2.
  return std::sqrt(std::max(s, 0.0) / (k - 1));
}

double GCHMEDIAN(std::span<const double> x, INT4& noValue) {
  std::vector<double> v;
  for (double d : x)
    if (NotTheMissingValue(d)) v.push_back(d);
  noValue = v.empty() ? 1 : 0;
  if (v.empty()) return kMissingValue;
  std::sort(v.begin(), v.end());
  const size_t k = v.size();
  // An even number of values takes the mean of the middle two: 1, 3, 7, 9 gives 5.
  return k % 2 == 1 ? v[k / 2] : (v[k / 2 - 1] + v[k / 2]) / 2.0;
}

double GCHMIN(std::span<const double> x, INT4& noValue) {
  // Starting at the missing value means that a cell without values returns it unchanged.
  double m = kMissingValue;
  for (double v : x)
    if (NotTheMissingValue(v)) m = std::min(m, v);
  noValue = GCHN(x) == 0 ? 1 : 0;
  return m;
}

double GCHMAX(std::span<const double> x, INT4& noValue) {
  double m = -kMissingValue;
  for (double v : x)
    if (NotTheMissingValue(v)) m = std::max(m, v);
  noValue = GCHN(x) == 0 ? 1 : 0;
  // The search starts at the negated missing value, which must not be returned as a maximum.
  return noValue == 1 ? kMissingValue : m;
}

double GCHSSQ(std::span<const double> x, INT4& noValue) {
  double s = 0.0;
  for (double v : x)
    if (NotTheMissingValue(v)) s += v * v;
  noValue = GCHN(x) == 0 ? 1 : 0;
  return noValue == 1 ? kMissingValue : s;
}

double GCHN(std::span<const double> x) {
  return static_cast<double>(std::count_if(x.begin(), x.end(), NotTheMissingValue));
}

double GCHNMISS(std::span<const double> x) { return static_cast<double>(x.size()) - GCHN(x); }

void mChartPanelRecord(INT4 p, WorkArea& WORK) {
  if (Failed()) return;
  const ChartPanelBars& b = mChartBars().panels.at(static_cast<size_t>(p - 1));
  // Both blocks are taken before the record is touched, so a failure leaves the panel as it was.
  const INT4 x = mValueBlock(b.positions, WORK), y = mValueBlock(b.heights, WORK);
  if (Failed()) return;
  const INT4 m = static_cast<INT4>(b.heights.size());
  GPANAXOPTA(p, 1, x, WORK);
  GPANAXOPTA(p, 2, y, WORK);
  // Both axes get the number of bars as their row count, since a row now stands for a bar.
  GPANAXOPTB(p, 1, m, WORK);
  GPANAXOPTB(p, 2, m, WORK);
}

void GCHDATA(INT4& emptyCell, WorkArea& WORK, WorkArea& IWORK) {
  (void)IWORK;
  emptyCell = 0;
  if (Failed()) return;
  graphopt::GraphOptionState& o = mGraphOptions();
  const graphopt::ChartGrouping& chart = o.other.chart;
  const INT4 panels = std::max(1, mGraphCore().panelCount);
  ChartBars& all = mChartBars();
  // All panels start with fresh records, so no bars or ordered lists of an earlier chart remain.
  all.panels.assign(static_cast<size_t>(panels), ChartPanelBars{});
  for (INT4 p = 1; p <= panels; ++p) {
    PanelAxis x, y, z;
    GETPANEL(p, x, y, z, WORK);
    if (Failed()) return;
    const INT4 n = std::min(x.rows, y.rows);
    ChartPanelBars& bars = all.panels[static_cast<size_t>(p - 1)];
    // Categories 1..C from the category positions; the cluster and stack levels.
    INT4 categories = 1;
    // Category numbers are stored as doubles, hence the rounding. The largest one found sets the
    // count, so a category without rows below it still has its cells.
    for (INT4 i = 1; i <= n; ++i) categories = std::max(categories, static_cast<INT4>(std::lround(WORK.Word(x.data + i))));
    std::vector<INT4> cluster, stack;
    if (!RowLevels(chart.clusterColumn, n, cluster, bars.clusterLevels, WORK)) return;
    if (!RowLevels(chart.stackColumn, n, stack, bars.stackLevels, WORK)) return;
    const INT4 L2 = bars.clusterLevels, L3 = bars.stackLevels;
    const size_t cells = static_cast<size_t>(categories) * static_cast<size_t>(L2) * static_cast<size_t>(L3);
    // The rows of each cell, by one counting pass.
    std::vector<size_t> start(cells + 1, 0), cellOf(static_cast<size_t>(n));
    // The first row of each category, cluster level and stack level.
    std::vector<INT4> categoryRow(static_cast<size_t>(categories), 0), clusterRow(static_cast<size_t>(L2), 0),
        stackRow(static_cast<size_t>(L3), 0);
    const auto first = [](std::vector<INT4>& rows, INT4 level, INT4 row) {
      // Rows count from 1, so 0 means none seen yet. The rows are visited in ascending order and
      // the first one stays.
      INT4& r = rows[static_cast<size_t>(level - 1)];
      if (r == 0) r = row;
    };
    for (INT4 i = 0; i < n; ++i) {
      const INT4 c = static_cast<INT4>(std::lround(WORK.Word(x.data + i + 1)));
      // Category varies slowest and stack fastest. With 3 clusters and 2 stacks, category 2,
      // cluster 3, stack 1 is cell (1 * 3 + 2) * 2 + 0 = 10.
      const size_t cell = (static_cast<size_t>(c - 1) * L2 + (cluster[static_cast<size_t>(i)] - 1)) * L3 +
                          (stack[static_cast<size_t>(i)] - 1);
      cellOf[static_cast<size_t>(i)] = cell;
      // Counting one place further on lets the running sum below turn counts into starts: cells
      // with 2, 0 and 3 rows give 0, 2, 2, 5.
      ++start[cell + 1];
      first(categoryRow, c, i + 1);
      first(clusterRow, cluster[static_cast<size_t>(i)], i + 1);
      first(stackRow, stack[static_cast<size_t>(i)], i + 1);
    }
    for (size_t c = 0; c < cells; ++c) start[c + 1] += start[c];
    std::vector<double> values(static_cast<size_t>(n));
    // The copy moves forward as values are placed; start itself must stay intact to bound the
    // cells below. Rows keep their order within a cell.
    std::vector<size_t> fill(start.begin(), start.end() - 1);
    for (INT4 i = 0; i < n; ++i) values[fill[cellOf[static_cast<size_t>(i)]]++] = WORK.Word(y.data + i + 1);
    for (size_t cell = 0; cell < cells; ++cell) {
      INT4 noValue = 0;
      const std::span<const double> cellValues(values.data() + start[cell], start[cell + 1] - start[cell]);
      const double h = CellValue(y.function, cellValues, noValue);
      if (noValue == 1) {
        // A running sum can't pass over a cell without a value, so CUMULATIVE is switched off and
        // GCHARTDR is told through emptyCell.
        if (o.chartAux.cumulative == 1) {
          emptyCell = 1;
          o.chartAux.cumulative = 0;
        }
        continue;
      }
      // The cell number is taken apart again: for cell 10 of the 3 by 2 layout, 10 / 6 + 1 is
      // category 2, 10 / 2 % 3 + 1 is cluster 3 and 10 % 2 + 1 is stack 1.
      bars.categories.push_back(static_cast<double>(cell / (static_cast<size_t>(L2) * L3) + 1));
      bars.heights.push_back(h);
      bars.clusters.push_back(static_cast<INT4>(cell / L3 % L2) + 1);
      bars.stacks.push_back(static_cast<INT4>(cell % L3) + 1);
      bars.categoryRows.push_back(categoryRow[cell / (static_cast<size_t>(L2) * L3)]);
      bars.clusterRows.push_back(clusterRow[cell / L3 % L2]);
      bars.stackRows.push_back(stackRow[cell % L3]);
    }
    // One panel without a single bar ends the work for the panels after it too.
    if (bars.heights.empty()) return REPERR(msg::kAllValuesMissing, sev::kSevere);
    // Bars start at their category number; GCHORDER and GCHCLUST move them later.
    bars.positions = bars.categories;
    mChartPanelRecord(p, WORK);
  }
}
