// VTWO: the F test of two columns' variances. It prints the two sample standard
// deviations, F = (s1 / s2)^2 and the two-sided P-value, each as a bare number on a
// line of its own, from the selected rows of the current row subset.
//
// A column whose standard deviation is not defined (one value: message 18) or is 0
// (message 19) gives "*" for F and P instead of a ratio with no degrees of freedom
// or a division by zero. Stacked data are refused with an error line.
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/OutputBridge.h"
#include "stats/basic/BasicStatHandlers.h"
#include "stats/basic/distrib/ProbabilityUtilities.h"
#include "stats/basic/objects/ObjectCommands.h"
#include "worksheet/SystemConstants.h"
#include "worksheet/WorkVariable.h"

using namespace objcmd;

namespace {

struct TwoVarOptions {
  CDLVariableList columns;
  MBOOL stacked = 0;
  INT4 alternative = 0;  // not read from the command: always two-sided
};

INT4 mVar2Read(TwoVarOptions& o, const CDLQVXCommand& command) {
  if (command.vecInputs.size() < 2) return 0;  // the definition requires two or more
  for (const auto& child : command.lstChildren) {
    if (mIsSubcommand(*child, "STACKED"))
      o.stacked = 1;
    else
      mUnknownSubcommand(__LINE__);
  }
  mCDLGetColumns(command.vecInputs, 0, o.columns);
  if (o.columns.size() != 2) return 0;
  if (!mEachColumnHasData(o.columns)) return 0;
  if (mIsTextColumn(o.columns[0]) || (!o.stacked && mIsTextColumn(o.columns[1]))) {
    REPERR(msg::kIllegalTextUse, sev::kSevere);
    return 0;
  }
  if (o.stacked && mRowCount(o.columns[0]) != mRowCount(o.columns[1])) {
    REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
    return 0;
  }
  return 1;
}

INT4 mVar2Run(TwoVarOptions& o) {
  if (o.stacked) {
    mStreamWriteError("Stacked data cannot be used: give the two samples in two columns.");
    return 0;
  }
  double s[2] = {kMissingValue, kMissingValue};
  INT4 df[2] = {0, 0};
  bool defined = true;
  for (int i = 0; i < 2; ++i) {
    double mean = 0.0;
    mMeanStdDevInSubset(o.columns[i], mean, s[i]);
    df[i] = mNonMissingInSubset(o.columns[i]) - 1;
    if (df[i] < 1) {
      s[i] = kMissingValue;
      REPERR(msg::kNotEnoughData, sev::kNote);
      defined = false;
    } else if (mIsMissingValue(s[i]) || s[i] <= 0.0) {
      s[i] = 0.0;
      REPERR(msg::kAllValuesIdentical, sev::kNote);
      defined = false;
    }
  }
  const double F = defined ? (s[0] / s[1]) * (s[0] / s[1]) : kMissingValue;
  const double P = defined ? mFDistPValue(F, df[0], df[1], o.alternative) : kMissingValue;
  mBeginPrintout();
  for (double x : {s[0], s[1], F}) {
    mPutSignificant(x);
    mStreamEndLine();
  }
  mStreamPutReal(P, 5, 3);
  mStreamEndLine();
  return 1;
}

}  // namespace

INT4 mVar2Command(CDLQVXCommand& command) {
  return mRunObjectCommand<TwoVarOptions>(command, mVar2Read, mVar2Run);
}
