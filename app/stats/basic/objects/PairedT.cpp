// PAIR: the paired t table of two columns and their row-by-row differences (first
// minus second), the t interval and t test of the mean difference, and the
// histogram of the differences.
//
// Rows in which either value is missing are left out of all three lines; rows past
// the end of a shorter second column count as missing. The row subset is not
// applied.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/SamplePlots.h"
#include "interp/CommandKit.h"
#include "interp/OutputBridge.h"
#include "stats/basic/BasicStatHandlers.h"
#include "stats/basic/distrib/ProbabilityUtilities.h"
#include "stats/basic/objects/ObjectCommands.h"
#include "stats/basic/procedures/DescribeHistogram.h"
#include "stats/basic/procedures/WalshDifferences.h"
#include "worksheet/SystemConstants.h"
#include "worksheet/WorkAreaWords.h"
#include "worksheet/WorkVariable.h"

using namespace objcmd;

namespace {

constexpr INT4 kTTestKind = 2;  // the histogram's interval kind: t test
constexpr INT4 kTTestDotplot = 1, kTTestBoxplot = 2;  // the one-sample plot kinds of a t test

struct PairedTOptions {
  WorkVariable* first = nullptr;
  WorkVariable* second = nullptr;
  double level = 0.95;
  INT4 alternative = 0;
  double testMean = 0.0;
  MBOOL histogram = 0;
  MBOOL dotplot = 0;
  MBOOL boxplot = 0;
};

INT4 mPairedTRead(PairedTOptions& o, const CDLQVXCommand& command) {
  if (command.vecInputs.size() < 2) return 0;  // the definition requires two or more
  o.first = mCDLGetArgObject(command.vecInputs, 0);
  o.second = mCDLGetArgObject(command.vecInputs, 1);
  for (const auto& child : command.lstChildren) {
    const CDLQVXCommand& node = *child;
    if (mReadSharedSubcommand(node, o.level, o.alternative, o.testMean)) continue;
    if (mIsSubcommand(node, "GHIST"))
      o.histogram = 1;
    else if (mIsSubcommand(node, "GDOTPLOT"))
      o.dotplot = 1;
    else if (mIsSubcommand(node, "GBOXPLOT"))
      o.boxplot = 1;
    else
      mUnknownSubcommand(__LINE__);
  }
  return 1;
}

// The decimals that show the larger magnitude with 6 significant digits and the
// larger standard error with 3, at most 6.
INT4 Decimals(double magnitude, double error) {
  INT4 b = 0, a1 = 0, a2 = 0;
  mStreamRealDigits(magnitude, 6, &b, &a1);
  mStreamRealDigits(error, 3, &b, &a2);
  return std::min({a1, a2, 6});
}

void PutRow(INT4 n, double mean, double sd, double se, INT4 decimals) {
  mStreamPutInt(n, 6);
  for (double x : {mean, sd, se}) {
    mStreamSkip(2);
    mStreamPutReal(x, 8, decimals);
  }
  mStreamEndLine();
}

// The histogram of the differences through a scratch column named "Differences",
// which is emptied and deleted afterwards.
void DrawDifferences(const PairedTOptions& o, const std::vector<double>& differences) {
  WorkArea& WORK = mWorkArea();
  INT4 column = -1;
  CAGETCOL(column, WORK);
  if (column < 0) return;
  char name[] = "Differences";
  const INT4 length = static_cast<INT4>(sizeof name - 1);
  const INT4 n = static_cast<INT4>(differences.size());
  if (STORENAMEDCOL(column, differences.data(), n, FSTRING{name, length}, length, WORK) == 1) {
    // These graph kinds do not use sigma; 1 is passed.
    const double sigma = 1.0, level = o.level * 100.0;
    if (o.histogram) DESCHIST(1, &column, 0, 0, kTTestKind, level, o.testMean, sigma, WORK);
    if (o.dotplot) PLTONESMP(kTTestDotplot, level, o.testMean, sigma, 1, &column, WORK);
    if (o.boxplot) PLTONESMP(kTTestBoxplot, level, o.testMean, sigma, 1, &column, WORK);
  }
  CAFREECOL(column);
}

INT4 mPairedTRun(PairedTOptions& o) {
  const INT4 m = mRowCount(o.first);
  const bool graphs = o.histogram || o.dotplot || o.boxplot;
  std::vector<double> differences;
  std::vector<INT4> rows;
  double s1 = 0.0, s2 = 0.0;
  for (INT4 r = 1; r <= m; ++r) {
    const double x1 = mValueAt(o.first, r), x2 = mValueAt(o.second, r);
    if (mIsMissingValue(x1) || mIsMissingValue(x2)) continue;
    rows.push_back(r);
    s1 += x1;
    s2 += x2;
    if (graphs) differences.push_back(x1 - x2);
  }
  const INT4 n = static_cast<INT4>(rows.size());
  if (n < 2) {
    REPERR(msg::kNotEnoughData, sev::kSevere);
    return 0;
  }
  const double mean1 = s1 / n, mean2 = s2 / n, d = mean1 - mean2;
  double q1 = 0.0, q2 = 0.0, qd = 0.0;
  for (INT4 r : rows) {
    const double x1 = mValueAt(o.first, r), x2 = mValueAt(o.second, r);
    q1 += (x1 - mean1) * (x1 - mean1);
    q2 += (x2 - mean2) * (x2 - mean2);
    qd += ((x1 - x2) - d) * ((x1 - x2) - d);
  }
  const double sd1 = std::sqrt(q1 / (n - 1)), sd2 = std::sqrt(q2 / (n - 1)), sdd = std::sqrt(qd / (n - 1));
  const double root = std::sqrt(static_cast<double>(n));
  const double se1 = sd1 / root, se2 = sd2 / root, sed = sdd / root;
  const INT4 a = Decimals(std::max(std::fabs(mean1), std::fabs(mean2)), std::max(se1, se2));
  const INT4 b = Decimals(std::max(std::fabs(o.testMean), std::fabs(d)), sed);

  const double t = mTDistCritValue(1.0 - o.level, n - 1, 0);
  const double lower = d - t * sed, upper = d + t * sed;
  const double T = sed > 0.0 ? (d - o.testMean) / sed : kMissingValue;
  const double P = mTDistPValue(T, n - 1, o.alternative);

  mBeginPrintout();
  const std::string heading = "Paired T for " + mColumnLabel(o.first) + " - " + mColumnLabel(o.second);
  mPutLine(heading.c_str());
  mStreamEndLine();
  mPutLine("                  N      Mean     StDev   SE Mean");
  mStreamPutText(mFit(mColumnLabel(o.first), 12, false).c_str());
  mStreamSkip(1);
  PutRow(n, mean1, sd1, se1, a);
  mStreamPutText(mFit(mColumnLabel(o.second), 12, false).c_str());
  mStreamSkip(1);
  PutRow(n, mean2, sd2, se2, a);
  mStreamPutText("Difference   ");
  PutRow(n, d, sdd, sed, b);
  mStreamEndLine();

  mStreamPutRealSig(o.level * 100.0, 0, 6);
  mStreamPutText("% CI for mean difference: (");
  mPutReal(lower, 0, b);
  mPutSeparator();
  mPutReal(upper, 0, b);
  mPutLine(")");
  mStreamPutText("T-Test of mean difference = ");
  mStreamPutRealSig(o.testMean, 0, 6);
  mStreamPutText(" (vs ");
  mStreamPutText(mAlternativeWord(o.alternative));
  mStreamPutRealSig(o.testMean, 0, 6);
  mStreamPutText("): T-Value = ");
  mPutReal(T, 0, 2);
  mStreamPutText("  P-Value = ");
  mStreamPutReal(P, 5, 3);
  mStreamEndLine();
  mStreamEndLine();

  if (graphs) DrawDifferences(o, differences);
  return 1;
}

}  // namespace

INT4 mPairedTCommand(CDLQVXCommand& command) {
  return mRunObjectCommand<PairedTOptions>(command, mPairedTRead, mPairedTRun);
}
