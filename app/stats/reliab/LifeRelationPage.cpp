// The relation plot page (see LifeRelationPage.h).
#include "stats/reliab/LifeRelationPage.h"

#include <algorithm>

#include "graph/engine/StatGraphSupport.h"
#include "graph/engine/options/GraphOptionState.h"
#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeGraphLayers.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {

using graphopt::F;

// Draws the relation plot page from values the caller has already fitted. LRELPG first checks the
// page's arrays and reserves room. Columns then flattens the per-line vectors into worksheet-like
// scratch columns, with Gather keeping matching rows aligned. The layers follow in a fixed order:
// percentile lines with axes and grid, failure points, confidence lines, and a separate legend
// when there are several problems. They share the same RelationColumns and, apart from that
// legend, the same ranges, so they overlay exactly.
constexpr double kM = kMissingValue;
// Label widths in characters. The percent and tick widths match the 5 and 7 characters the page's
// label fields are documented to hold.
constexpr INT4 kLabelWidth = 8, kPercentWidth = 5, kTickWidth = 7;

using Series = std::vector<std::vector<double>>;

// An index past the end gives an empty label, so a short label list leaves blanks instead of
// reading out of range.
std::string Nth(const std::vector<std::string>& texts, size_t i) { return i < texts.size() ? texts[i] : ""; }

// The columns of the page.
struct RelationColumns {
  // Column numbers stay 0 for parts the page does not plot, so code that uses them must test the
  // same page option that filled them.
  INT4 lineTime = 0, lineStress = 0, failTime = 0, failStress = 0, lower = 0, upper = 0, boundStress = 0;
  INT4 linePercent = 0, lineProblem = 0, boundPercent = 0, boundProblem = 0, failProblem = 0;
  INT4 legendType = 0, legendColour = 0, legendProblem = 0;
  INT4 tickBlock = 0, tickLabels = 0;
  // Row counts of the three kinds of layer. Each is shared by all columns of its layer, which must
  // therefore be gathered with equal lengths.
  INT4 lineRows = 0, failRows = 0, boundRows = 0;
};

// Whether line i (problem-major) has confidence lines.
bool Bounded(const LifeRelationPage& page, size_t i) {
  if (!page.confidence) return false;
  // With a single bound, the same percentile line of each problem qualifies. For 3 lines per
  // problem and boundLine 2, lines i = 1 and i = 4 pass, since i % 3 + 1 is 2 for both.
  return page.singleBound != 1 || static_cast<INT4>(i % static_cast<size_t>(page.lines)) + 1 == page.boundLine;
}

// The values of the lines chosen, one after the other (time values that a log
// axis cannot show become missing), with each value's percentile and problem label.
void Gather(const LifeRelationPage& page, const Series& values, const Series& lengthOf, bool bounds, bool positiveOnly,
            std::vector<double>& out, std::vector<std::string>* percent, std::vector<std::string>* problem) {
  const size_t m = static_cast<size_t>(page.lines);
  for (size_t i = 0; i < lengthOf.size(); ++i) {
    // Skipping whole lines here keeps the bound columns aligned, because each of them is gathered
    // with the same test.
    if (bounds && !Bounded(page, i)) continue;
    // The row count comes from lengthOf, not from values, so columns gathered against the same
    // series have equal rows. A shorter values line is padded with missing, but values still needs
    // an entry for every line gathered.
    const size_t n = lengthOf[i].size();
    for (size_t r = 0; r < n; ++r) {
      const double v = r < values[i].size() ? values[i][r] : kM;
      // The negated test also turns a NaN into missing, which v <= 0 would let through.
      out.push_back(positiveOnly && !(v > 0.0) ? kM : v);
      // Lines are problem-major: with m = 3, line i = 4 takes percent label 1 and problem label 1
      // (both 0-based).
      if (percent) percent->push_back(Nth(page.percentLabels, i % m));
      if (problem) problem->push_back(Nth(page.labels, i / m));
    }
  }
}

INT4 Numbers(const std::vector<double>& values, WorkArea& WORK) { return mGraphScratchColumn(values, WORK).first; }

bool Columns(const LifeRelationPage& page, RelationColumns& c, LifeGroupColumns& groups, WorkArea& WORK) {
  const bool several = page.problems > 1;
  std::vector<double> time, stress;
  std::vector<std::string> percent, problem;
  // Only time values are screened for a log axis; the stress values pass unchanged. Problem labels
  // are gathered only when several problems need telling apart.
  Gather(page, page.lineTime, page.lineTime, false, page.timeLog, time, &percent, several ? &problem : nullptr);
  Gather(page, page.lineStress, page.lineTime, false, false, stress, nullptr, nullptr);
  c.lineRows = static_cast<INT4>(time.size());
  c.linePercent = groups.make(percent, kPercentWidth, WORK);
  if (several) c.lineProblem = groups.make(problem, kLabelWidth, WORK);
  c.lineTime = Numbers(time, WORK), c.lineStress = Numbers(stress, WORK);
  if (page.confidence) {
    std::vector<double> lower, upper, boundStress;
    std::vector<std::string> boundPercent, boundProblem;
    Gather(page, page.lower, page.lineTime, true, page.timeLog, lower, &boundPercent,
           several ? &boundProblem : nullptr);
    Gather(page, page.upper, page.lineTime, true, page.timeLog, upper, nullptr, nullptr);
    // The stress values are gathered a second time with the bounds filter, because under a single
    // bound the bound layers have fewer rows than the percentile lines.
    Gather(page, page.lineStress, page.lineTime, true, false, boundStress, nullptr, nullptr);
    c.boundRows = static_cast<INT4>(lower.size());
    c.boundPercent = groups.make(boundPercent, kPercentWidth, WORK);
    if (several) c.boundProblem = groups.make(boundProblem, kLabelWidth, WORK);
    c.lower = Numbers(lower, WORK), c.upper = Numbers(upper, WORK), c.boundStress = Numbers(boundStress, WORK);
  }
  if (page.failureTimes) {
    std::vector<double> time2, stress2;
    std::vector<std::string> problem2;
    for (size_t j = 0; j < page.failTime.size(); ++j)
      for (size_t r = 0; r < page.failTime[j].size(); ++r) {
        time2.push_back(page.failTime[j][r]);
        // A failure time without a stress value keeps its row with a missing stress, so the two
        // columns stay the same length.
        stress2.push_back(r < page.failStress[j].size() ? page.failStress[j][r] : kM);
        problem2.push_back(Nth(page.labels, j));
      }
    c.failRows = static_cast<INT4>(time2.size());
    if (several) c.failProblem = groups.make(problem2, kLabelWidth, WORK);
    c.failTime = Numbers(time2, WORK), c.failStress = Numbers(stress2, WORK);
  }
  if (several) {
    // One row per problem: the line type and colour of its first percentile line.
    std::vector<double> types, colours;
    for (INT4 j = 0; j < page.problems; ++j) {
      // First line of problem j in problem-major order: with 3 lines per problem, problem j = 2
      // starts at 6. The size checks in LRELPG must have passed before this indexing.
      const size_t first = static_cast<size_t>(j * page.lines);
      types.push_back(page.lineTypes[first]), colours.push_back(page.lineColours[first]);
    }
    c.legendType = Numbers(types, WORK), c.legendColour = Numbers(colours, WORK);
    c.legendProblem =
        groups.make(std::vector<std::string>(page.labels.begin(), page.labels.begin() + page.problems), kLabelWidth,
                    WORK);
  }
  if (page.stressMode == 2 && !page.tickPositions.empty()) {
    // Only caller-labelled ticks need these columns; in the other stress modes both numbers stay
    // 0.
    c.tickBlock = mGraphValueBlock(page.tickPositions, WORK);
    c.tickLabels = mGraphTextColumn(page.tickLabels, kTickWidth, WORK);
  }
  // One test at the end covers the failures recorded by the column steps above.
  return !Failed();
}

LifeLayerState State(const LifeRelationPage& page, bool frame, bool legend) {
  LifeLayerState s;
  // Each layer gets the same ranges and log flags, since a layer with its own scale would no
  // longer lie over the percentile lines. Only the frame and legend flags differ between layers.
  s.ranges = page.ranges, s.xLog = page.stressMode == 1, s.yLog = page.timeLog, s.frame = frame, s.legend = legend;
  return s;
}

// The lines grouped like the percentile lines: by percentile with one problem,
// by problem then percentile with several, in the caller's types and colours.
void LineGroups(const LifeRelationPage& page, INT4 problem, INT4 percent, INT4& q, WorkArea& WORK) {
  // The problem comes first in the grouping, so the groups run in the same problem-major order as
  // the n·m types and colours below.
  const std::vector<INT4> groups = page.problems > 1 ? std::vector<INT4>{problem, percent} : std::vector<INT4>{percent};
  CACONNECT(q, static_cast<INT4>(groups.size()), mLifeGroupList(groups, WORK), WORK);
  mLifeList(q, 103, page.lineTypes, WORK);
  mLifeList(q, 104, page.lineColours, WORK);
}

}  // namespace

void LRANNOT(const LifeRelationPage& page, WorkArea& WORK) {
  INT4 q = 0;
  CASTART(q, WORK);
  mLifeTitleBlock(q, page.window, page.title, page.method, page.censoring, WORK);
  // With one problem the percentile table is left out, because the legend of the line layer names
  // the percentiles.
  if (Failed() || page.problems < 2) return;
  CATEXT(q, page.tableX[0], page.tableY[5], "Percentiles<", WORK);
  mGraphTextSize(q, F(0.7f), WORK);
  for (size_t i = 0; i < 10 && i < page.percentLabels.size(); ++i) {
    // Five labels fill a column before the next begins: label i = 7 goes to tableX[1], tableY[2].
    // The two columns hold ten labels, which is why the loop stops there.
    CATEXT(q, page.tableX[i / 5], page.tableY[i % 5], TRIMLT(page.percentLabels[i]), WORK);
    mGraphTextSize(q, F(0.7f), WORK);
  }
}

void LRELPG(const LifeRelationPage& page, WorkArea& WORK) {
  const INT4 n = page.problems, m = page.lines;
  if (n < 1) return mLifeMpAssert("213400");
  // This test runs before anything is drawn, so a problem without failure points leaves only the
  // note and no partial page.
  if (n > 1 && page.failureTimes)
    for (INT4 j = 0; j < n; ++j)
      if (static_cast<size_t>(j) >= page.failTime.size() || page.failTime[static_cast<size_t>(j)].empty()) {
        mPutForcedLine("* NOTE * When plotting failure times on a relation plot,");
        mPutForcedLine("       * each problem must have at least one uncensored or");
        mPutForcedLine("       * interval censored observation.");
        mPutForcedLine("");
        return;
      }
  // These size checks protect the unchecked indexing by j·m in Columns and in the legend layer.
  const size_t lineGroups = static_cast<size_t>(n * m);
  if (m < 1 || page.lineTypes.size() != lineGroups || page.lineColours.size() != lineGroups ||
      page.lineTime.size() != lineGroups || page.lineStress.size() != lineGroups ||
      page.labels.size() < static_cast<size_t>(n))
    return mLifeMpAssert("211800");
  if (page.confidence && page.singleBound != 0 && page.singleBound != 1) return mLifeMpAssert("222600");
  const StatComposition composition(WORK);
  size_t linePoints = 0, failPoints = 0;
  for (const std::vector<double>& line : page.lineTime) linePoints += line.size();
  for (const std::vector<double>& fail : page.failTime) failPoints += fail.size();
  // Room grows with the points: 120 line points and 50 plotted failures ask for 500 + 1200 + 200 =
  // 1900. Failure points count only when they are drawn.
  const size_t words = 500 + 10 * linePoints + (page.failureTimes ? 4 * failPoints : 0);
  if (Failed() || !mGraphRoomFor(static_cast<INT4>(words), WORK)) return;
  RelationColumns c;
  LifeGroupColumns groups;
  // The columns must exist before the page starts, as the layer functions below refer to them by
  // number.
  if (!Columns(page, c, groups, WORK)) return;
  const bool several = n > 1;
  mLifePage([&] { LRANNOT(page, WORK); }, [&] {
    // LRPCTLY: the percentile lines with the axes, the grid and, for one problem,
    // the legend of its percentiles.
    mLifeLayer(c.lineStress, c.lineTime, c.lineRows, [&](INT4& q) {
      // This layer alone asks for the frame. Its legend is on only for one problem; with several,
      // the legend would have to name every problem and percentile pair.
      LineGroups(page, c.lineProblem, c.linePercent, q, WORK);
      mLifeLayerFrame(q, State(page, true, !several), WORK);
      mLifeAxes(q, page.xLabel.substr(0, 59), page.yLabel, 1, static_cast<INT4>(page.tickPositions.size()),
                c.tickBlock, c.tickLabels, WORK);
      mLifeGrid(q, WORK);
    }, WORK);
    // LRPTSLY: the failure points.
    if (page.failureTimes && !Failed())
      mLifeLayer(c.failStress, c.failTime, c.failRows, [&](INT4& q) {
        // Several problems get symbols grouped by problem; a single problem has no grouping
        // column, so 0 is passed.
        CASYMBOL(q, several ? 1 : 0, several ? mLifeGroupList({c.failProblem}, WORK) : 0, WORK);
        mLifeSymbols(q, several, WORK);
        mLifeLayerFrame(q, State(page, false, several), WORK);
        if (!several) {
          double* amounts = mGraphOptions().other.plot;
          amounts[0] = 0.0, amounts[1] = page.jitter;
        }
      }, WORK);
    // LRCILY: the lower, then the upper confidence lines.
    for (const INT4 bound : {c.lower, c.upper}) {
      // Zero rows are possible even with confidence on, for instance when boundLine lies outside
      // 1..m and no line qualifies.
      if (!page.confidence || Failed() || c.boundRows == 0) break;
      mLifeLayer(c.boundStress, bound, c.boundRows, [&](INT4& q) {
        LineGroups(page, c.boundProblem, c.boundPercent, q, WORK);
        mLifeLayerFrame(q, State(page, false, false), WORK);
      }, WORK);
    }
    // LRLEGLY: the problems' legend, its lines kept outside the data region by
    // scales fixed at -10.
    if (several && !Failed())
      mLifeLayer(c.legendType, c.legendColour, n, [&](INT4& q) {
        // One row per problem makes each problem a group of its own, shown with the attributes of
        // its first percentile line.
        CACONNECT(q, 1, mLifeGroupList({c.legendProblem}, WORK), WORK);
        std::vector<double> types, colours;
        for (INT4 j = 0; j < n; ++j) {
          types.push_back(page.lineTypes[static_cast<size_t>(j * m)]);
          colours.push_back(page.lineColours[static_cast<size_t>(j * m)]);
        }
        mLifeList(q, 103, types, WORK);
        mLifeList(q, 104, colours, WORK);
        CAREGION(q, 18, F(0.15f), F(0.80f), F(0.15f), F(0.82f), WORK);
        CAREGION(q, 19, kM, kM, kM, kM, WORK);
        mGraphOne(q, 112, 0.0, WORK);
        mGraphTextSize(q, F(0.7f), WORK);
        mGraphScale(1, -10.0, -10.0);
        mGraphScale(2, -10.0, -10.0);
        graphopt::GraphOptionState& o = mGraphOptions();
        // The fixed scale of -10 has no logarithm, so both log flags are cleared for this layer
        // whatever axes the page uses.
        o.tick.logScale[0] = o.tick.logScale[1] = 0;
        o.switches.noFrame = 1;
        o.legend.second[1] = 0;
      }, WORK);
  }, WORK);
}
