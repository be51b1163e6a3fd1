// The boxplot element (see BoxplotElement.h).
#include "graph/elements/BoxplotElement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/chargraph/CharPlotHelpers.h"
#include "graph/elements/BoxplotStatistics.h"
#include "graph/elements/ElementGroups.h"
#include "graph/elements/LineRoutines.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/GroupPlots.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/legend/Legend.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/styles/GroupStyles.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/ArgumentChecks.h"
#include "interp/InterpreterAccess.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "interp/CommandKit.h"

// Reads the BOX subcommand into a request item and later turns the loaded item into boxes, or into
// points for the symbol and connect elements. The drawing side works on the loaded x and y data:
// rows with a missing value are dropped, the rest are split by category or by grouping columns,
// and each group's statistics give the ends, whiskers and median of one box. Options come from the
// shared graph option state and data positions from the item loader context, so the item must be
// loaded before GBOXDR runs. The model record returned here must also be filled first, as BOXPLTDR
// does, because it decides whether there are categories and which attributes a box takes.
BoxplotModel& mBoxplotModel() {
  static BoxplotModel model;
  return model;
}

namespace {

constexpr INT4 kNoFurtherMessage = -1;
// The default confidence of the median interval, as single precision keeps 0.95.
const double kDefaultConfidence = static_cast<double>(0.95f);

graphopt::GraphOptionState& O() { return mGraphOptions(); }

// The range message with bounds 0 and 1; the sub-subcommand is ignored.
void OutOfRange(INT4& errflag, INT4& endflag) {
  GCHKRANGE(1, 0.0, 1.0, 1);
  // GCHKRANGE has dealt with the message, so SUBCERR is given the code for no further one and the
  // two flags.
  SUBCERR(kNoFurtherMessage, errflag, endflag);
}

// CI, IQRANGE, RANGE, WIDTH, PROPORTIONAL, WHISKERS and NOWHISKERS (options 720
// to 725 and 700).
void BoxOptions(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  static constexpr INT4 kPatterns[7] = {111, 0, 0, 1961, 111, 0, 0};
  // The keyword string holds four characters per word, so k is the word's place in it: CI is 1,
  // WIDT is 4, NOWH is 7. Options are recorded only in read mode, while the argument checks below
  // run in either mode.
  const INT4 k = readers::Match("CI  IQRARANGWIDTPROPWHISNOWH", kPatterns, 7, mode, found, errflag, endflag, WORK);
  if (k == 0) return;
  if (k > 7) return mGraphAssert("GBOXBAR", "011600");
  const bool read = mode == readers::kRead;
  switch (k) {
    case 1: {
      double confidence = kDefaultConfidence;
      if (mArgCount() > 0) confidence = ARGREAL(1, WORK);
      if (Failed()) return;
      // A confidence of 1 or more is taken as a percentage: 95 becomes 0.95, and 1 becomes 0.01.
      // The test that follows then refuses 100, which becomes 1.0, as well as negative values.
      if (confidence >= 1.0) confidence *= 0.01;
      if (confidence >= 1.0 || confidence < 0.0) return OutOfRange(errflag, endflag);
      // What is recorded is the error probability, not the confidence: 0.95 is stored as about
      // 0.05.
      if (read) readers::Option({720.0, 1.0 - confidence}, WORK);
      return;
    }
    case 4: {
      // The option number leads, then GRDVALSD fills in the count of widths and the work position
      // just before the first one, so value i is at out[2] + i.
      double out[3] = {700.0, 0.0, 0.0};
      GRDVALSD(0, 3, graphargs::kReal, 0.0, graphargs::kAbove, graphargs::kNoLimit, 3, out, errflag, endflag, WORK);
      if (errflag > 0 || Failed()) return;
      // The reader call sets only the lower limit, above 0. The upper limit of 1, the distance
      // between neighbouring categories, is tested here for each value.
      for (INT4 i = 1; i <= static_cast<INT4>(out[1]); ++i)
        if (WORK.Word(static_cast<INT4>(out[2]) + i) > 1.0) return OutOfRange(errflag, endflag);
      if (read) readers::Option(out, WORK);
      return;
    }
    case 5: {
      // Without an argument the factor is 1, which gives the largest group a box one category
      // wide.
      double factor = 1.0;
      if (mArgCount() > 0) factor = ARGREAL(1, WORK);
      if (Failed()) return;
      if (factor > 1.0) return SUBCERR(msg::kArgumentTooLarge, errflag, endflag);
      if (read) readers::Option({723.0, factor}, WORK);
      return;
    }
    default:
      // IQRANGE 721, RANGE 722, WHISKERS 724, NOWHISKERS 725.
      if (read) readers::Option({k == 2 ? 721.0 : k == 3 ? 722.0 : k == 6 ? 724.0 : 725.0}, WORK);
  }
}

// Value j (from 1, cycled) of a list of the request.
double Listed(INT4 count, INT4 position, INT4 j, WorkArea& WORK) {
  // With three values listed, j = 4 gives (4 - 1) % 3 = 0 and so the first value again. The count
  // must be above 0, as it is the divisor, and j must start at 1.
  return mRequestWords(WORK)[position + (j - 1) % count + 1];
}

// The present points of the model: category positions and values (exchanged
// back in a transposed graph) with their rows.
struct ModelPoints {
  // The vectors run in parallel: entry i of each belongs to the same point. Rows are numbered from
  // 1 and can skip numbers, since missing rows are left out.
  std::vector<double> positions, values;
  std::vector<INT4> rows;
};

ModelPoints Present(WorkArea& WORK) {
  const ItemLoaderContext& c = mItemLoaderContext();
  const bool transposed = O().switches.transpose == 1;
  // In a transposed graph the loaded x data are the values and the y data the positions. Undoing
  // that here lets the grouping and statistics ignore the orientation; GBOXDRAW exchanges the axes
  // again when it draws.
  const INT4 pos = transposed ? c.yData : c.xData, val = transposed ? c.xData : c.yData;
  const INT4 n = std::min(c.xRows, c.yRows);
  ModelPoints p;
  for (INT4 i = 1; i <= n; ++i) {
    const double x = WORK.Word(pos + i), y = WORK.Word(val + i);
    if (x == kMissingValue || y == kMissingValue) continue;
    p.positions.push_back(x);
    p.values.push_back(y);
    p.rows.push_back(i);
  }
  return p;
}

// The points of each category, in category order (one bucketing pass): the
// indexes into the present points, groups numbered by category from 1.
std::vector<std::vector<size_t>> ByCategory(const ModelPoints& p) {
  // The highest category sets the number of groups, so categories without points keep an empty
  // group and group k - 1 is still category k. Positions 1, 3, 3 give {0}, {}, {1, 2}. Without
  // points the result is empty.
  INT4 categories = 0;
  for (double x : p.positions) categories = std::max(categories, static_cast<INT4>(std::lround(x)));
  std::vector<std::vector<size_t>> groups(static_cast<size_t>(std::max(categories, 0)));
  for (size_t i = 0; i < p.positions.size(); ++i) {
    const long k = std::lround(p.positions[i]);
    // A position that rounds below 1 has no group and its point is left out; without the test the
    // index would be out of bounds.
    if (k >= 1) groups[static_cast<size_t>(k - 1)].push_back(i);
  }
  return groups;
}

// The ends of the box of one group's sorted values: the quartiles, the range or
// the confidence interval of the median (skipped, so the quartiles, for a group
// of fewer than two values when several groups share the graph).
void BoxEnds(const std::vector<double>& sorted, const BoxStatistics& s, bool single, double& lower, double& upper) {
  const graphopt::BoxOptions& o = O().box;
  lower = s.q1, upper = s.q3;
  const INT4 n = static_cast<INT4>(sorted.size());
  // The range is tested first and wins over the confidence interval. It takes the first and last
  // entries, so the values must be sorted already and there must be at least one.
  if (o.kindThree == 1) {
    lower = sorted.front(), upper = sorted.back();
  } else if (o.kindOne == 1 && (single || n >= 2)) {
    OMEDCI(sorted.data(), n, o.kindOneValue, s.median, lower, upper);
  }
}

// One box of a group's values (sorted here) at the position, with the
// attribute index and the largest group's size for proportional widths.
void DrawGroupBox(std::vector<double> sorted, double position, INT4 largest, INT4 index, WorkArea& WORK) {
  BoxStatistics s;
  // This call must come before BoxEnds, which relies on the sorted order. The vector is the
  // function's own copy, so the caller's order doesn't matter, and no rows are passed because a
  // box doesn't need them.
  GBOXSTAT(sorted.data(), static_cast<INT4>(sorted.size()), nullptr, s);
  double lower = 0.0, upper = 0.0;
  BoxEnds(sorted, s, false, lower, upper);
  if (Failed()) return;
  GBOXDRAW(position, upper, lower, s.lowerWhisker, s.upperWhisker, static_cast<INT4>(sorted.size()), largest, index,
           s.median, WORK);
}

// The boxes of a model drawn in groups of the box's own grouping columns and the
// category column (a grouping column equal to the category column is not taken
// twice): each drawn group is the running group number's attribute and width,
// stands at its first row's category and has a legend key.
void GroupedBoxes(const ModelPoints& p, INT4 legendKey, WorkArea& WORK) {
  const graphopt::BoxOptions& o = O().box;
  const ItemLoaderContext& c = mItemLoaderContext();
  PanelAxis x, y, z;
  GETPANEL(O().panel, x, y, z, WORK);
  const INT4 category = O().switches.transpose == 1 ? y.column : x.column;
  std::vector<INT4> columns;
  // The category column is left out wherever it stands in the list and added once at the end.
  // Grouping columns 5, 3 with category column 5 become 3, 5.
  for (INT4 j = 1; j <= o.itemValue[0]; ++j) {
    const INT4 column = WORK.Int(o.itemValue[1] + j);
    if (column != category) columns.push_back(column);
  }
  if (category > 0) columns.push_back(category);
  INT4 list = 0;
  // Work positions are offsets with entries from 1, so entry j of the list is at list + j.
  WRKGET(static_cast<INT4>(columns.size()) + 1, kWorkIntegers, list, WORK);
  if (Failed()) return;
  for (size_t j = 0; j < columns.size(); ++j) WORK.SetInt(list + static_cast<INT4>(j) + 1, columns[j]);
  ElementGroupData data;
  mWorksheetGroupData(static_cast<INT4>(columns.size()), list, data, WORK);
  // Point i of the model is row p.rows[i]; positions and values by row.
  const INT4 rows = std::min(c.xRows, c.yRows);
  // The groups list worksheet rows, not indexes into the present points, so both values are looked
  // up by row. Rows count from 1, hence the extra element; entries of missing rows stay 0 and
  // aren't among the points handed to the grouping.
  std::vector<double> positionOf(static_cast<size_t>(rows) + 1, 0.0), valueOf(static_cast<size_t>(rows) + 1, 0.0);
  for (size_t i = 0; i < p.rows.size(); ++i) {
    positionOf[static_cast<size_t>(p.rows[i])] = p.positions[i];
    valueOf[static_cast<size_t>(p.rows[i])] = p.values[i];
  }
  std::vector<INT4> points = p.rows;
  ElementGroups groups;
  if (!mBuildElementGroupsOf(std::move(data), list, points, rows, legendKey, kLegendBox, groups, WORK)) return;
  INT4 largest = 0;
  // Proportional widths need the largest group before the first box is drawn, which takes a walk
  // of its own. Otherwise largest stays 0 and GBOXDRAW doesn't use it.
  if (o.widthValue != kMissingValue)
    mWalkElementGroups(groups, [&](INT4, std::span<const INT4> members) {
      largest = std::max(largest, static_cast<INT4>(members.size()));
    }, WORK);
  const double* W = mRequestWords(WORK);
  mWalkElementGroups(groups, [&](INT4 k, std::span<const INT4> members) {
    GOPENNUM(".", "Group");
    std::vector<double> sorted;
    sorted.reserve(members.size());
    for (INT4 r : members) sorted.push_back(valueOf[static_cast<size_t>(r)]);
    DrawGroupBox(std::move(sorted), positionOf[static_cast<size_t>(members.front())], largest, k, WORK);
    GCLOSESEG();
    mElementLegendKey(legendKey, kLegendBox, k, groups, [&] { mAreaKeyStyle(k, W); }, WORK);
  }, WORK);
}

}  // namespace

void GBOXRD(INT4& errflag, INT4& endflag, WorkArea& WORK) {
  if (errflag > 0 || Failed()) return;
  const std::vector<readers::AttributeReader> attributeReaders = {
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { GRDFILLATT(mode, 2, found, e, end, WORK); },
      [&WORK](INT4 mode, INT4& found, INT4& e, INT4& end) { BoxOptions(mode, found, e, end, WORK); }};
  // Item code 72 is the one DrawElements looks up and loads before it calls GBOXDR, so the two
  // must agree.
  mReadGroupedElement(72, true, attributeReaders, "GBOXBAR", "011600", errflag, endflag, WORK);
}

void GBOXDRAW(double x, double upper, double lower, double lowerEnd, double upperEnd, INT4 n, INT4 nmax,
              INT4 index, double median, WorkArea& WORK) {
  const graphopt::BoxOptions& o = O().box;
  const BoxplotModel& model = mBoxplotModel();
  const bool transposed = O().switches.transpose == 1;
  // A positive index picks the attributes itself. Otherwise they follow the model's number when
  // several models are drawn, and are the first ones for a single model.
  const INT4 attribute = index > 0 ? index : model.models > 1 ? model.number : 1;
  // The default fill has to be in place before GAREAATTR applies the attributes, and is set only
  // when no fill was listed.
  if (!mFillListed()) mDefaultFill(attribute);
  GAREAATTR(attribute, 1, mRequestWords(WORK));
  // Widths are in category units, and later rules override earlier ones: first the default for the
  // kind of box, then a listed width, then the proportional width. With factor 1, a group of 25
  // beside a largest group of 100 gets 5 / 10 = 0.5.
  double w = o.kindOne == 1 ? 0.25 : o.kindThree == 1 ? 0.75 : 0.5;
  if (o.width[0] > 0) w = Listed(o.width[0], o.width[1], index > 0 ? index : model.number, WORK);
  if (o.widthValue != kMissingValue && nmax > 0)
    w = o.widthValue * std::sqrt(static_cast<double>(n)) / std::sqrt(static_cast<double>(nmax));
  const INT4 exchange = transposed ? 1 : 0;
  const double l = x - w / 2.0, r = x + w / 2.0;
  {
    // The first corner is repeated to close the outline. Points are built as position and value,
    // and GMAPPTS exchanges them for a transposed graph.
    const std::vector<double> u = {l, r, r, l, l}, v = {lower, lower, upper, upper, lower};
    std::vector<double> fx(5), fy(5);
    GMAPPTS(u, v, exchange, fx, fy);
    GPOLYGON(5, fx.data(), fy.data());
  }
  const auto line = [exchange](double u1, double v1, double u2, double v2) {
    const std::vector<double> u = {u1, u2}, v = {v1, v2};
    std::vector<double> fx(2), fy(2);
    GMAPPTS(u, v, exchange, fx, fy);
    GPOLYLINE(2, fx.data(), fy.data());
  };
  if (o.whiskers == 1) {
    // The whiskers start at the ends of the box as drawn, so with a confidence interval they begin
    // at its limits and not at the quartiles.
    line(x, lower, x, lowerEnd);
    line(x, upper, x, upperEnd);
  }
  GOPENSEG("Median");
  line(l, median, r, median);
  GCLOSESEG();
}

void GBOXDR(WorkArea& WORK) {
  if (Failed()) return;
  const graphopt::BoxOptions& o = O().box;
  const BoxplotModel& model = mBoxplotModel();
  const ModelPoints p = Present(WORK);
  // The key segment is set up before the data segment opens. A key of 0 stands for no legend, and
  // only grouped boxes use it.
  const INT4 legendKey = GLEGENDON() == 1 ? mNumberedSegmentKey("Region/Legend", "Box") : 0;
  GOPENNUM("Object/Data", "Box");
  GFILLATTR(1);
  GLINEATTR(1);
  GDATAWIN();
  // Without a category column the whole model is one box. Grouping columns can't apply here and
  // raise the assertion, after the open segment is closed as on every other way out.
  if (!model.categories) {
    if (o.itemValue[0] > 0) {
      GCLOSESEG();
      return mGraphAssert("GBOXBAR", "120600");
    }
    std::vector<double> sorted = p.values;
    if (!sorted.empty()) {
      BoxStatistics s;
      GBOXSTAT(sorted.data(), static_cast<INT4>(sorted.size()), nullptr, s);
      double lower = 0.0, upper = 0.0;
      BoxEnds(sorted, s, true, lower, upper);
      if (!Failed())
        GBOXDRAW(p.positions.front(), upper, lower, s.lowerWhisker, s.upperWhisker, static_cast<INT4>(sorted.size()),
                 static_cast<INT4>(sorted.size()), -1, s.median, WORK);
    }
    GCLOSESEG();
    return;
  }
  if (o.itemValue[0] > 0) {
    GroupedBoxes(p, legendKey, WORK);
    GCLOSESEG();
    return;
  }
  const std::vector<std::vector<size_t>> groups = ByCategory(p);
  INT4 largest = 0;
  // All groups are counted before any is drawn, since each proportional width is relative to the
  // largest.
  for (const auto& g : groups) largest = std::max(largest, static_cast<INT4>(g.size()));
  for (size_t k = 0; k < groups.size() && !Failed(); ++k) {
    if (GCANCELCHK() == 1) break;
    const std::vector<size_t>& g = groups[k];
    GOPENNUM(".", "Group");
    // An empty category has no first point or statistics, so it gets a segment without a box.
    if (!g.empty()) {
      std::vector<double> sorted;
      sorted.reserve(g.size());
      for (size_t i : g) sorted.push_back(p.values[i]);
      // With one model each category takes its own attributes and listed width; with overlaid or
      // several models all boxes of a model share those of its number.
      const INT4 index = model.models == 1 ? static_cast<INT4>(k) + 1 : -1;
      DrawGroupBox(std::move(sorted), p.positions[g.front()], largest, index, WORK);
    }
    GCLOSESEG();
  }
  GCLOSESEG();
}

BoxPoints GBOXPTS(INT4 mode, bool medians, bool outliers, bool individual, WorkArea& WORK) {
  BoxPoints out;
  const ModelPoints p = Present(WORK);
  for (const std::vector<size_t>& g : ByCategory(p)) {
    // Empty categories add no point, so the median line joins the neighbours on either side
    // directly.
    if (g.empty()) continue;
    const double position = p.positions[g.front()];
    std::vector<double> sorted;
    std::vector<INT4> rows;
    for (size_t i : g) sorted.push_back(p.values[i]), rows.push_back(p.rows[i]);
    BoxStatistics s;
    // The rows go in with the values so that after sorting rows[i] still belongs to sorted[i],
    // which the loop below depends on.
    GBOXSTAT(sorted.data(), static_cast<INT4>(sorted.size()), rows.data(), s);
    const auto add = [&out, position](double v, INT4 row) {
      out.positions.push_back(position);
      out.values.push_back(v);
      out.rows.push_back(row);
    };
    // A median may fall between two values and have no row of its own, so it borrows one from its
    // group. Mode 0, used for the median line, gives medians only, whatever the flags.
    if (mode == 0 || medians) add(s.median, rows.front());
    if (mode == 0) continue;
    for (size_t i = 0; i < sorted.size(); ++i) {
      const INT4 rank = static_cast<INT4>(i) + 1;
      // Ranks count from 1, and those outside lowerRank to upperRank are outliers: with 10 values
      // and limits 2 and 9, ranks 1 and 10. The single test keeps an outlier from being added
      // twice when individual points are also asked for.
      if (individual || (outliers && (rank < s.lowerRank || rank > s.upperRank))) add(sorted[i], rows[i]);
    }
  }
  return out;
}
