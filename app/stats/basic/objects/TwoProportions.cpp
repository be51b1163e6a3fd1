// PTWO: the normal-approximation interval and Z test of the difference p1 - p2 of
// two proportions, from two columns, from a response column with a subscripts
// column (STACKED), or from typed counts (trials 1, successes 1, trials 2,
// successes 2); the columns forms count the rows of the current row subset. With
// POOLED and a hypothesised difference of 0 the test takes its standard error from
// the pooled proportion; the interval never does.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/OutputBridge.h"
#include "qvxbase.h"
#include "stats/basic/BasicStatHandlers.h"
#include "stats/basic/distrib/ProbabilityUtilities.h"
#include "stats/basic/objects/ObjectCommands.h"
#include "stats/basic/objects/RowGroupsLink.h"
#include "stats/basic/objects/SuccessCounting.h"
#include "worksheet/RowMask.h"
#include "worksheet/SystemConstants.h"
#include "worksheet/WorkVariable.h"

using namespace objcmd;

namespace {

constexpr INT4 kLabelWidth = 12;

struct TwoPropOptions {
  CDLVariableList columns;
  MBOOL columnsForm = 0;
  MBOOL stacked = 0;
  MBOOL countsForm = 0;
  // Typed counts are put here by mProp2Read; for the column forms Count fills them at the start of
  // the run.
  INT4 trials[2] = {0, 0};
  INT4 successes[2] = {0, 0};
  MBOOL successIsSecond = 1;
  double level = 0.95;
  INT4 alternative = 0;
  double testDifference = 0.0;
  MBOOL pooled = 0;
};

// The samples as the run prints them.
struct Samples {
  // successText stays empty for typed counts, and the "Success = " line is then not printed.
  std::string heading;
  std::string labels[2];
  std::string successText;
};

INT4 mProp2Read(TwoPropOptions& o, const CDLQVXCommand& command) {
  if (command.vecInputs.size() < 2) return 0;  // the definition requires two or more
  for (const auto& child : command.lstChildren) {
    const CDLQVXCommand& node = *child;
    if (mReadSharedSubcommand(node, o.level, o.alternative, o.testDifference)) continue;
    if (mIsSubcommand(node, "STACKED"))
      o.stacked = 1;
    else if (mIsSubcommand(node, "POOLED"))
      o.pooled = 1;
    else if (mIsSubcommand(node, "REVERSE"))
      o.successIsSecond = 0;
    else
      mUnknownSubcommand(__LINE__);
  }
  // The kind of the first argument alone decides between the column forms and typed counts.
  if (mFirstArgumentIsColumn(command)) {
    o.columnsForm = 1;
    mCDLGetColumns(command.vecInputs, 0, o.columns);
    if (o.columns.size() != 2) return 0;
    if (!mEachColumnHasData(o.columns)) return 0;
    // Separate samples share one success value, so their columns must be of one kind. In the
    // stacked form a response and its subscripts may differ in kind.
    if (!o.stacked && !mCDLSameFormatKind(o.columns[0], o.columns[1])) {
      mStreamWriteError("Columns must contain the same type of data.");
      return 0;
    }
    // Each response is paired with the subscript in the same row, so the lengths must agree.
    if (o.stacked && mRowCount(o.columns[0]) != mRowCount(o.columns[1])) {
      REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
      return 0;
    }
    return 1;
  }
  o.countsForm = 1;
  // STACKED has no meaning for typed counts and is dropped.
  o.stacked = 0;
  for (INT4 s = 0; s < 2; ++s) {
    // Sample 0 takes arguments 0 and 1, sample 1 takes arguments 2 and 3, trials first. The check
    // refuses trials below 1, which keeps the divisors in mProp2Run from being zero.
    o.trials[s] = mCDLGetArgInt(command.vecInputs, 2 * s);
    o.successes[s] = mCDLGetArgInt(command.vecInputs, 2 * s + 1);
    if (mCheckCounts(o.trials[s], o.successes[s]) != 1) return 0;
  }
  return 1;
}


// Counts of the stacked form: the response's success value by the two subscripts.
INT4 CountStacked(TwoPropOptions& o, Samples& samples) {
  std::vector<INT4> rows;
  mCDLCheckSameLength(o.columns, rows);
  std::erase_if(rows, [](INT4 row) { return !mRowMaskTest(row); });
  if (rows.size() < 2) {
    REPERR(msg::kNotEnoughData, sev::kNote);
    return 0;
  }
  // The groups are pairs of response and subscript, with the subscript running fastest: group = 2
  // * response + subscript. Response 1 with subscript 0 is therefore group 2. The order of
  // o.columns, response first, fixes this numbering.
  std::unique_ptr<RowGroups> groups = mGroupRows(o.columns, rows);
  if (!groups) return 0;
  if (groups->valueCount(1) != 2) {
    mStreamWriteError("There must be exactly two distinct subscripts.");
    return 0;
  }
  const INT4 responses = groups->valueCount(0);
  if (responses > 2) {
    mStreamWriteError("Column contains more than two distinct values.");
    return 0;
  }
  // A single response value is itself the success, whatever REVERSE says.
  const INT4 success = responses == 2 && o.successIsSecond ? 1 : 0;
  for (INT4 s = 0; s < 2; ++s) {
    if (responses == 2) {
      // The trials of sample s are both responses' groups, s and 2 + s. With 30, 20, 10 and 40
      // rows in groups 0 to 3, sample 0 has 30 + 10 = 40 trials and, with the second value as
      // success, 10 successes.
      o.trials[s] = groups->groupRowCount(s) + groups->groupRowCount(2 + s);
      o.successes[s] = groups->groupRowCount(2 * success + s);
    } else {
      o.trials[s] = o.successes[s] = groups->groupRowCount(s);
    }
    samples.labels[s] = mFit(mTrim(groups->valueText(1, s, kLabelWidth, FMT_LEFT)), kLabelWidth, false);
  }
  // Any group with the success response would give the text; this takes the one of the first
  // subscript.
  samples.successText = mTrim(groups->valueText(0, 2 * success, kLabelWidth * 4, FMT_LEFT));
  samples.heading = mFit(mColumnLabel(o.columns[1]), kLabelWidth, false);
  return 1;
}

// Brings the three input forms to the same trials, successes and labels, so that the rest of the
// run differs between them only in layout.
INT4 Count(TwoPropOptions& o, Samples& samples) {
  if (o.countsForm) {
    samples.heading = "Sample";
    samples.labels[0].assign(1, '1');
    samples.labels[1].assign(1, '2');
    return 1;
  }
  if (o.stacked) return CountStacked(o, samples);
  SuccessCount count;
  if (mCountSuccesses(o.columns, o.successIsSecond, count) != 1) return 0;
  for (INT4 s = 0; s < 2; ++s) {
    o.trials[s] = count.trials[s];
    o.successes[s] = count.successes[s];
    samples.labels[s] = mFit(mColumnLabel(o.columns[s]), kLabelWidth, false);
  }
  samples.heading = "Variable";
  samples.successText = count.successText;
  return 1;
}

// The columns the number x with 2 decimals takes in a field as wide as it needs.
INT4 FieldWidth(double x) {
  // A missing value takes one column. Otherwise snprintf returns the length of the full text: 4
  // for 1.96, 6 for -12.35.
  if (mIsMissingValue(x)) return 1;
  char text[64];
  return static_cast<INT4>(std::snprintf(text, sizeof text, "%.2f", x));
}

INT4 mProp2Run(TwoPropOptions& o) {
  Samples samples;
  // Must come first: in the column forms the trials and successes are still 0 until it has run.
  if (Count(o, samples) != 1) return 0;
  const double n1 = o.trials[0], n2 = o.trials[1];
  const double p1 = o.successes[0] / n1, p2 = o.successes[1] / n2, d = p1 - p2;
  const double unpooled = std::sqrt(p1 * (1.0 - p1) / n1 + p2 * (1.0 - p2) / n2);
  // The 0 is passed in place of o.alternative, so the interval does not change with the
  // alternative chosen for the test.
  const double z = mNormalCritValue(1.0 - o.level, 0);
  const double lower = d - z * unpooled, upper = d + z * unpooled;
  double se = unpooled;
  // One common proportion is a sensible estimate only if the hypothesis says that p1 and p2 are
  // equal, which is a difference of 0.
  const bool usePooled = o.pooled && o.testDifference == 0.0;
  if (usePooled) {
    // With 10 of 50 and 20 of 50, p = 30 / 100 = 0.3 and the error is about 0.0917, against 0.0894
    // unpooled; Z is then about -2.18 instead of -2.24.
    const double p = (o.successes[0] + o.successes[1]) / (n1 + n2);
    se = std::sqrt(p * (1.0 - p) * (1.0 / n1 + 1.0 / n2));
  }
  // The error is 0 when, for example, every trial in both samples is a success. Z is then missing
  // instead of a division by zero.
  const double Z = se > 0.0 ? (d - o.testDifference) / se : kMissingValue;
  const double P = mNormalPValue(Z, o.alternative);

  mBeginPrintout();
  if (!o.countsForm) {
    mPutLine(("Success = " + samples.successText).c_str());
    mStreamEndLine();
  }
  mStreamPutText(samples.heading.c_str());
  // The heading starts 6 columns to the right of where the rows below move to, which puts X over
  // the last digit of the successes. Typed counts have labels of one character and use a narrower
  // table.
  mMoveToColumn(o.countsForm ? 13 : 19);
  mPutLine("X      N  Sample p");
  for (INT4 s = 0; s < 2; ++s) {
    mStreamPutText(samples.labels[s].c_str());
    mMoveToColumn(o.countsForm ? 7 : 13);
    mStreamSkip(1);
    mStreamPutInt(o.successes[s], 6);
    mStreamSkip(1);
    mStreamPutInt(o.trials[s], 6);
    mStreamSkip(2);
    mStreamPutReal(s == 0 ? p1 : p2, 8, 6);
    mStreamEndLine();
  }
  mStreamEndLine();
  const std::string D = "p(" + mTrim(samples.labels[0]) + ") - p(" + mTrim(samples.labels[1]) + ")";
  mStreamPutText(("Estimate for " + D + ":  ").c_str());
  mStreamPutRealSig(d, 0, 6);
  mStreamEndLine();
  mStreamPutRealSig(o.level * 100.0, 0, 6);
  mStreamPutText(("% CI for " + D + ":  (").c_str());
  mStreamPutRealSig(lower, 0, 6);
  mPutSeparator();
  mStreamPutRealSig(upper, 0, 6);
  mPutLine(")");
  mStreamPutText(("Test for " + D + " = ").c_str());
  mStreamPutRealSig(o.testDifference, 0, 6);
  mStreamPutText(" (vs ");
  mStreamPutText(mAlternativeWord(o.alternative));
  mStreamPutRealSig(o.testDifference, 0, 6);
  mStreamPutText("):");
  // The 23 is the 6 characters of "  Z = ", the 12 of "  P-Value = " and the 5 of the P-value. Z
  // and P go to a new line together if they do not fit.
  if (mStreamFits(FieldWidth(Z) + 23) != 1) mStreamEndLine();
  mStreamPutText("  Z = ");
  mPutReal(Z, 0, 2);
  mStreamPutText("  P-Value = ");
  mStreamPutReal(P, 5, 3);
  mStreamEndLine();
  mStreamEndLine();
  // The products are the successes and failures of each sample; fewer than 5 of any of them, such
  // as 4 successes in 50 trials, brings the note.
  if (n1 * p1 < 5.0 || n1 * (1.0 - p1) < 5.0 || n2 * p2 < 5.0 || n2 * (1.0 - p2) < 5.0) {
    mPutLine("* NOTE * The normal approximation may be inaccurate for small samples.");
    mStreamEndLine();
  }
  // POOLED was given but the test used the unpooled error, so the output says why.
  if (o.pooled && !usePooled) {
    mPutLine("* NOTE * The pooled estimate of p cannot be used in the denominator");
    mPutLine("       * of the test when the hypothesized difference is not 0.");
    mStreamEndLine();
  }
  return 1;
}

}  // namespace

INT4 mProp2Command(CDLQVXCommand& command) {
  return mRunObjectCommand<TwoPropOptions>(command, mProp2Read, mProp2Run);
}
