// LREG's relation plot (LRRELPLOT, see LifeRegression.h): the PRTG tables of its
// points, then its texts, axes, percent labels, line styles and ranges, handed
// to the relation page.
#include <algorithm>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "stats/glm/GlmTables.h"
#include "stats/reliab/LifeGraphTexts.h"
#include "stats/reliab/LifeRegression.h"
#include "stats/reliab/LifeRelationPage.h"

namespace {

// LRRELSTYLE: line type and colour of every line (problem-major).
void LRRELSTYLE(INT4 problems, INT4 lines, INT4 mid, LifeRelationPage& page) {
  // Problems cycle through ten styles. The second pair of tables is the first without its leading
  // entry, because style 1 with colour 1 is reserved for the middle line.
  static const double kTypes[] = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2};
  static const double kColours[] = {1, 2, 4, 9, 12, 1, 2, 4, 9, 12};
  static const double kOtherTypes[] = {2, 3, 4, 1, 2, 3, 4, 1, 2};
  static const double kOtherColours[] = {2, 4, 9, 12, 1, 2, 4, 9, 12};
  // The page is a copy of collected plot data, so both lists are emptied before being filled in
  // step with each other.
  page.lineTypes.clear(), page.lineColours.clear();
  for (INT4 j = 0; j < problems; ++j) {
    INT4 other = 0;
    for (INT4 k = 1; k <= lines; ++k) {
      // With several problems the style tells problems apart, so all lines of one problem share
      // it. With one problem it tells the percents apart.
      if (problems > 1) {
        page.lineTypes.push_back(kTypes[j % 10]), page.lineColours.push_back(kColours[j % 10]);
      } else if (k == mid) {
        page.lineTypes.push_back(1), page.lineColours.push_back(1);
      } else {
        page.lineTypes.push_back(kOtherTypes[other % 9]), page.lineColours.push_back(kOtherColours[other % 9]);
        ++other;
      }
    }
  }
}

std::string PercentLabel(double fraction) {
  // The fifth byte stays zero behind the four that OUTNUMBER fills. A fraction of 0.5 becomes
  // "50.0%".
  char field[5] = {};
  OUTNUMBER(100.0 * fraction, 4, 1, field);
  return std::string(field, 4) + "%";
}

}  // namespace

void LRRELPLOT(const LifeRegOptions& s, const LifeData& d, const LifeRegPlots& plots, WorkArea& WORK) {
  // Works on a copy, so the collected plot data stay as they were.
  LifeRelationPage page = plots.relation;
  const INT4 m = static_cast<INT4>(s.relPercents.size()), n = d.problems;
  // Lines are stored by problem, then by percent, and every problem must have delivered all of
  // them: two problems with three percents need 6. Otherwise no plot is drawn.
  if (m < 1 || static_cast<INT4>(page.lineTime.size()) != n * m) return;
  page.problems = n, page.lines = m;
  // mid counts from 1, as the style and bound line numbers do, whereas the loops over k below
  // count from 0.
  const INT4 mid = LRMIDPCT(s.relPercents);
  const bool ci = s.oneCI == 1 || s.allCI == 1;
  if (s.life.printPlotPoints == 1) {
    for (INT4 j = 0; j < n; ++j) {
      if (s.plotFailures == 1)
        LTPOINTTAB("Failure times", page.failStress[static_cast<size_t>(j)], page.failTime[static_cast<size_t>(j)],
                   {}, {});
      for (INT4 k = 0; k < m; ++k) {
        const size_t i = static_cast<size_t>(j * m + k);
        LTPOINTTAB("Fitted lines", page.lineStress[i], page.lineTime[i], {}, {});
      }
      // A second loop puts the confidence tables after all fitted lines of the problem. Lines
      // without bounds are passed over.
      for (INT4 k = 0; k < m; ++k) {
        const size_t i = static_cast<size_t>(j * m + k);
        if (page.lower[i].empty()) continue;
        LTPOINTTAB("X from Fitted lines-Confidence lines", page.lineStress[i], page.lower[i], page.upper[i],
                   {});
      }
    }
  }
  static const char* const kPrefixes[] = {"Relation Plot for ", "Relation (Log 10) Plot for ",
                                          "Relation (Log e) Plot for ", "Relation (Arrhenius) Plot for ",
                                          "Relation (Inverse Temp) Plot for "};
  page.window = LPLTITLE("RelPlot for ", plots.responses, false);
  // The relation codes 0 to 4 index the prefixes directly, and the clamp keeps any other code
  // inside the table.
  page.title = LPLTITLE(kPrefixes[std::clamp<INT4>(s.relation, 0, 4)], plots.responses, false);
  page.method = LPLMETH(7, 0, s.life.distribution, ci, s.life.confLevel);
  // An error while the texts were composed ends the plot before the page is built further.
  if (Failed()) return;
  LifeCensoringText censoring;
  censoring.censColumns = s.life.censColumns;
  // The wording for arbitrary censoring needs both start/end data and at least one censored unit.
  censoring.arbitrary = s.life.startEndForm == 1 && plots.censoredUnits;
  censoring.problems = n;
  page.censoring = LPLCENS(censoring);
  page.xLabel = mGlmColumnName(s.predictors.front());
  page.yLabel = "Time to Failure";
  page.timeLog = LPLLOGX(7, s.life.distribution);
  // The two logarithmic relations (1 and 2) give mode 1, the two temperature relations (3 and 4)
  // mode 2, and the untransformed predictor mode 0.
  page.stressMode = s.relation == 1 || s.relation == 2 ? 1 : s.relation == 3 || s.relation == 4 ? 2 : 0;
  if (page.stressMode == 2) {
    // Temperature axes get their own ticks: each has a position in plot coordinates and a separate
    // label, kept in two parallel lists.
    for (const LifeTick& t : LRTEMPTICKS(s.relation, plots.relationRange[0], plots.relationRange[1])) {
      page.tickPositions.push_back(t.coordinate);
      page.tickLabels.push_back(t.label);
    }
  }
  for (double p : s.relPercents) page.percentLabels.push_back(PercentLabel(p));
  page.labels = LPLLABS(0, {}, plots.responses, n);
  // Positions for the table beside the plot are set only when there are several problems to tell
  // apart.
  if (n > 1) {
    const double y[6] = {0.34, 0.31, 0.28, 0.25, 0.22, 0.375};
    std::copy(y, y + 6, page.tableY);
    page.tableX[0] = 0.82, page.tableX[1] = 0.915;
  }
  LRRELSTYLE(n, m, mid, page);
  page.confidence = ci;
  page.singleBound = s.oneCI == 1 ? 1 : 0;
  page.boundLine = mid;
  page.failureTimes = s.plotFailures == 1;
  page.jitter = 0.0125;
  std::vector<LifeSeries> series;
  for (INT4 j = 0; j < n; ++j)
    for (INT4 k = 0; k < m; ++k) {
      const size_t i = static_cast<size_t>(j * m + k);
      LifeSeries one;
      // Failure times belong to the problem, not to a percent, so only the first line of each
      // problem carries them into the range calculation.
      if (k == 0 && page.failureTimes)
        one.pointX = page.failStress[static_cast<size_t>(j)], one.pointY = page.failTime[static_cast<size_t>(j)];
      one.lineX = page.lineStress[i], one.lineY = page.lineTime[i];
      one.lower = page.lower[i], one.upper = page.upper[i];
      series.push_back(one);
    }
  LifeRangeRule rule;
  rule.kind = 7;
  rule.xLog = page.stressMode == 1;
  rule.yLog = page.timeLog;
  rule.confidence = ci;
  rule.seriesPerProblem = m;
  rule.failureTimes = page.failureTimes;
  rule.singleBound = s.oneCI == 1;
  rule.boundSeries = mid;
  rule.extension = 0.0125;
  page.ranges = LPLRANGE(rule, series);
  // LPLRANGE sees only the data, so the x range is widened afterwards to take in the outermost
  // ticks. The test for an empty list is needed because minmax_element would return end positions
  // that must not be read.
  if (page.stressMode == 2 && !page.tickPositions.empty()) {
    const auto [lo, hi] = std::minmax_element(page.tickPositions.begin(), page.tickPositions.end());
    page.ranges.xMin = std::min(page.ranges.xMin, *lo);
    page.ranges.xMax = std::max(page.ranges.xMax, *hi);
  }
  LRELPG(page, WORK);
}
