// PONE: the test of a hypothesised proportion p0 and the confidence interval of
// the proportion of successes, for one or more samples, exact (Clopper-Pearson
// interval and the binomial test) or, with USEZ, by the normal approximation. A
// sample is a column of success and failure values or a count of successes out of
// a number of trials; the columns form counts the rows of the current row subset.
#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/OutputBridge.h"
#include "stats/basic/BasicStatHandlers.h"
#include "stats/basic/distrib/ProbabilityUtilities.h"
#include "stats/basic/objects/ObjectCommands.h"
#include "stats/basic/objects/SuccessCounting.h"
#include "worksheet/WorkVariable.h"

using namespace objcmd;

namespace {

// The columns form fills columns while reading and gets successes from the count in mOnePropRun;
// the counts form fills successes and trials while reading. The defaults stand for each subcommand
// that is not given.
struct OnePropOptions {
  CDLVariableList columns;
  MBOOL columnsForm = 0;
  MBOOL countsForm = 0;
  INT4 trials = 1;
  std::vector<INT4> successes;
  std::vector<INT4> trialsPerColumn;
  MBOOL successIsSecond = 1;
  double level = 0.95;
  MBOOL exact = 1;
  INT4 alternative = 0;
  double p0 = 0.5;
};

}  // namespace

// The checks of one sample typed as counts (also PTWO's); 0 after the error line.
INT4 mCheckCounts(INT4 trials, INT4 successes) {
  if (trials < 1) {
    mStreamWriteError("The number of trials must be > 0.");
    return 0;
  }
  if (successes > trials) {
    mStreamWriteError("The number of successes must be <= the number of trials.");
    return 0;
  }
  return 1;
}

namespace {

INT4 mOnePropRead(OnePropOptions& o, const CDLQVXCommand& command) {
  // The definition requires arguments; a parse without them runs nothing.
  if (command.vecInputs.empty()) return 0;
  if (mFirstArgumentIsColumn(command)) {
    o.columnsForm = 1;
    mCDLGetColumns(command.vecInputs, 0, o.columns);
    for (const WorkVariable* c : o.columns) {
      if (!mCDLSameFormatKind(c, o.columns.front())) {
        mStreamWriteError("Columns must all contain the same type of data.");
        return 0;
      }
    }
    if (!mEachColumnHasData(o.columns)) return 0;
  } else {
    o.countsForm = 1;
    // One number of trials serves every sample: 50, 12, 18 means 12 of 50 and 18 of 50.
    o.trials = mCDLGetArgInt(command.vecInputs, 0);
    mCDLGetIntVector(command.vecInputs, 1, o.successes);
    for (INT4 x : o.successes)
      if (mCheckCounts(o.trials, x) != 1) return 0;
  }
  for (const auto& child : command.lstChildren) {
    const CDLQVXCommand& node = *child;
    if (mReadSharedSubcommand(node, o.level, o.alternative, o.p0)) continue;
    if (mIsSubcommand(node, "USEZ"))
      o.exact = 0;
    else if (mIsSubcommand(node, "REVERSE"))
      o.successIsSecond = 0;
    else
      mUnknownSubcommand(__LINE__);
  }
  return 1;
}

// The Clopper-Pearson limits through F quantiles.
void ExactInterval(INT4 x, INT4 n, double level, double& lower, double& upper) {
  // For the lower limit the F value has the area (1 + level) / 2 to its right, and v1 * F / (v1 *
  // F + v2) turns it into a proportion. With x = 0, v1 would be 0, so the limit stays 0. One
  // success in one trial at level 0.95 gives v1 = v2 = 2, F about 0.0256 and a lower limit of
  // 0.025.
  lower = 0.0;
  if (x >= 1) {
    const INT4 v1 = 2 * x, v2 = 2 * (n - x) + 2;
    const double F = mFDistCritValue((1.0 + level) / 2.0, v1, v2);
    lower = v1 * F / (v1 * F + v2);
  }
  // The upper limit mirrors this with the area (1 - level) / 2; with x = n, v2 would be 0 degrees
  // of freedom, so the limit stays 1.
  upper = 1.0;
  if (x < n) {
    const INT4 v1 = 2 * x + 2, v2 = 2 * (n - x);
    const double F = mFDistCritValue((1.0 - level) / 2.0, v1, v2);
    upper = v1 * F / (v1 * F + v2);
  }
}

INT4 mOnePropRun(OnePropOptions& o) {
  std::vector<INT4> trials, successes;
  std::string successText;
  if (o.columnsForm) {
    SuccessCount count;
    // Counting comes ahead of mBeginPrintout, so a failure returns before this function prints its
    // table.
    if (mCountSuccesses(o.columns, o.successIsSecond, count) != 1) return 0;
    o.trialsPerColumn = count.trials;
    o.successes = count.successes;
    trials = count.trials;
    successText = count.successText;
  } else {
    // Repeats the single number, so that the loop below can index trials by sample in both forms.
    trials.assign(o.successes.size(), o.trials);
  }
  successes = o.successes;

  mBeginPrintout();
  mStreamPutText("Test of p = ");
  mStreamPutRealSig(o.p0, 0, 6);
  mStreamPutText(" vs p ");
  mStreamPutText(mAlternativeWord(o.alternative));
  mStreamPutRealSig(o.p0, 0, 6);
  mStreamEndLine();
  mStreamEndLine();
  if (o.columnsForm) {
    mPutLine(("Success = " + successText).c_str());
    mStreamEndLine();
  }
  if (o.exact) {
    // Puts the word over the end of the P-Value heading; the two skips differ by 6, as the first
    // column is 18 wide for names and 12 for sample numbers.
    mStreamSkip(o.columnsForm ? 62 : 56);
    mPutLine("Exact");
  }
  mStreamPutText(o.columnsForm ? "Variable          " : "Sample      ");
  mStreamPutText("X      N  Sample p");
  mStreamSkip(8);
  mStreamPutReal(o.level * 100.0, 4, 1);
  mStreamPutText(" % CI");
  mStreamSkip(6);
  if (!o.exact) mStreamPutText(" Z-Value ");
  mPutLine(" P-Value");

  bool smallSample = false;
  // The alternative is not passed on, so the interval is the same for all three alternatives.
  const double z = o.exact ? 0.0 : mNormalCritValue(1.0 - o.level, 0);
  for (size_t i = 0; i < successes.size(); ++i) {
    const INT4 x = successes[i], n = trials[i];
    const double p = static_cast<double>(x) / n;
    if (o.columnsForm) {
      mStreamPutText(mFit(mColumnLabel(o.columns[i]), 12, false).c_str());
    } else {
      mStreamPutInt(static_cast<INT4>(i) + 1, 0);
      mMoveToColumn(7);
    }
    mStreamSkip(1);
    mStreamPutInt(x, 6);
    mStreamSkip(1);
    mStreamPutInt(n, 6);
    mStreamSkip(2);
    mStreamPutReal(p, 8, 6);
    double lower = 0.0, upper = 1.0;
    if (o.exact) {
      ExactInterval(x, n, o.level, lower, upper);
    } else {
      // The interval uses the standard error at the sample's p, the test below the one at p0. For
      // 40 of 100 against p0 = 0.5 the first is about 0.049 and the second 0.05, so Z = -2.
      const double half = z * std::sqrt(p * (1.0 - p) / n);
      lower = p - half;
      upper = p + half;
    }
    mStreamPutText("  (");
    mStreamPutReal(lower, 8, 6);
    mPutSeparator();
    mStreamPutReal(upper, 8, 6);
    mStreamPutText(")");
    if (o.exact) {
      mStreamSkip(4);
      mStreamPutReal(mBinomialPValue(x, n, o.p0, o.alternative), 5, 3);
    } else {
      const double Z = (p - o.p0) / std::sqrt(o.p0 * (1.0 - o.p0) / n);
      mStreamSkip(1);
      mStreamPutReal(Z, 8, 2);
      mStreamSkip(4);
      mStreamPutReal(mNormalPValue(Z, o.alternative), 5, 3);
      // n * p is the number of successes and n * (1 - p) that of failures. One sample with fewer
      // than 5 of either sets the flag, and the note is printed once under the table.
      if (n * p < 5.0 || n * (1.0 - p) < 5.0) smallSample = true;
    }
    mStreamEndLine();
  }
  mStreamEndLine();
  if (smallSample) {
    mPutLine("* NOTE * The normal approximation may be inaccurate for small samples.");
    mStreamEndLine();
  }
  return 1;
}

}  // namespace

INT4 mOnePropCommand(CDLQVXCommand& command) {
  return mRunObjectCommand<OnePropOptions>(command, mOnePropRead, mOnePropRun);
}
