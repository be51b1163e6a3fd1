// Pages of the life-data graphs (see LifeGraphPages.h).
#include "stats/reliab/LifeGraphPages.h"

#include "graph/engine/StatGraphSupport.h"
#include "graph/engine/options/GraphOptionState.h"
#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeGraphLayers.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

using graphopt::F;

constexpr double kM = kMissingValue;
constexpr INT4 kLabelWidth = 8, kTickWidth = 7;

// The columns of one page: X and Y of each element, the problems' group
// columns, the tick positions and labels.
struct PageColumns {
  INT4 lineX = 0, lineY = 0, lower = 0, upper = 0, pointX = 0, pointY = 0;
  INT4 lineGroups = 0, pointGroups = 0;  // 0 with one problem
  INT4 tickBlock = 0, tickLabels = 0;
  INT4 lineRows = 0, pointRows = 0;
};

using Member = std::vector<double> LifeSeries::*;

// The series of every problem one after the other; with `positiveOnly` a value
// not above 0 becomes missing.
std::vector<double> Joined(const LifePage& page, Member member, bool positiveOnly) {
  std::vector<double> all;
  for (const LifeSeries& s : page.series)
    for (double v : s.*member) all.push_back(positiveOnly && !(v > 0.0) ? kM : v);
  return all;
}

INT4 Column(const LifePage& page, Member member, bool positiveOnly, WorkArea& WORK) {
  return mGraphScratchColumn(Joined(page, member, positiveOnly), WORK).first;
}

size_t Total(const LifePage& page, Member member) {
  size_t n = 0;
  for (const LifeSeries& s : page.series) n += (s.*member).size();
  return n;
}

// Each problem's label once for every value of its series (no column for one problem).
INT4 GroupColumn(const LifePage& page, Member member, LifeGroupColumns& groups, WorkArea& WORK) {
  if (page.series.size() < 2) return 0;
  std::vector<std::string> rows;
  for (size_t p = 0; p < page.series.size(); ++p)
    rows.insert(rows.end(), (page.series[p].*member).size(), p < page.labels.size() ? page.labels[p] : "");
  return groups.make(rows, kLabelWidth, WORK);
}

INT4 Groups(INT4 column, WorkArea& WORK) {
  return column == 0 ? 0 : mLifeGroupList({column}, WORK);
}

// The line types and colours of a page's lines: one problem solid black; several
// problems colours 1, 2, 4, 9, 12 and, on survival and hazard pages, types 1 to 4.
void LineAttributes(INT4& q, bool several, bool survival, WorkArea& WORK) {
  if (!several) {
    mGraphOne(q, 103, 1.0, WORK);
    mGraphOne(q, 104, 1.0, WORK);
    return;
  }
  mLifeList(q, 103, survival ? std::vector<double>{1, 2, 3, 4} : std::vector<double>{1}, WORK);
  mLifeList(q, 104, {1, 2, 4, 9, 12}, WORK);
}

LifeLayerState State(const LifePage& page, bool frame, bool legend) {
  LifeLayerState s;
  s.ranges = page.ranges, s.xLog = page.xLog, s.frame = frame, s.legend = legend;
  return s;
}

}  // namespace

void LANNOT(const LifePage& page, WorkArea& WORK) {
  INT4 q = 0;
  CASTART(q, WORK);
  mLifeTitleBlock(q, page.window, page.title, page.method, page.censoring, WORK);
  if (Failed() || page.series.size() >= 2) return;
  for (const bool values : {false, true})
    for (const LifeTableRow& row : page.table) {
      CATEXT(q, values ? F(0.91f) : F(0.815f), row.y, TRIMLT(values ? row.value : row.label), WORK);
      mGraphTextSize(q, F(0.7f), WORK);
    }
}

void LPROBPG(const LifePage& page, WorkArea& WORK) {
  const bool several = page.series.size() > 1;
  if (several)
    for (const LifeSeries& s : page.series)
      if (s.pointX.empty()) {
        mPutForcedLine("* NOTE * When plotting multiple problems on a probability plot,");
        mPutForcedLine("       * each problem must have at least one plot point.");
        mPutForcedLine("");
        return;
      }
  const StatComposition composition(WORK);
  const size_t words = 500 + 4 * Total(page, &LifeSeries::pointX) + 6 * Total(page, &LifeSeries::lineX);
  if (Failed() || !mGraphRoomFor(static_cast<INT4>(words), WORK)) return;
  PageColumns c;
  LifeGroupColumns groups;
  c.pointGroups = GroupColumn(page, &LifeSeries::pointX, groups, WORK);
  c.lineGroups = GroupColumn(page, &LifeSeries::lineX, groups, WORK);
  std::vector<double> positions;
  std::vector<std::string> labels;
  for (const LifeTick& t : page.ticks) positions.push_back(t.coordinate), labels.push_back(t.label);
  if (!positions.empty()) {
    c.tickBlock = mGraphValueBlock(positions, WORK);
    c.tickLabels = mGraphTextColumn(labels, kTickWidth, WORK);
  }
  // Values of lines and bounds that a log axis cannot show become missing; the
  // points go to the engine as they are.
  c.lineY = Column(page, &LifeSeries::lineY, false, WORK);
  c.lineX = Column(page, &LifeSeries::lineX, page.xLog, WORK);
  if (page.confidence) {
    c.lower = Column(page, &LifeSeries::lower, page.xLog, WORK);
    c.upper = Column(page, &LifeSeries::upper, page.xLog, WORK);
  }
  c.pointX = Column(page, &LifeSeries::pointX, false, WORK);
  c.pointY = Column(page, &LifeSeries::pointY, false, WORK);
  c.lineRows = static_cast<INT4>(Total(page, &LifeSeries::lineX));
  c.pointRows = static_cast<INT4>(Total(page, &LifeSeries::pointX));
  if (Failed()) return;
  const auto lines = [&](INT4& q) {
    CACONNECT(q, several ? 1 : 0, Groups(c.lineGroups, WORK), WORK);
    LineAttributes(q, several, false, WORK);
  };
  mLifePage([&] { LANNOT(page, WORK); }, [&] {
    // LPPTSLY: the points, which carry the legend of several problems.
    mLifeLayer(c.pointX, c.pointY, c.pointRows, [&](INT4& q) {
      CASYMBOL(q, several ? 1 : 0, Groups(c.pointGroups, WORK), WORK);
      mLifeSymbols(q, several, WORK);
      mLifeLayerFrame(q, State(page, false, several), WORK);
    }, WORK);
    // LPFITLY: the fitted lines with the axes, the percent ticks and the grid.
    if (!Failed())
      mLifeLayer(c.lineX, c.lineY, c.lineRows, [&](INT4& q) {
        lines(q);
        mLifeLayerFrame(q, State(page, true, false), WORK);
        mLifeAxes(q, page.xLabel, page.yLabel, 2, static_cast<INT4>(page.ticks.size()), c.tickBlock, c.tickLabels,
                  WORK);
        mLifeGrid(q, WORK);
      }, WORK);
    // LPCILY: the lower, then the upper confidence lines.
    for (const INT4 bound : {c.lower, c.upper}) {
      if (!page.confidence || Failed()) break;
      mLifeLayer(bound, c.lineY, c.lineRows, [&](INT4& q) {
        lines(q);
        mLifeLayerFrame(q, State(page, false, false), WORK);
      }, WORK);
    }
  }, WORK);
}

void LSURVPG(const LifePage& page, WorkArea& WORK) {
  if (page.series.empty()) return mLifeMpAssert("095687");
  const bool several = page.series.size() > 1, steps = page.kind == 4 || page.kind == 6;
  const StatComposition composition(WORK);
  if (Failed() || !mGraphRoomFor(static_cast<INT4>(500 + 6 * Total(page, &LifeSeries::lineX)), WORK)) return;
  PageColumns c;
  LifeGroupColumns groups;
  c.lineGroups = GroupColumn(page, &LifeSeries::lineX, groups, WORK);
  c.lineX = Column(page, &LifeSeries::lineX, false, WORK);
  c.lineY = Column(page, &LifeSeries::lineY, false, WORK);
  if (page.confidence) {
    c.lower = Column(page, &LifeSeries::lower, false, WORK);
    c.upper = Column(page, &LifeSeries::upper, false, WORK);
  }
  c.lineRows = static_cast<INT4>(Total(page, &LifeSeries::lineX));
  if (Failed()) return;
  const auto curves = [&](INT4& q) {
    CACONNECT(q, several ? 1 : 0, Groups(c.lineGroups, WORK), WORK);
    LineAttributes(q, several, true, WORK);
    if (steps) CAOPT521(q, -1, WORK);
  };
  mLifePage([&] { LANNOT(page, WORK); }, [&] {
    // LSCURLY: the curves with the axes and, for several problems, the legend.
    mLifeLayer(c.lineX, c.lineY, c.lineRows, [&](INT4& q) {
      curves(q);
      mLifeLayerFrame(q, State(page, true, several), WORK);
      mLifeAxes(q, page.xLabel, page.yLabel, 0, 0, 0, 0, WORK);
    }, WORK);
    // LSCILY: the lower, then the upper confidence curves.
    for (const INT4 bound : {c.lower, c.upper}) {
      if (!page.confidence || Failed()) break;
      mLifeLayer(c.lineX, bound, c.lineRows, [&](INT4& q) {
        curves(q);
        mLifeLayerFrame(q, State(page, false, false), WORK);
      }, WORK);
    }
  }, WORK);
}

void LIFEMPCMD(const LifePage& page, WorkArea& WORK) {
  if (page.kind < 0 || page.kind > 6) return;
  if (page.series.empty()) return mLifeMpAssert("013745");
  if (page.kind <= 2)
    LPROBPG(page, WORK);
  else
    LSURVPG(page, WORK);
}
