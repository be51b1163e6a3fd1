// The control-chart driver: checks the options, lays out the plot matrix and, for
// every data column, computes the chart, runs the tests for special causes and
// prints the chart (standard graphics) or hands it to the graph (high resolution).
#include <algorithm>
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/options/GraphOptionState.h"
#include "interp/CommandKit.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/quality/ControlChartParts.h"
#include "stats/quality/QcChartGraph.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kSmallestHeight = 5;
constexpr double kRightEdge = 0.77, kRightEdgeSlimits = 0.73;


bool SingleValues(const ChartOptions& o) {
  if (o.MUVAL.size() > 1) return mPutError("A single MU value is expected"), false;
  if (o.SIGVAL.size() > 1) return mPutError("A single SIGMA value is expected"), false;
  if (o.PVAL.size() > 1) return mPutError("A single P value is expected"), false;
  if (o.BOXCVAL.size() > 1) return mPutError("A single BOXCOX value is expected"), false;
  return true;
}

// The historical stages of HPROCESS, or one stage.
bool Stages(ChartOptions& o, WorkArea& WORK) {
  if (o.HPROCCOL > 0) return QCSTAGES(o, WORK) && (o.KIND > qc::kR || QCSTAGESPLIT(o));
  o.NSTAGE = 1;
  o.STAGE.assign(static_cast<size_t>(o.NSUBG), 1);
  return SingleValues(o);
}

// A column charted point by point needs a stage for each of its rows.
bool EveryPointStaged(const ChartOptions& o) {
  const bool subgroups = o.KIND <= qc::kR || o.KIND == qc::kMA || o.KIND == qc::kEWMA;
  if (subgroups || mFGetRCRowCt(VT_COL, o.CURCOL, 0) <= static_cast<INT4>(o.STAGE.size())) return true;
  return mPutError("Wrong HPROC column length."), false;
}

bool CheckRanges(ChartOptions& o) {
  if (o.ESTGIVEN != 1) return true;
  for (size_t r = 0; r < o.ESTFROM.size(); ++r) {
    if (o.ESTFROM[r] > o.NSUBG) return mPutError("Estimate parameters out of range"), false;
    if (o.ESTTO[r] < 0) o.ESTTO[r] = o.NSUBG;
    if (o.ESTTO[r] > o.NSUBG) return mPutError("Estimate parameters out of range"), false;
  }
  return true;
}

// The smallest and largest value of the series before the driver's last one.
void ValueRange(const ChartOptions& o, double& low, double& high) {
  low = kMissingValue, high = -kMissingValue;
  for (size_t k = 0; k < static_cast<size_t>((o.NSERIES - 1) * o.NPTS); ++k) {
    if (!mIsPresentValue(o.PLOT[k])) continue;
    low = std::min(low, o.PLOT[k]), high = std::max(high, o.PLOT[k]);
  }
  if (low > high) low = high = 0.0;
}

void Compute(ChartOptions& o, WorkArea& WORK) {
  switch (o.KIND) {
    case qc::kXbar: return XBARCALC(o, WORK);
    case qc::kS: return SCHARTCALC(o, WORK);
    case qc::kR: return RCHARTCALC(o, WORK);
    case qc::kP: return PCHARTCALC(o, WORK);
    case qc::kNP: return NPCHARTCALC(o, WORK);
    case qc::kU: return UCHARTCALC(o, WORK);
    case qc::kC: return CCHARTCALC(o, WORK);
    case qc::kMA: return MACHARTCALC(o, WORK);
    case qc::kI: return ICHARTCALC(o, WORK);
    case qc::kMR: return MRCHARTCALC(o, WORK);
    case qc::kEWMA: return EWMACALC(o, WORK);
    default: return REPERR(msg::kSystemError, sev::kSevere);
  }
}

// The tests of every stage, on its run of consecutive points; a stage without a
// sigma (an attribute chart's stage without a usable point) is not tested.
void RunTests(ChartOptions& o) {
  o.TESTFLAGS.assign(static_cast<size_t>(o.NPTS), 0);
  for (INT4 s = 1; s <= o.NSTAGE; ++s) {
    INT4 first = 0, n = 0;
    for (INT4 i = 1; i <= o.NPTS; ++i) {
      if (o.STAGE[static_cast<size_t>(i - 1)] != s) continue;
      if (first == 0) first = i;
      ++n;
    }
    const double sigma = o.SIGMA[static_cast<size_t>(s - 1)];
    if (n > 0 && mIsPresentValue(sigma)) QCTESTRUN(o, o.CENTRE[static_cast<size_t>(s - 1)], sigma, first, n);
  }
}

void StandardChart(ChartOptions& o) {
  o.YINCRW = o.YINCR;
  ValueRange(o, o.YMIN, o.YMAX);
  if (o.YSTART < qc::kUnsetHigh) o.YMIN = o.YSTART;
  if (o.YEND > qc::kUnsetLow) o.YMAX = o.YEND;
  QCCHARCODES(o);
  if (mOutputLine().BriefLevel == 6) QCLISTING(o);
  mChartScale(o);
}

void OneColumn(ChartOptions& o, WorkArea& WORK) {
  const bool high = mHighResolution();
  if (!EveryPointStaged(o)) return;
  if (!o.BOXCVAL.empty() && !QCBOXCOX(o)) return;
  Compute(o, WORK);
  if (Failed()) return;
  QCTITLES(o, WORK);
  if (high) {
    ValueRange(o, o.YMIN, o.YMAX);
    // Y-axis tick positions given with the graph subcommands stay on the scale.
    INT4 found = 0;
    double first = 0.0, last = 0.0;
    QCYSCALE(found, first, last, WORK);
    if (found == 1) o.YMIN = std::min(o.YMIN, first), o.YMAX = std::max(o.YMAX, last);
    if (mOutputLine().BriefLevel == 6) QCLISTING(o);
  } else {
    StandardChart(o);
  }
  PUTTITLE();
  RunTests(o);
  if (high) {
    const double margin = 0.05 * (o.YMAX - o.YMIN);
    o.YMIN -= margin, o.YMAX += margin;
    if (o.NOCHART != 1) QCGRAPH(o, WORK);
    // The failing points are stored whether or not the chart is drawn.
    if (!Failed()) mChartStoreTests(o, mChartTestLabels(o), WORK);
    QCTESTS(o);
    return;
  }
  QCTESTMARK(o);
  if (o.XSTGIVEN == 0) o.XMAX = o.NPTS;
  if (o.XMAX > o.NPTS) {
    mChartNote({"* WARNING * X max out of bounds.", " Assumed to be the size of column"});
    o.XMAX = o.NPTS;
  }
  SHOWSESS();
  QCCHARPLOT(o);
  if (o.NTESTS > 0 && o.LIMVARY == 0) QCTESTS(o);
}

}  // namespace

void QCDRIVER(ChartOptions& o, WorkArea& WORK) {
  if (Failed() || (o.NOCHART == 1 && o.NTESTS == 0 && o.PARACOL == 0)) return;
  // The line labels stand right of the data region, whose right edge moves in
  // for the chart (further with the longer SLIMITS labels) and back at the end.
  double& right = mGraphOptions().regions.data[3];
  const double savedRight = right;
  if (mHighResolution()) right = o.SLIMGIVEN == 1 ? kRightEdgeSlimits : kRightEdge;
  auto end = [&]() {
    mGraphOptions().switches.controlChart = 0;
    right = savedRight;
    if (o.RSPGIVEN == -1) mChartNote({"* NOTE * Subgroup size greater than 1.", "  RSPAN subcommand ignored"});
  };
  if (o.NSUBG < 1) return REPERR(msg::kNoDataInColumn, sev::kSevere), end();
  if (!Stages(o, WORK) || !CheckRanges(o)) return end();
  const bool lines = o.HLINGIVEN == 1 || o.SLIMGIVEN == 1;
  o.NSERIES = lines ? 2 * o.NSLIM + 2 + o.NHLIN + (o.SLIMGIVEN == 1 ? 1 : 0) : 5;
  const size_t cells = static_cast<size_t>(o.NSERIES) * static_cast<size_t>(o.NSUBG);
  const INT4 texts = static_cast<INT4>(o.TITLES.size() + o.FOOTS.size());
  if (!mHighResolution() && texts > 1) o.CHHEIGHT = std::max(o.CHHEIGHT - (texts + 1), kSmallestHeight);
  for (INT4 i = 1; i <= o.NCOLS && !Failed(); ++i) {
    o.CURCOL = o.COLS[static_cast<size_t>(i - 1)];
    o.PLOT.assign(cells, kMissingValue);
    o.PLOTCODE.assign(cells, 0);
    OneColumn(o, WORK);
  }
  end();
}
