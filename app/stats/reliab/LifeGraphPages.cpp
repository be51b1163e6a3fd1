// Pages of the life-data graphs (see LifeGraphPages.h).
#include "stats/reliab/LifeGraphPages.h"

#include <algorithm>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/StatGraphSupport.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/RequestWriters.h"
#include "interp/InternalCheck.h"
#include "qvxconsts.h"
#include "stats/reliab/shared/LifeOutput.h"
#include "worksheet/VariableRef.h"

namespace {

using graphopt::F;

constexpr double kM = kMissingValue;
constexpr INT4 kLabelWidth = 8, kTickWidth = 7;

void LifeMpAssert(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("LIFEMP  "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// The columns of one page: X and Y of each element, the problems' group
// columns, the tick labels.
struct PageColumns {
  INT4 lineX = 0, lineY = 0, lower = 0, upper = 0, pointX = 0, pointY = 0;
  INT4 lineGroups = 0, pointGroups = 0;  // 0 with one problem
  INT4 tickBlock = 0, tickLabels = 0;
  INT4 lineRows = 0, pointRows = 0;
};

// A text scratch column of the texts, `width` characters each; 0 after a failure.
INT4 TextColumn(const std::vector<std::string>& texts, INT4 width, WorkArea& WORK) {
  INT4 c = 0, d = 0;
  CANEWCOLD(static_cast<INT4>(texts.size()), width, c, d, WORK);
  if (Failed() || c == 0) return 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    char* cell = mGetColCellAddr(c, static_cast<INT4>(i) + 1, nullptr);
    if (!cell) return 0;
    std::memset(cell, ' ', static_cast<size_t>(width));
    std::memcpy(cell, texts[i].data(), std::min(texts[i].size(), static_cast<size_t>(width)));
  }
  return c;
}

// The series of every problem one after the other, each value through `keep`.
template <class Pick>
std::vector<double> Joined(const LifePage& page, Pick pick, bool positiveOnly) {
  std::vector<double> all;
  for (const LifeSeries& s : page.series)
    for (double v : pick(s)) all.push_back(positiveOnly && !(v > 0.0) ? kM : v);
  return all;
}

// Each problem's label once for every value of its series.
template <class Pick>
INT4 GroupColumn(const LifePage& page, Pick pick, WorkArea& WORK) {
  if (page.series.size() < 2) return 0;
  std::vector<std::string> rows;
  for (size_t p = 0; p < page.series.size(); ++p)
    rows.insert(rows.end(), pick(page.series[p]).size(), p < page.labels.size() ? page.labels[p] : "");
  return TextColumn(rows, kLabelWidth, WORK);
}

INT4 Column(const std::vector<double>& values, WorkArea& WORK) { return mGraphScratchColumn(values, WORK).first; }

// The group list of an element: none, or the one group column.
INT4 GroupList(INT4 column, WorkArea& WORK) {
  if (column == 0) return 0;
  INT4 list = 0;
  WRKGET(2, kWorkIntegers, list, WORK);
  if (Failed()) return 0;
  WORK.SetInt(list, 1);
  WORK.SetInt(list + 1, column);
  return list;
}

void List(INT4& q, INT4 code, const std::vector<double>& values, WorkArea& WORK) {
  CAOPTARR(q, code, static_cast<INT4>(values.size()), values.data(), WORK);
}

// The line types and colours of a page's lines: one problem solid black; several
// problems colours 1, 2, 4, 9, 12 and, on survival and hazard pages, types 1 to 4.
void LineAttributes(INT4& q, bool several, bool survival, WorkArea& WORK) {
  if (!several) {
    mGraphOne(q, 103, 1.0, WORK);
    mGraphOne(q, 104, 1.0, WORK);
    return;
  }
  List(q, 103, survival ? std::vector<double>{1, 2, 3, 4} : std::vector<double>{1}, WORK);
  List(q, 104, {1, 2, 4, 9, 12}, WORK);
}

// The fixed regions, the page's scales and the layer's states: X logarithmic or
// not, frame drawn or not, legend shown (in the engine's placement, no edge,
// size 0.7) or not.
void LayerFrame(INT4& q, const LifePage& page, bool frame, bool legend, WorkArea& WORK) {
  CAREGION(q, 17, 0.0, 1.0, 0.0, 1.0, WORK);
  mGraphOne(q, 112, 0.0, WORK);
  CAREGION(q, 18, F(0.15f), F(0.80f), F(0.15f), F(0.82f), WORK);
  if (legend) {
    CAREGION(q, 19, kM, kM, kM, kM, WORK);
    mGraphOne(q, 112, 0.0, WORK);
    mGraphTextSize(q, F(0.7f), WORK);
  }
  mGraphScale(1, page.ranges.xMin, page.ranges.xMax);
  mGraphScale(2, page.ranges.yMin, page.ranges.yMax);
  graphopt::GraphOptionState& o = mGraphOptions();
  o.tick.logScale[0] = page.xLog ? 1 : 0;
  o.tick.logScale[1] = 0;
  o.switches.noFrame = frame ? 0 : 1;
  o.legend.second[1] = legend ? 0 : 1;
}

// The axes of the layer that draws the frame: both labelled (size 1.0), TICK 1
// automatic, TICK 2 automatic or at the percent ticks, lengths (0.01, 0.005),
// labels 0.7, TICK 2's offset (-0.017, 0); the grid on probability pages.
void Axes(INT4& q, const LifePage& page, const PageColumns& c, bool grid, WorkArea& WORK) {
  mGraphAxis(q, 1, TRIMLT(page.xLabel), 1.0, WORK);
  mGraphAxis(q, 2, TRIMLT(page.yLabel), 1.0, WORK);
  for (INT4 axis = 1; axis <= 2; ++axis) {
    const bool given = axis == 2 && c.tickBlock != 0;
    CAITEM28(q, axis, given ? static_cast<INT4>(page.ticks.size()) : 0, given ? c.tickBlock : 0, WORK);
    if (given) CALABELCOL(q, c.tickLabels, WORK);
    CAOPT281(q, F(0.01f), F(0.005f), WORK);
    mGraphTextSize(q, F(0.7f), WORK);
    if (axis == 2) mGraphOffset(q, F(-0.017f), 0.0, WORK);
  }
  if (!grid) return;
  for (INT4 axis = 1; axis <= 2; ++axis) {
    CAITEM30(q, axis, WORK);
    mGraphOne(q, 103, 3.0, WORK);
    mGraphOne(q, 104, 14.0, WORK);
  }
}

// One data layer: a fresh panel of the two columns and a fresh request, which
// `items` fills; then the scatter-plot drawer.
template <class Items>
void Layer(INT4 x, INT4 y, INT4 rows, Items items, WorkArea& WORK) {
  CARESET();
  INT4 panel = 0;
  CAPANEL(panel, x, y, mGetRCAddress(VT_COL, x), mGetRCAddress(VT_COL, y), rows, 0, 0, WORK);
  if (Failed()) return;
  INT4 q = 0;
  CASTART(q, WORK);
  items(q);
  if (!Failed()) CARUNPLOT(WORK);
}

// The page skeleton: the annotation, the layout page begun, the layers, the page
// ended (shown, or cancelled after an error) whatever happened in between.
template <class Layers>
void Page(const LifePage& page, Layers layers, WorkArea& WORK) {
  CARESET0();
  LANNOT(page, WORK);
  if (Failed()) return;
  CALAYBEG(WORK);
  if (!Failed()) layers();
  CALAYEND(WORK);
}

size_t Total(const LifePage& page, std::vector<double> LifeSeries::*member) {
  size_t n = 0;
  for (const LifeSeries& s : page.series) n += (s.*member).size();
  return n;
}

}  // namespace

void LANNOT(const LifePage& page, WorkArea& WORK) {
  INT4 q = 0;
  CASTART(q, WORK);
  CAWTITLE(TRIMLT(page.window.substr(0, 80)));
  const struct {
    const std::string& text;
    double size, dy;
  } lines[] = {{page.title, F(1.1f), F(-0.015f)}, {page.method, F(0.8f), F(-0.065f)},
               {page.censoring, F(0.8f), F(-0.105f)}};
  for (const auto& line : lines) {
    CATITLE(q, TRIMLT(line.text.substr(0, 60)), WORK);
    if (Failed()) return;
    mGraphTextSize(q, line.size, WORK);
    mGraphOffset(q, 0.0, line.dy, WORK);
  }
  if (page.series.size() >= 2) return;
  for (const bool values : {false, true})
    for (const LifeTableRow& row : page.table) {
      CATEXT(q, values ? F(0.91f) : F(0.815f), row.y, TRIMLT(values ? row.value : row.label), WORK);
      mGraphTextSize(q, F(0.7f), WORK);
    }
}

void LPROBPG(const LifePage& page, WorkArea& WORK) {
  const size_t n = page.series.size();
  const bool several = n > 1;
  if (several)
    for (const LifeSeries& s : page.series)
      if (s.pointX.empty()) {
        mLifeForced("* NOTE * When plotting multiple problems on a probability plot,");
        mLifeForced("       * each problem must have at least one plot point.");
        mLifeForced("");
        return;
      }
  const StatComposition composition(WORK);
  const size_t words = 500 + 4 * Total(page, &LifeSeries::pointX) + 6 * Total(page, &LifeSeries::lineX);
  if (Failed() || !mGraphRoomFor(static_cast<INT4>(words), WORK)) return;
  const auto points = [](const LifeSeries& s) -> const std::vector<double>& { return s.pointX; };
  const auto line = [](const LifeSeries& s) -> const std::vector<double>& { return s.lineX; };
  PageColumns c;
  c.pointGroups = GroupColumn(page, points, WORK);
  c.lineGroups = GroupColumn(page, line, WORK);
  std::vector<double> positions;
  std::vector<std::string> labels;
  for (const LifeTick& t : page.ticks) positions.push_back(t.coordinate), labels.push_back(t.label);
  if (!positions.empty()) {
    c.tickBlock = mGraphValueBlock(positions, WORK);
    c.tickLabels = TextColumn(labels, kTickWidth, WORK);
  }
  // Values of lines and bounds that a log axis cannot show become missing; the
  // points go to the engine as they are.
  c.lineY = Column(Joined(page, [](const LifeSeries& s) { return s.lineY; }, false), WORK);
  c.lineX = Column(Joined(page, line, page.xLog), WORK);
  if (page.confidence) {
    c.lower = Column(Joined(page, [](const LifeSeries& s) { return s.lower; }, page.xLog), WORK);
    c.upper = Column(Joined(page, [](const LifeSeries& s) { return s.upper; }, page.xLog), WORK);
  }
  c.pointX = Column(Joined(page, points, false), WORK);
  c.pointY = Column(Joined(page, [](const LifeSeries& s) { return s.pointY; }, false), WORK);
  c.lineRows = static_cast<INT4>(Total(page, &LifeSeries::lineX));
  c.pointRows = static_cast<INT4>(Total(page, &LifeSeries::pointX));
  if (Failed()) return;
  Page(page, [&] {
    // LPPTSLY: the points, which carry the legend of several problems.
    Layer(c.pointX, c.pointY, c.pointRows, [&](INT4& q) {
      CASYMBOL(q, several ? 1 : 0, GroupList(c.pointGroups, WORK), WORK);
      const std::vector<double> types = several ? std::vector<double>{6, 12, 16, 20, 23, 7, 13, 17, 21, 24}
                                                : std::vector<double>{6};
      CAOPT505(q, static_cast<INT4>(types.size()), types.data(), WORK);
      List(q, 507, several ? std::vector<double>{0.5, F(0.7f), F(0.7f), F(0.7f), F(0.7f)} : std::vector<double>{0.5},
           WORK);
      List(q, 506, several ? std::vector<double>{1, 2, 4, 9, 12} : std::vector<double>{1}, WORK);
      LayerFrame(q, page, false, several, WORK);
    }, WORK);
    // LPFITLY: the fitted lines with the axes, ticks and grid.
    if (!Failed())
      Layer(c.lineX, c.lineY, c.lineRows, [&](INT4& q) {
        CACONNECT(q, several ? 1 : 0, GroupList(c.lineGroups, WORK), WORK);
        LineAttributes(q, several, false, WORK);
        LayerFrame(q, page, true, false, WORK);
        Axes(q, page, c, true, WORK);
      }, WORK);
    // LPCILY: the lower, then the upper confidence lines.
    for (const INT4 bound : {c.lower, c.upper}) {
      if (!page.confidence || Failed()) break;
      Layer(bound, c.lineY, c.lineRows, [&](INT4& q) {
        CACONNECT(q, several ? 1 : 0, GroupList(c.lineGroups, WORK), WORK);
        LineAttributes(q, several, false, WORK);
        LayerFrame(q, page, false, false, WORK);
      }, WORK);
    }
  }, WORK);
}

void LSURVPG(const LifePage& page, WorkArea& WORK) {
  const size_t n = page.series.size();
  if (n < 1) return LifeMpAssert("095687");
  const bool several = n > 1, steps = page.kind == 4 || page.kind == 6;
  const StatComposition composition(WORK);
  if (Failed() || !mGraphRoomFor(static_cast<INT4>(500 + 6 * Total(page, &LifeSeries::lineX)), WORK)) return;
  PageColumns c;
  c.lineGroups = GroupColumn(page, [](const LifeSeries& s) -> const std::vector<double>& { return s.lineX; }, WORK);
  c.lineX = Column(Joined(page, [](const LifeSeries& s) { return s.lineX; }, false), WORK);
  c.lineY = Column(Joined(page, [](const LifeSeries& s) { return s.lineY; }, false), WORK);
  if (page.confidence) {
    c.lower = Column(Joined(page, [](const LifeSeries& s) { return s.lower; }, false), WORK);
    c.upper = Column(Joined(page, [](const LifeSeries& s) { return s.upper; }, false), WORK);
  }
  c.lineRows = static_cast<INT4>(Total(page, &LifeSeries::lineX));
  if (Failed()) return;
  const auto curves = [&](INT4& q) {
    CACONNECT(q, several ? 1 : 0, GroupList(c.lineGroups, WORK), WORK);
    LineAttributes(q, several, true, WORK);
    if (steps) CAOPT521(q, -1, WORK);
  };
  Page(page, [&] {
    // LSCURLY: the curves with the axes and, for several problems, the legend.
    Layer(c.lineX, c.lineY, c.lineRows, [&](INT4& q) {
      curves(q);
      LayerFrame(q, page, true, several, WORK);
      Axes(q, page, c, false, WORK);
    }, WORK);
    // LSCILY: the lower, then the upper confidence curves.
    for (const INT4 bound : {c.lower, c.upper}) {
      if (!page.confidence || Failed()) break;
      Layer(c.lineX, bound, c.lineRows, [&](INT4& q) {
        curves(q);
        LayerFrame(q, page, false, false, WORK);
      }, WORK);
    }
  }, WORK);
}

void LIFEMPCMD(const LifePage& page, WorkArea& WORK) {
  if (page.kind < 0 || page.kind > 6) return;
  if (page.series.empty()) return LifeMpAssert("013745");
  if (page.kind <= 2)
    LPROBPG(page, WORK);
  else
    LSURVPG(page, WORK);
}
