// The scree, score and loading plots (see MultivariatePlots.h).
#include "graph/engine/MultivariatePlots.h"

#include <algorithm>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "graph/engine/ResidualPlots.h"
#include "graph/engine/StatGraphSupport.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/RequestWriters.h"
#include "interp/InternalCheck.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkAreaWords.h"

namespace {

// Turns eigenvalues, score pairs or factor loadings into a plot request and draws it as a finished
// graph. The three entry points build the request with its titles and labels, copy the caller's
// numbers into it and pass it to the installed drawer. The default drawer appends the request to a
// bounded record and then composes it: the panel's columns come first, then its options, then the
// run. Scree and score plots share one final run, while the loading plot runs two panels of its
// own inside a layout. The failure state is tested between steps, so a failed step ends the
// drawing.
constexpr size_t kRecordLimit = 1000;

// constinit has the slot initialised at compile time, so it can be used by the initialisers of
// other files' globals.
constinit ServiceSlot<MultivariatePlotDrawer> g_drawer;

// The column's 8-character label (its name, or C and its number), trailing blanks
// dropped.
std::string Label(INT4 column, WorkArea& WORK) {
  // Eight blanks and the terminator; VARLBL is given a field of 8, so the string is built below
  // with an explicit length instead of relying on a terminator.
  char text[9] = "        ";
  VARLBL(VT_COL, column, FSTRING{text, 8}, 0, 8, 1, -1, WORK, WORK);
  std::string label(text, 8);
  while (!label.empty() && label.back() == ' ') label.pop_back();
  return label;
}

MultivariatePlotRequest Request(MultivariatePlotRequest::Plot plot, INT4 kind, INT4 first, INT4 last,
                                const char* title, WorkArea& WORK) {
  MultivariatePlotRequest request;
  request.plot = plot;
  request.kind = kind;
  request.firstColumn = first;
  request.lastColumn = last;
  // Unnamed first and last columns 1 and 5 give "Scree Plot of C1-C5" for the scree plot.
  request.graphTitle = std::string(title) + Label(first, WORK) + "-" + Label(last, WORK);
  request.windowTitle = request.graphTitle;
  return request;
}

void Hand(const MultivariatePlotRequest& request) { mMultivariatePlotDrawer().draw(request); }

using graphopt::F;

// A range widened by a fifteenth of its length at both ends.
void Widened(const std::vector<double>& v, double& lo, double& hi) {
  XMINMX(v.data(), static_cast<INT4>(v.size()), lo, hi);
  // Values from 0 to 3 give d = 0.2 and so the range -0.2 to 3.2.
  const double d = (hi - lo) / 15.0;
  lo -= d;
  hi += d;
}

// SCREEREQ: the eigenvalues against their numbers, joined in order.
void ScreeItems(const MultivariatePlotRequest& r, INT4 p, WorkArea& WORK) {
  INT4 q = 0;
  CASTART(q, WORK);
  mGraphDataRegion(q, F(0.16f), F(0.2f), F(0.8f), WORK);
  mGraphTitle(q, r.graphTitle + "<", F(1.3f), WORK);
  mGraphSymbols(q, 6, 4, F(0.7f), WORK);
  CACONNECT(q, 0, 0, WORK);
  mGraphOne(q, 104, 4.0, WORK);
  mGraphAxis(q, 1, r.xLabel + "<", F(1.1f), WORK);
  mGraphAxis(q, 2, r.yLabel + "<", F(1.1f), WORK);
  mGraphScale(1, 1.0 - F(0.02f) * p, F(1.02f) * p);
  const INT4 inc = IDXTICKINC(p);
  std::vector<double> ticks;
  // Integer division keeps the last tick at or below p: 23 eigenvalues have step 5 and ticks at 5,
  // 10, 15 and 20.
  for (INT4 k = 1; k <= p / inc; ++k) ticks.push_back(static_cast<double>(k * inc));
  mGraphTick1(q, static_cast<INT4>(ticks.size()), mGraphValueBlock(ticks, WORK), WORK);
  mGraphTick2(q, WORK);
}

// SCOREREQ: the first scores against the second, dashed lines through 0.
void ScoreItems(const MultivariatePlotRequest& r, WorkArea& WORK) {
  INT4 q = 0;
  CASTART(q, WORK);
  mGraphOptions().switches.brushing = 1;
  mGraphTitle(q, r.graphTitle + "<", F(1.3f), WORK);
  mGraphDataRegion(q, F(0.16f), F(0.2f), F(0.8f), WORK);
  mGraphSymbols(q, 6, 4, F(0.7f), WORK);
  mGraphAxis(q, 1, r.xLabel + "<", F(1.1f), WORK);
  mGraphAxis(q, 2, r.yLabel + "<", F(1.1f), WORK);
  // Count 0 and block 0 hand over no tick positions, unlike the scree plot, which lists its own.
  mGraphTick1(q, 0, 0, WORK);
  mGraphTick2(q, WORK);
  mGraphZeroLine(q, 1, WORK);
  mGraphZeroLine(q, 2, WORK);
}

// The panel of the n pairs in two scratch columns; false after a failure.
bool PairPanel(const std::vector<double>& x, const std::vector<double>& y, WorkArea& WORK) {
  const auto [cx, dx] = mGraphScratchColumn(x, WORK);
  const auto [cy, dy] = mGraphScratchColumn(y, WORK);
  // A column number of 0 means no scratch column was obtained, so it counts as a failure even when
  // none is recorded.
  if (Failed() || cx == 0 || cy == 0) return false;
  INT4 panel = 0;
  CAPANEL(panel, cx, cy, dx, dy, static_cast<INT4>(x.size()), 0, 0, WORK);
  return !Failed();
}

// LOADLNREQ and LOADLBREQ: the loading vectors from the origin, then the
// variables' names at their ends, on one page.
void LoadingPage(const MultivariatePlotRequest& r, WorkArea& WORK) {
  const INT4 p = static_cast<INT4>(r.x.size());
  std::vector<double> x, y;
  for (INT4 i = 0; i < p; ++i) {
    // Each variable adds the origin and then its own point, so joining the rows in order draws
    // every line and retraces it on the way back. Loadings (0.5, 0.2) and (-0.3, 0.7) give x = 0,
    // 0.5, 0, -0.3 and y = 0, 0.2, 0, 0.7.
    x.insert(x.end(), {0.0, r.x[static_cast<size_t>(i)]});
    y.insert(y.end(), {0.0, r.y[static_cast<size_t>(i)]});
  }
  double xLo = 0, xHi = 0, yLo = 0, yHi = 0;
  // The zeros added above put the origin in both ranges. The limits are kept for both panels.
  Widened(x, xLo, xHi);
  Widened(y, yLo, yHi);
  CARESET0();
  CALAYBEG(WORK);
  CARESET();
  if (!PairPanel(x, y, WORK)) return;
  INT4 q = 0;
  CASTART(q, WORK);
  mGraphDataRegion(q, F(0.16f), F(0.17f), F(0.83f), WORK);
  mGraphTitle(q, r.graphTitle + "<", F(1.3f), WORK);
  mGraphAxis(q, 1, r.xLabel + "<", F(1.1f), WORK);
  mGraphAxis(q, 2, r.yLabel + "<", F(1.1f), WORK);
  mGraphTick1(q, 0, 0, WORK);
  mGraphTick2(q, WORK);
  mGraphScale(1, xLo, xHi);
  mGraphScale(2, yLo, yHi);
  CASYMBOL(q, 0, 0, WORK);
  const double noMarks = 0.0;
  CAOPT505(q, 1, &noMarks, WORK);
  CACONNECT(q, 0, 0, WORK);
  mGraphOne(q, 103, 1.0, WORK);
  mGraphOne(q, 104, 4.0, WORK);
  CAOPT522(q, 0, WORK);
  if (!Failed()) CARUNPLOT(WORK);
  CARESET();
  if (!Failed() && PairPanel(r.x, r.y, WORK)) {
    // Row i of the name column labels point i, so variables must be in the same order as the
    // loadings.
    const INT4 names = mGraphNameColumn(r.variables, WORK);
    CASTART(q, WORK);
    // The region and the scales must equal those of the first panel, or the names would move away
    // from the ends of their lines.
    mGraphDataRegion(q, F(0.16f), F(0.17f), F(0.83f), WORK);
    mGraphOne(q, 112, 0.0, WORK);
    mGraphOptions().switches.noFrame = 1;
    mGraphScale(1, xLo, xHi);
    mGraphScale(2, yLo, yHi);
    CASYMBOL(q, 0, 0, WORK);
    const double none = 0.0;
    CAOPT505(q, 1, &none, WORK);
    CALABELCOL(q, names, WORK);
    mGraphOffset(q, 0.0, F(0.008f), WORK);
    INT4 h = 0, v = 1;
    mGraphAlign(q, h, v, WORK);
    mGraphTextSize(q, F(0.9f), WORK);
    if (!Failed()) CARUNPLOT(WORK);
  }
  CALAYEND(WORK);
}

// Composes and draws one plot.
void ComposeMultivariatePlot(const MultivariatePlotRequest& r, WorkArea& WORK) {
  if (Failed()) return;
  const StatComposition composition(WORK);
  if (Failed()) return;
  const INT4 n = static_cast<INT4>(r.x.size());
  // The loading plot stores 6 numbers a variable (two columns of 2p rows for the lines, two of p
  // rows for the names) against 2 a row otherwise, hence three times the room: 620 for 10
  // variables, 540 for 10 scores.
  const INT4 perRow = r.plot == MultivariatePlotRequest::Plot::Loading ? 12 : 4;
  if (!mGraphRoomFor(perRow * n + 500, WORK)) return;
  CAWTITLE(r.windowTitle + "<");
  CARESET();
  switch (r.plot) {
    case MultivariatePlotRequest::Plot::Scree: {
      std::vector<double> numbers;
      for (INT4 i = 1; i <= n; ++i) numbers.push_back(i);
      if (!PairPanel(numbers, r.x, WORK)) return;
      ScreeItems(r, n, WORK);
      break;
    }
    case MultivariatePlotRequest::Plot::Score:
      if (!PairPanel(r.x, r.y, WORK)) return;
      ScoreItems(r, WORK);
      break;
    case MultivariatePlotRequest::Plot::Loading:
      // Both panels have been run inside LoadingPage, so this case leaves before the shared
      // CARUNPLOT.
      return LoadingPage(r, WORK);
  }
  if (!Failed()) CARUNPLOT(WORK);
}

}  // namespace

void MultivariatePlotDrawer::draw(const MultivariatePlotRequest& request) {
  std::vector<MultivariatePlotRequest>& record = mMultivariatePlotRecord();
  // The oldest request goes first, so the record never grows past the limit through this method.
  if (record.size() >= kRecordLimit) record.erase(record.begin());
  // Recording comes before composing, so a plot that fails to draw is still in the record.
  record.push_back(request);
  ComposeMultivariatePlot(request, mWorkArea());
}

MultivariatePlotDrawer& mMultivariatePlotDrawer() { return g_drawer.get(); }
void mSetMultivariatePlotDrawer(MultivariatePlotDrawer* drawer) { g_drawer.install(drawer); }
std::vector<MultivariatePlotRequest>& mMultivariatePlotRecord() {
  static std::vector<MultivariatePlotRequest> record;
  return record;
}

void SCREEPLT(const INT4& kind, const INT4& q, const double* values, const INT4& firstColumn, const INT4& lastColumn,
              WorkArea& WORK) {
  MultivariatePlotRequest r =
      Request(MultivariatePlotRequest::Plot::Scree, kind, firstColumn, lastColumn, "Scree Plot of ", WORK);
  // The values are copied, so the request stays valid after the caller's array is gone; y stays
  // empty because the numbers 1 .. q are made when composing.
  r.x.assign(values, values + q);
  r.xLabel = kind == 1 ? "Component Number" : "Factor Number";
  r.yLabel = "Eigenvalue";
  Hand(r);
}

void SCOREPLT(const INT4& kind, const INT4& n, const double* x, const double* y, const INT4& firstColumn,
              const INT4& lastColumn, WorkArea& WORK) {
  MultivariatePlotRequest r =
      Request(MultivariatePlotRequest::Plot::Score, kind, firstColumn, lastColumn, "Score Plot of ", WORK);
  r.x.assign(x, x + n);
  r.y.assign(y, y + n);
  r.xLabel = kind == 1 ? "First Component" : "First Factor";
  r.yLabel = kind == 1 ? "Second Component" : "Second Factor";
  Hand(r);
}

void LOADPLT(const INT4& kind, const INT4& p, const double* first, const double* second, const INT4* variables,
             const INT4& firstColumn, const INT4& lastColumn, WorkArea& WORK) {
  // Tested before a request exists, so a refused call leaves no entry in the record.
  if (kind != 2) {
    OUTASSERT(FSTRING{const_cast<char*>("QVXPLT  "), 8}, 8, FSTRING{const_cast<char*>("324000"), 6}, 6);
    return;
  }
  MultivariatePlotRequest r =
      Request(MultivariatePlotRequest::Plot::Loading, kind, firstColumn, lastColumn, "Loading Plot of ", WORK);
  // 16 is the length of "Loading Plot of ", so "Loading Plot of C1-C4" becomes "Load Plot of
  // C1-C4"; the number must change with that prefix.
  r.windowTitle = "Load Plot of " + r.graphTitle.substr(16);
  r.x.assign(first, first + p);
  r.y.assign(second, second + p);
  r.variables.assign(variables, variables + p);
  r.xLabel = "First   Factor";
  r.yLabel = "Second   Factor";
  Hand(r);
}
