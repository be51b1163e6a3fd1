// The diagnostic plots of the binary logistic summary (see LogisticDiagnosticPlots.h).
#include "stats/regress/LogisticDiagnosticPlots.h"

#include <array>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "stats/regress/DiagnosticPlot.h"
#include "stats/regress/LogisticSummary.h"
#include "worksheet/VariableRef.h"

namespace {

// The axes of the plots: the two x axes, then the four y axes.
enum Axis { kProbability, kLeverage, kDeltaChi, kDeltaDeviance, kDeltaBetaStand, kDeltaBeta, kAxes };

// One plot of the table: the state member that requests it, its two axes and its texts. The flag
// is a pointer to member, so one loop can test eight different fields of whichever state it is
// given.
struct PlotRow {
  INT4 LogisticState::*flag;
  Axis x, y;
  const char *title, *window, *xLabel, *yLabel;
};

// The order of the entries is the order of drawing. Each entry takes its x from the first two axes
// and its y from the other four.
constexpr std::array<PlotRow, 8> kPlots{{
    {&LogisticState::plotDchiProb, kProbability, kDeltaChi, "Delta Chi-Square versus Probability<",
     "Delta Chi-Square versus P<", "Probability<", "Delta Chi-Square<"},
    {&LogisticState::plotDdevProb, kProbability, kDeltaDeviance, "Delta Deviance versus Probability<",
     "Delta Deviance versus P<", "Probability<", "Delta Deviance<"},
    {&LogisticState::plotDsbetaProb, kProbability, kDeltaBetaStand, "Delta Beta (Stand) versus Probability<",
     "Delta Beta (Stand) versus P<", "Probability<", "Delta Beta (Stand)<"},
    {&LogisticState::plotDbetaProb, kProbability, kDeltaBeta, "Delta Beta versus Probability<",
     "Delta Beta versus P<", "Probability<", "Delta Beta<"},
    {&LogisticState::plotDchiLev, kLeverage, kDeltaChi, "Delta Chi-Square versus Leverage<",
     "Delta Chi-Square versus Hi<", "Leverage<", "Delta Chi-Square<"},
    {&LogisticState::plotDdevLev, kLeverage, kDeltaDeviance, "Delta Deviance versus Leverage<",
     "Delta Deviance versus Hi<", "Leverage<", "Delta Deviance<"},
    {&LogisticState::plotDsbetaLev, kLeverage, kDeltaBetaStand, "Delta Beta (Stand) versus Leverage<",
     "Delta Beta (Stand) versus Hi<", "Leverage<", "Delta Beta (Stand)<"},
    {&LogisticState::plotDbetaLev, kLeverage, kDeltaBeta, "Delta Beta versus Leverage<", "Delta Beta versus Hi<",
     "Leverage<", "Delta Beta<"},
}};

// Closes the composition however the plots end.
struct OpenComposition {
  explicit OpenComposition(WorkArea& work) : WORK(work) { CAOPEN(-1, WORK); }
  ~OpenComposition() {
    // The point rows sit in the shared graph options, so they are cleared here, or they would
    // outlast the plots they belong to.
    mGraphOptions().other.pointRows = 0;
    CACLOSE(WORK);
  }
  // A copy would run the destructor a second time and close the same composition twice.
  OpenComposition(const OpenComposition&) = delete;
  OpenComposition& operator=(const OpenComposition&) = delete;
  WorkArea& WORK;
};

}  // namespace

bool mAnyLogisticPlot(const LogisticState& s) {
  for (const PlotRow& row : kPlots)
    if (s.*row.flag == 1) return true;
  return false;
}

void mLogisticDiagnosticPlots(const LogisticState& s, const std::vector<INT4>& cellRows, const LogisticPlotValues& v,
                              WorkArea& WORK) {
  if (!mAnyLogisticPlot(s) || Failed()) return;
  // The named object lives until the function returns, so each return below closes the
  // composition, including the one right after a failed opening.
  const OpenComposition composition(WORK);
  if (Failed()) return;
  // Indexed by Axis: the order here must follow the enumeration, or a plot would show another
  // statistic under its labels.
  const std::array<const std::vector<double>*, kAxes> values{&v.p, &v.h, &v.dX2, &v.dD, &v.dBS, &v.dB};
  std::array<bool, kAxes> used{};
  // Plots share axis columns: with only plotDchiProb and plotDchiLev requested, three columns are
  // made (probability, leverage, delta chi-square), not four.
  for (const PlotRow& row : kPlots)
    if (s.*row.flag == 1) used[row.x] = used[row.y] = true;
  // The length of p sets the count for all axes, so each vector in use needs at least that many
  // values. cellRows holds two entries per pattern: with 3 patterns, the positions taken below are
  // 1, 3 and 5.
  const INT4 npat = static_cast<INT4>(v.p.size());
  std::array<INT4, kAxes> column{};
  for (size_t a = 0; a < kAxes; ++a) {
    if (!used[a]) continue;
    INT4 data = 0;
    CANEWCOL(npat, column[a], data, WORK);
    if (Failed()) return;
    // The values start one word after data, hence the 1 added to the zero-based m.
    for (INT4 m = 0; m < npat; ++m) WORK.SetWord(data + 1 + m, (*values[a])[static_cast<size_t>(m)]);
  }
  // One worksheet row per pattern, its first cell's.
  const INT4 rows = LOGROWSR(1, 1, 2 * npat - 1, npat, cellRows, WORK);
  if (Failed()) return;
  mGraphOptions().other.pointRows = rows;
  for (const PlotRow& row : kPlots) {
    if (s.*row.flag != 1) continue;
    // Both columns exist by now, since a requested plot marked its two axes as used above; an
    // unused axis keeps column 0.
    const INT4 x = column[row.x], y = column[row.y];
    DIAGPLOT(x, y, mGetRCAddress(VT_COL, x), mGetRCAddress(VT_COL, y), DiagnosticPlotText(row.window),
             DiagnosticPlotText(row.title), DiagnosticPlotText(row.xLabel), DiagnosticPlotText(row.yLabel), npat,
             WORK);
    if (Failed()) return;
  }
}
