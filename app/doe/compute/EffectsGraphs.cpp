// The high-resolution normal plot and Pareto chart of factorial effects (see
// EffectsPlot.h): each composed as a graph request and drawn by the plot drawer or
// the chart element.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "doe/compute/EffectsPlot.h"
#include "doe/compute/EffectsSignificance.h"
#include "graph/engine/StatGraphSupport.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/request/RequestWriters.h"
#include "graph/engine/symbol/Categories.h"
#include "kernels/Quantiles.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

namespace {

using graphopt::F;

constexpr INT4 kLabelWidth = 8;
constexpr size_t kParetoShown = 30;

// The composition of one graph, opened with room for the factor legend's items
// when the model has interactions, and closed however the graph ends.
class EffectsComposition {
 public:
  EffectsComposition(const EffectsPlotInput& in, WorkArea& work) : WORK(work) {
    if (in.maxOrder > 1)
      CAOPENN(-1, static_cast<INT4>(in.factorNames.size()), WORK);
    else
      CAOPEN(-1, WORK);
  }
  ~EffectsComposition() { CACLOSE(WORK); }
  EffectsComposition(const EffectsComposition&) = delete;
  EffectsComposition& operator=(const EffectsComposition&) = delete;

 private:
  WorkArea& WORK;
};

// The point or bar label of term i: the factor's name in a main-effects model,
// else the term's letters; the term's number when there are no letters.
std::string TermLabel(const EffectsPlotInput& in, const std::vector<std::string>& all, size_t i) {
  if (i >= all.size()) return std::to_string(i + 1);
  const std::string& letters = all[i];
  if (in.maxOrder > 1 || letters.size() != 1) return letters;
  for (size_t j = 1; j <= in.factorNames.size(); ++j)
    if (mEffectLetter(static_cast<INT4>(j)) == letters[0]) return in.factorNames[j - 1];
  return letters;
}

// The second title line: the response, the level and, for a Pareto chart of more
// than 30 effects, the note that only the largest are shown.
std::string SecondTitle(const EffectsPlotInput& in, bool trimmed) {
  return "(response is " + in.responseName + ", Alpha = " + mAlphaText(in.alpha) +
         (trimmed ? ", only 30 largest effects shown)<" : ")<");
}

// The factor legend right of the data (kind 1 the normal plot, 2 the Pareto chart).
void FACTLEGEND(INT4 kind, const std::vector<std::string>& factorNames, double xMin, double xMax, double yMin,
                double yMax, INT4& q, WorkArea& WORK) {
  const INT4 k = static_cast<INT4>(factorNames.size());
  const double size = k < 20 ? F(0.9f) : k < 40 ? F(0.8f) : F(0.6f);
  const double W = xMax - xMin, H = yMax - yMin;
  const double height = (1.0 + (kind == 2 ? 0.133 : 0.33)) * H;
  const double step = k < 20 ? 0.04 * height : k < 30 ? height / 30.0 : height / (k + 1);
  for (INT4 i = 1; i <= k && !Failed(); ++i) {
    const double y = yMax - (i - 1) * step;
    const std::string letter = std::string(1, mEffectLetter(i)) + ":";
    std::string name = factorNames[static_cast<size_t>(i - 1)].substr(0, kLabelWidth);
    for (const auto& [x, text] : {std::pair{xMax + 0.05 * W, letter}, std::pair{xMax + 0.1 * W, name}}) {
      // The Pareto chart is transposed: its coordinates come in swapped order.
      if (kind == 2)
        CATEXT(q, y, x, text + "<", WORK);
      else
        CATEXT(q, x, y, text + "<", WORK);
      mGraphTextSize(q, size, WORK);
      mGraphAlign(q, 1, 0, WORK);
    }
  }
}

// The graph request of the normal plot.
void EFFNPITEMS(const EffectsPlotInput& in, INT4 labels, const EffectsPlotRanges& r, WorkArea& WORK) {
  const bool standardized = in.standardized;
  INT4 q = 0;
  CASTART(q, WORK);
  CAREGION(q, 17, 0.0, 1.0, 0.0, 1.0, WORK);
  CAREGION(q, 18, F(0.16f), F(0.80f), F(0.20f), F(0.82f), WORK);
  mGraphTitle(q, standardized ? "Normal Probability Plot of the Standardized Effects<" : "Normal Probability Plot of the Effects<",
              F(1.3f), WORK);
  mGraphOffset(q, 0.0, F(-0.04f), WORK);
  mGraphTitle(q, SecondTitle(in, false), F(0.9f), WORK);
  mGraphAxis(q, 1, standardized ? "Standardized Effect<" : "Effect<", F(1.1f), WORK);
  mGraphAxis(q, 2, "Normal Score<", F(1.1f), WORK);
  mGraphTick1(q, 0, 0, WORK);
  mGraphTick2(q, WORK);
  mGraphScale(1, r.x1, r.x2);
  mGraphScale(2, r.y1, r.y2);
  mGraphSymbols(q, 6, 4, F(0.7f), WORK);
  CALABELCOL(q, labels, WORK);
  mGraphTextSize(q, in.maxOrder > 1 ? F(0.85f) : 1.0, WORK);
  mGraphOffset(q, F(0.012f), 0.0, WORK);
  mGraphAlign(q, 1, 0, WORK);
  if (r.lineX1 != kMissingValue && r.lineX2 != kMissingValue) {
    const double xs[2] = {r.lineX1, r.lineX2}, ys[2] = {r.lineY1, r.lineY2};
    CAITEMXY(q, 43, 2, xs, ys, WORK);
  }
  if (in.maxOrder > 1) FACTLEGEND(1, in.factorNames, r.x1, r.x2, r.y1, r.y2, q, WORK);
}

}  // namespace

void EFFNPLOT(const EffectsPlotInput& in, const EffectsGraphPoints& points) {
  const EffectsPlotRanges r = EFFNPREF(points.values, points.scores, in.standardized, in.alpha);
  if (r.lenthMissing) mEffectsLenthNote();
  const INT4 n = static_cast<INT4>(points.values.size());
  if (n == 0 || Failed()) return;
  WorkArea& WORK = mWorkArea();
  const EffectsComposition composition(in, WORK);
  if (Failed() || !mGraphRoomFor(3 * n + 500, WORK)) return;
  CAWTITLE("Effects Plot for " + in.responseName + "<");
  // From the largest effect down, each significant point with its label.
  const double critical = in.standardized && in.residualDF > 0 && in.alpha > 0.0 && in.alpha < 1.0
                              ? TQUANT(1.0 - in.alpha / 2.0, in.residualDF)
                              : kMissingValue;
  std::vector<double> effects, scores;
  std::vector<std::string> labels;
  for (size_t i = points.values.size(); i-- > 0;) {
    const double e = points.values[i];
    effects.push_back(e);
    scores.push_back(points.scores[i]);
    const bool significant = in.standardized ? critical != kMissingValue && std::fabs(e) > critical
                                             : !r.lenthMissing && std::fabs(e) > r.me;
    labels.push_back(significant ? TermLabel(in, points.labels, i) : std::string());
  }
  const auto [ce, de] = mGraphScratchColumn(effects, WORK);
  const auto [cs, ds] = mGraphScratchColumn(scores, WORK);
  const INT4 labelColumn = mGraphTextColumn(labels, kLabelWidth, WORK);
  if (Failed() || ce == 0 || cs == 0 || labelColumn == 0) return;
  CARESET();
  INT4 panel = 0;
  CAPANEL(panel, ce, cs, de, ds, n, 0, 0, WORK);
  EFFNPITEMS(in, labelColumn, r, WORK);
  if (!Failed()) CARUNPLOT(WORK);
}

namespace {

// The graph request of the Pareto chart.
void PARETOITEMS(const EffectsPlotInput& in, const ParetoRanges& r, WorkArea& WORK) {
  const size_t n = in.values.size();
  INT4 q = 0;
  CASTART(q, WORK);
  CAREGION(q, 17, 0.0, 1.0, 0.0, 1.0, WORK);
  CAREGION(q, 18, F(0.18f), F(0.80f), F(0.10f), F(0.82f), WORK);
  mGraphScale(1, r.valueLow, r.valueHigh);
  mGraphScale(2, r.categoryLow, r.categoryHigh);
  mGraphTitle(q, in.standardized ? "Pareto Chart of the Standardized Effects<" : "Pareto Chart of the Effects<",
              F(1.3f), WORK);
  mGraphTitle(q, SecondTitle(in, n > kParetoShown), F(0.9f), WORK);
  // Both axes without a label (an empty label text).
  for (INT4 axis = 1; axis <= 2; ++axis) {
    CAITEM26(q, axis, kMissingValue, kMissingValue, WORK);
    CALABEL(q, "<", WORK);
  }
  CAITEM28(q, 1, 0, 0, WORK);
  CAOPT281(q, F(0.015f), F(0.0075f), WORK);
  mGraphTextSize(q, F(0.85f), WORK);
  mGraphOffset(q, 0.0, F(-0.027f), WORK);
  CAITEM28(q, 2, 0, 0, WORK);
  mGraphTextSize(q, F(0.85f), WORK);
  mGraphOffset(q, F(-0.02f), 0.0, WORK);
  mGraphAlign(q, -1, 0, WORK);
  if (n > kParetoShown) CAITEM26(q, 2, static_cast<double>(n) - F(29.5f), static_cast<double>(n) + 0.5, WORK);
  CABAR(q, 0, 0, WORK);
  mGraphOne(q, 110, 1.0, WORK);
  mGraphOne(q, 111, 15.0, WORK);
  const double width = 1.0;
  CAOPT700(q, 1, &width, WORK);
  if (r.drawReference) {
    const double xs[2] = {r.categoryLow, r.categoryHigh}, ys[2] = {r.reference, r.reference};
    CAITEMXY(q, 43, 2, xs, ys, WORK);
    mGraphOne(q, 103, 3.0, WORK);
    mGraphOne(q, 104, 2.0, WORK);
  }
  if (in.maxOrder > 1)
    FACTLEGEND(2, in.factorNames, r.valueLow, r.valueHigh, r.categoryLow, r.categoryHigh, q, WORK);
}

}  // namespace

void EFFPARETO(const EffectsPlotInput& in) {
  if (in.values.empty() || Failed()) return;
  const ParetoRanges r = PARETOREF(in.values, in.standardized, in.residualDF, in.alpha);
  if (r.lenthMissing) mEffectsLenthNote();
  GRSTAUX();
  WorkArea& WORK = mWorkArea();
  const INT4 n = static_cast<INT4>(in.values.size());
  const EffectsComposition composition(in, WORK);
  if (Failed() || !mGraphRoomFor(3 * n + 500, WORK)) return;
  CAWTITLE("Effects Pareto for " + in.responseName + "<");
  std::vector<double> sizes;
  std::vector<std::string> labels;
  for (size_t i = 0; i < in.values.size(); ++i) {
    sizes.push_back(std::fabs(in.values[i]));
    labels.push_back(TermLabel(in, in.labels, i));
  }
  const auto [cv, dv] = mGraphScratchColumn(sizes, WORK);
  const INT4 labelColumn = mGraphTextColumn(labels, kLabelWidth, WORK);
  if (Failed() || cv == 0 || labelColumn == 0) return;
  CARESET();
  // Horizontal bars in increasing order of size.
  graphopt::GraphOptionState& o = mGraphOptions();
  o.switches.transpose = 1;
  mChartCategoryOrder().ordered = 1;
  INT4 panel = 0;
  CAPANEL(panel, labelColumn, cv, mGetRCAddress(VT_COL, labelColumn), dv, n, 1, 0, WORK);
  PARETOITEMS(in, r, WORK);
  if (!Failed()) CARUNCHAR(WORK);
  mChartCategoryOrder() = ChartCategoryOrder{};
}
