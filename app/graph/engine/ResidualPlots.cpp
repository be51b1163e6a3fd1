// Residual plots after a model fit (see ResidualPlots.h).
#include "graph/engine/ResidualPlots.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/StatGraphSupport.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/RequestWriters.h"
#include "interp/CommandKit.h"
#include "interp/CommandTables.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "kernels/SortKernels.h"
#include "qvxmessages.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkAreaWords.h"

namespace {

// Draws the diagnostic plots of a fitted model's residuals: histogram, normal plot, and residuals
// against fits, order or other variables. Each entry point first stops with a note if the residual
// column has no valid value, then fills a request with titles and column numbers and hands it to
// the installed drawer. The default drawer records the request and composes it, reading the data
// from the worksheet columns at that moment, so these must still hold the residuals when it runs.
// Composing picks the two columns of the panel, adds the items for that kind of plot and runs it.
// The tick step and the all-missing test defined here are open to other plots too.
constexpr size_t kRecordLimit = 1000;

constinit ServiceSlot<ResidualPlotDrawer> g_drawer;

// The name a title shows: the first 8 characters of the column's label (its name,
// or C and its number when unnamed), trailing blanks dropped.
std::string TitleName(INT4 column) { return mGraphColumnName(column, 8); }

// A type outside 1 to 3 gives an empty label, which ResidualItems passes on as no text.
const char* AxisLabel(INT4 residualType) {
  switch (residualType) {
    case 1: return "Residual";
    case 2: return "Standardized Residual";
    case 3: return "Deleted Residual";
    default: return "";
  }
}

void WriteNote(const char* text) {
  mPutText(text);
  OUTLINE();
  OUTLINE();
}

// True (after the note) when the residuals could not be computed.
bool ResidualsMissing(INT4 residualColumn, WorkArea& WORK) {
  // One valid residual is enough to go on; only a column without any gets the note.
  if (!ALLMISSING(residualColumn, WORK)) return false;
  WriteNote("* Note * Could not calculate this type of residual with MSE=0");
  return true;
}

// location must have exactly 6 characters, since that length is passed with it.
void InternalError(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("QVXPLP  "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// Fills what all the plots share; the fits, order or variable column is left for the entry point
// to set. With response C3 the subtitle is "(response is C3)" and the histogram's window title
// "Res Hist for C3".
ResidualPlotRequest Request(ResidualPlotKind plot, INT4 residualColumn, INT4 responseColumn, INT4 residualType,
                            const char* graphTitle, const char* windowPrefix) {
  ResidualPlotRequest request;
  request.plot = plot;
  request.residualColumn = residualColumn;
  request.responseColumn = responseColumn;
  request.residualType = residualType;
  const std::string response = TitleName(responseColumn);
  request.graphTitle = graphTitle;
  request.subtitle = "(response is " + response + ")";
  request.windowTitle = windowPrefix + response;
  request.residualAxisLabel = AxisLabel(residualType);
  return request;
}

using graphopt::F;

// The normal scores of the residuals into column `scores`, by the normal-scores
// command's own routine run with the two columns as its arguments. The command's
// arguments are restored afterwards. False (error 49 recorded) when the program
// has no normal-scores command installed.
bool NormalScores(INT4 residuals, INT4 scores, WorkArea& WORK) {
  const CommandRoutine* routine = nullptr;
  // The search doesn't stop at a match, so the last matching row with a routine is used. The
  // pointer refers into the table, whose rows must outlive the call below.
  for (const CommandTableRow& row : mCommandTableRows(2))
    if (mCompareCommandWord("NSCO", row.word) == 0 && row.routines.routine) routine = &row.routines.routine;
  if (!routine) {
    REPERR(msg::kNotImplemented, sev::kSevere);
    return false;
  }
  // The running command's arguments are read before anything is overwritten. Only the first two
  // are saved because only these two are replaced.
  const INT4 count = mArgCount();
  const INT4 kinds[2] = {mArgKind(1), mArgKind(2)};
  const INT4 refs[2] = {mArgRef(1), mArgRef(2)};
  const double values[2] = {mArgTypedOrVariableNumber(1), mArgTypedOrVariableNumber(2)};
  const INT4 columns[2] = {residuals, scores};
  mSetArgCount(2);
  // Each column number is passed both as the reference and as the value: residuals in column 5
  // make argument 1 (3, 5, 5).
  for (INT4 i = 0; i < 2; ++i) {
    mSetArgument(i + 1, 3, columns[i], columns[i]);
  }
  (*routine)(WORK);
  // The arguments are put back before the failure test, so the calling command finds its own again
  // even when the routine recorded an error.
  mSetArgCount(count);
  for (INT4 i = 0; i < 2; ++i) {
    mSetArgument(i + 1, kinds[i], refs[i], values[i]);
  }
  return !Failed();
}

// The horizontal axis of the plot versus order: a tick every IDXTICKINC(n) rows
// and the scale from 1 - 0.02 n to 1.02 n.
void OrderAxis(INT4& q, INT4 n, WorkArea& WORK) {
  const INT4 inc = IDXTICKINC(n);
  std::vector<double> ticks;
  // For 45 rows the step is 5 and the ticks run from 5 to 45; for 60 rows it is 10, with a scale
  // from about -0.2 to 61.2, which leaves a margin beside the first and last points.
  for (INT4 k = 1; k <= n / inc; ++k) ticks.push_back(static_cast<double>(k * inc));
  const INT4 block = mGraphValueBlock(ticks, WORK);
  mGraphTick1(q, static_cast<INT4>(ticks.size()), block, WORK);
  mGraphScale(1, 1.0 - F(0.02f) * n, F(1.02f) * n);
}

// The items of one residual plot's panel (RESHISTRQ, RESNORMRQ, RESFITSRQ,
// RESORDRQ, RESVARRQ in one), with the axis labels of the plot.
void ResidualItems(const ResidualPlotRequest& r, INT4 n, WorkArea& WORK) {
  const bool histogram = r.plot == ResidualPlotKind::Histogram;
  INT4 q = 0;
  CASTART(q, WORK);
  // Set for the four kinds that draw one point per row, not for the histogram's bars.
  if (!histogram) mGraphOptions().switches.brushing = 1;
  mGraphTitle(q, r.graphTitle + "<", F(1.3f), WORK);
  mGraphTitle(q, r.subtitle + "<", F(0.9f), WORK);
  mGraphDataRegion(q, F(0.16f), F(0.2f), F(0.8f), WORK);
  if (histogram) {
    CABAR(q, 0, 0, WORK);
    mGraphOne(q, 110, 1.0, WORK);
    mGraphOne(q, 111, 15.0, WORK);
  } else {
    mGraphSymbols(q, 6, 4, F(0.7f), WORK);
  }
  // An empty label stays empty instead of becoming a lone "<".
  const std::string residual = r.residualAxisLabel.empty() ? "" : r.residualAxisLabel + "<";
  // The labels must follow the column order given to CAPANEL in ComposeResidualPlot: residuals are
  // horizontal in the histogram and the normal plot, vertical in the other three.
  switch (r.plot) {
    case ResidualPlotKind::Histogram:
      mGraphAxis(q, 1, residual, F(1.1f), WORK);
      mGraphAxis(q, 2, "", F(1.1f), WORK);
      break;
    case ResidualPlotKind::NormalPlot:
      mGraphAxis(q, 2, "Normal Score<", F(1.1f), WORK);
      mGraphAxis(q, 1, residual, F(1.1f), WORK);
      break;
    case ResidualPlotKind::VersusFits:
      mGraphAxis(q, 1, "Fitted Value<", F(1.1f), WORK);
      mGraphAxis(q, 2, residual, F(1.1f), WORK);
      break;
    case ResidualPlotKind::VersusOrder:
      mGraphAxis(q, 1, "Observation Order<", F(1.1f), WORK);
      mGraphAxis(q, 2, residual, F(1.1f), WORK);
      break;
    case ResidualPlotKind::VersusVariable:
      // The axis has room for up to 31 characters of the name, while the titles cut it to 8.
      mGraphAxis(q, 1, mGraphColumnName(r.variableColumn, 31) + "<", F(1.1f), WORK);
      mGraphAxis(q, 2, residual, F(1.1f), WORK);
      break;
  }
  if (r.plot == ResidualPlotKind::VersusOrder)
    OrderAxis(q, n, WORK);
  else
    mGraphTick1(q, 0, 0, WORK);
  mGraphTick2(q, WORK);
  // These are the kinds with residuals on the vertical axis, where the line marks a residual of 0;
  // in the normal plot the same line would mark a normal score of 0.
  if (r.plot == ResidualPlotKind::VersusFits || r.plot == ResidualPlotKind::VersusOrder ||
      r.plot == ResidualPlotKind::VersusVariable)
    mGraphZeroLine(q, 2, WORK);
}

// The positions of the rows for the plot versus order: 1 .. n, or each row's rank
// in the order column (the first row in that order gets 1).
std::vector<double> OrderPositions(INT4 n, INT4 orderColumn) {
  std::vector<double> x(static_cast<size_t>(n));
  // An order column with fewer rows than the residuals cannot rank every row, so it is treated
  // like a column number of 0, and the rows are numbered as they stand.
  const INT4 m = orderColumn > 0 ? std::min(n, mGetRCRowCt(VT_COL, orderColumn)) : 0;
  if (m < n) {
    for (INT4 i = 0; i < n; ++i) x[static_cast<size_t>(i)] = i + 1;
    return x;
  }
  std::vector<INT4> order(static_cast<size_t>(n));
  QSORTIX(mGetRCValuePtr(VT_COL, orderColumn), n, order.data());
  // order lists row numbers from 1 in sorted sequence, and this loop inverts it into a rank for
  // each row. Order values 30, 10, 20 give order = 2, 3, 1 and positions 3, 1, 2.
  for (INT4 k = 0; k < n; ++k) x[static_cast<size_t>(order[static_cast<size_t>(k)] - 1)] = k + 1;
  return x;
}

// Composes and draws one residual plot.
void ComposeResidualPlot(const ResidualPlotRequest& r, WorkArea& WORK) {
  if (Failed()) return;
  if (r.plot == ResidualPlotKind::Histogram) GRSTHIST();
  const StatComposition composition(WORK);
  if (Failed()) return;
  const INT4 n = mGetRCRowCt(VT_COL, r.residualColumn);
  if (!mGraphRoomFor(2 * n + 500, WORK)) return;
  CAWTITLE(r.windowTitle + "<");
  CARESET();
  const INT4 e = r.residualColumn, de = mGetRCAddress(VT_COL, e);
  // scores stays 0 for every kind but the normal plot, which is how the end of the function knows
  // whether there is a column to free.
  INT4 panel = 0, scores = 0;
  switch (r.plot) {
    case ResidualPlotKind::Histogram:
      CAPANEL(panel, e, 0, de, 0, n, 0, 0, WORK);
      break;
    case ResidualPlotKind::NormalPlot:
      CAGETCOL(scores, WORK);
      // Once CAGETCOL has given a column, each way out must free it; this branch returns early and
      // so does it itself.
      if (scores <= 0 || !NormalScores(e, scores, WORK)) {
        if (scores > 0) CAFREECOL(scores);
        return;
      }
      // The address of the residuals is looked up again instead of using de, which was taken
      // before the scores were stored and may no longer hold. The plot versus order does the same
      // after its scratch column.
      CAPANEL(panel, e, scores, mGetRCAddress(VT_COL, e), mGetRCAddress(VT_COL, scores), n, 0, 0, WORK);
      break;
    case ResidualPlotKind::VersusFits:
      CAPANEL(panel, r.fitsColumn, e, mGetRCAddress(VT_COL, r.fitsColumn), de, n, 0, 0, WORK);
      break;
    case ResidualPlotKind::VersusOrder: {
      const auto [x, dx] = mGraphScratchColumn(OrderPositions(n, r.orderColumn), WORK);
      if (x == 0) return;
      CAPANEL(panel, x, e, dx, mGetRCAddress(VT_COL, e), n, 0, 0, WORK);
      break;
    }
    case ResidualPlotKind::VersusVariable:
      CAPANEL(panel, r.variableColumn, e, mGetRCAddress(VT_COL, r.variableColumn), de, n, 0, 0, WORK);
      break;
  }
  ResidualItems(r, n, WORK);
  if (!Failed()) {
    if (r.plot == ResidualPlotKind::Histogram)
      CARUNHIST(WORK);
    else
      CARUNPLOT(WORK);
  }
  // Freed only after the run, since the panel refers to this column, and also when the items or
  // the run failed.
  if (scores > 0) CAFREECOL(scores);
}

}  // namespace

void ResidualPlotDrawer::draw(const ResidualPlotRequest& request) {
  std::vector<ResidualPlotRequest>& record = mResidualPlotRecord();
  // Requests are kept oldest first, so dropping the front one makes room for the newest.
  if (record.size() >= kRecordLimit) record.erase(record.begin());
  // Entered before drawing, so the record shows what was asked for, whether or not the graph
  // succeeded.
  record.push_back(request);
  ComposeResidualPlot(request, mWorkArea());
}

ResidualPlotDrawer& mResidualPlotDrawer() { return g_drawer.get(); }
void mSetResidualPlotDrawer(ResidualPlotDrawer* drawer) { g_drawer.install(drawer); }
std::vector<ResidualPlotRequest>& mResidualPlotRecord() {
  static std::vector<ResidualPlotRequest> record;
  return record;
}

MBOOL ALLMISSING(const INT4& column, WorkArea&) {
  INT4 valid = 0, missing = 0, converted = 0;
  // Only the valid count decides; a column with no rows has none and so counts as all missing.
  mCountColValues(column, MFALSE, valid, missing, converted);
  return valid == 0 ? MTRUE : MFALSE;
}

// Takes the step of the first limit that is at least n: 20 gives 2, 21 gives 5, 2000 gives 200 and
// 2001 gives 500. Up to 2000 rows this means at most 10 ticks. The result is at least 1 even for n
// = 0, so callers can divide by it. The two lists must stay the same length, with the limits
// ascending.
INT4 IDXTICKINC(const INT4& n) {
  static constexpr INT4 kLimits[] = {10, 20, 50, 100, 200, 500, 1000, 2000};
  static constexpr INT4 kSteps[] = {1, 2, 5, 10, 20, 50, 100, 200};
  for (size_t i = 0; i < std::size(kLimits); ++i)
    if (n <= kLimits[i]) return kSteps[i];
  return 500;
}

void RESHIST(const INT4& kind, const INT4& residualColumn, const INT4& responseColumn, const INT4& residualType,
             WorkArea& WORK) {
  // The note comes before the check of kind, so an all-missing column is reported as such whatever
  // the kind.
  if (ResidualsMissing(residualColumn, WORK)) return;
  if (kind != 1) return InternalError("288300");
  mResidualPlotDrawer().draw(Request(ResidualPlotKind::Histogram, residualColumn, responseColumn, residualType,
                                     "Histogram of the Residuals", "Res Hist for "));
}

void RESNORM(const INT4& kind, const INT4& residualColumn, const INT4& responseColumn, const INT4& residualType,
             WorkArea& WORK) {
  if (ResidualsMissing(residualColumn, WORK)) return;
  if (kind != 1) return InternalError("318200");
  mResidualPlotDrawer().draw(Request(ResidualPlotKind::NormalPlot, residualColumn, responseColumn, residualType,
                                     "Normal Probability Plot of the Residuals", "Normplot of Res for "));
}

void RESFITS(const INT4& kind, const INT4& residualColumn, const INT4& fitsColumn, const INT4& responseColumn,
             const INT4& residualType, WorkArea& WORK) {
  if (ResidualsMissing(residualColumn, WORK)) return;
  if (kind != 1) return InternalError("348900");
  ResidualPlotRequest request = Request(ResidualPlotKind::VersusFits, residualColumn, responseColumn, residualType,
                                        "Residuals Versus the Fitted Values", "Res vs Fits for ");
  request.fitsColumn = fitsColumn;
  mResidualPlotDrawer().draw(request);
}

void RESORDER(const INT4& kind, const INT4& residualColumn, const INT4& responseColumn, const INT4& residualType,
              const INT4& orderColumn, WorkArea& WORK) {
  if (ResidualsMissing(residualColumn, WORK)) return;
  if (kind != 1) return InternalError("382000");
  ResidualPlotRequest request = Request(ResidualPlotKind::VersusOrder, residualColumn, responseColumn, residualType,
                                        "Residuals Versus the Order of the Data", "Res vs Order for ");
  // Passed on as given; whether it can be used is decided in OrderPositions when the plot is
  // composed.
  request.orderColumn = orderColumn;
  mResidualPlotDrawer().draw(request);
}

// Draws one plot per variable. The residuals are tested once for all of them, but each variable is
// tested by itself, so one without valid values gets a note and the rest are still plotted.
void RESVAR(const INT4& kind, const INT4& residualColumn, const INT4& responseColumn, const INT4& count,
            const INT4* variables, const INT4& residualType, WorkArea& WORK) {
  if (ResidualsMissing(residualColumn, WORK)) return;
  for (INT4 i = 0; i < count; ++i) {
    const INT4 variable = variables[i];
    if (ALLMISSING(variable, WORK)) {
      WriteNote("* Note * Column contains all missing values");
      continue;
    }
    const std::string name = TitleName(variable);
    // The titles are left empty here because they need the variable's name: response C1 and
    // variable C4 give "Residuals Versus C4" and "Res From C1 vs C4". The subtitle from Request is
    // kept.
    ResidualPlotRequest request =
        Request(ResidualPlotKind::VersusVariable, residualColumn, responseColumn, residualType, "", "");
    request.variableColumn = variable;
    request.graphTitle = "Residuals Versus " + name;
    request.windowTitle = "Res From " + TitleName(responseColumn) + " vs " + name;
    // A kind other than 1 adds no items to the window: nothing is drawn.
    if (kind == 1) mResidualPlotDrawer().draw(request);
  }
}
