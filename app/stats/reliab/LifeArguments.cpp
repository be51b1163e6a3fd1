// The argument readers shared by the life-data commands (see LifeArguments.h).
#include "stats/reliab/LifeArguments.h"

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandArguments.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "kernels/NormalQuantile.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "worksheet/VariableRef.h"

// The numbered message a handler recorded (0 when it printed its own error line),
// which SUBCERR reports with the subcommand.
INT4 HeldMessage() {
  const ErrorState& e = mErrorState();
  for (INT4 k = 0; k < kErrorSlots; ++k)
    if (e.ERNUM[k] != 0) return e.ERNUM[k];
  return 0;
}

std::vector<INT4> ArgVariables() {
  std::vector<INT4> v;
  for (INT4 i = 1; i <= mArgCount(); ++i) v.push_back(mArgRef(i));
  return v;
}

// ARGSTORE: the variables of the line when none is named twice (message 23).
void ARGSTORE(std::vector<INT4>& list) {
  std::vector<INT4> v = ArgVariables();
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t j = i + 1; j < v.size(); ++j)
      if (v[i] == v[j]) {
        REPERR(msg::kColumnRepeated, sev::kSevere);
        return;
      }
  list = v;
}

// ARGVALS: one column's values or the numbers of the line.
bool ARGVALS(std::vector<double>& values, WorkArea& WORK) {
  values.clear();
  if (mArgKind(1) == VT_COL) {
    if (mArgCount() > 1) {
      mPutError("Enter one column or constants.");
      return false;
    }
    const INT4 n = mFGetRCRowCt(VT_COL, mArgRef(1), 0);
    const double* p = WORK.Words(mFGetRCAddress(VT_COL, mArgRef(1), 0) + 1);
    values.assign(p, p + n);
    return true;
  }
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    if (mArgKind(i) == VT_COL || mArgKind(i) == VT_MAT) {
      mPutError("Enter one column or constants.");
      return false;
    }
    values.push_back(ARGREAL(i, WORK));
  }
  return mErrorCount() == 0;
}

// ARGCONF: the level in percent or as a fraction, and its two-sided quantile.
void ARGCONF(LifeTestOptions& s, WorkArea& WORK) { mLifeConfidence(s.confLevel, s.confZ, WORK); }

void mLifeConfidence(double& level, double& z, WorkArea& WORK) {
  const double v = ARGREAL(1, WORK);
  if (!(v > 0.0 && v < 100.0)) {
    mPutError("Specify constants in the interval (0,100).");
    return;
  }
  const double fraction = v > 1.0 ? v / 100.0 : v;
  level = v > 1.0 ? v : 100.0 * v;
  INVNORMAL((1.0 + fraction) / 2.0, z);
}

bool mLifePercents(std::vector<double>& out, WorkArea& WORK) {
  std::vector<double> v;
  if (!ARGVALS(v, WORK)) return false;
  for (double& x : v) {
    if (!(x > 0.0 && x < 100.0)) {
      mPutError("Specify constants in the interval (0,100).");
      return false;
    }
    x /= 100.0;
  }
  out = v;
  return true;
}

void ARGPTIL(LifeTestOptions& s, WorkArea& WORK) {
  if (mLifePercents(s.percentiles, WORK)) s.percentilesGiven = 1;
}

void ARGCVAL(LifeTestOptions& s, WorkArea& WORK) {
  s.censValueGiven = 1;
  s.censText.clear();
  if (ISTXARG(1, WORK) == 1) {
    s.censValueIsText = 1;
    const INT4 r = TXARGREF(1, WORK);
    const INT4 length = TXARGL80(r, WORK);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), ' ');
    INT4 got = 0;
    KTXGET(r, length, FSTRING{text.data(), length}, got, WORK);
    s.censText = text;
  } else {
    s.censValueIsText = 0;
    s.censValue = ARGREAL(1, WORK);
  }
}

SubcommandVerdict mLifeLineTaken() {
  if (mErrorCount() == 0) return SubcommandVerdict::kAccepted;
  INT4 errorFlag = 0, endFlag = 0;
  SUBCERR(HeldMessage(), errorFlag, endFlag);
  return SubcommandVerdict::kRetype;
}

SubcommandVerdict mLifeKeywordTaken(bool kept, INT4 endFlag) {
  if (mErrorCount() > 0) return mLifeLineTaken();
  if (!kept) return SubcommandVerdict::kStop;
  // After a group LastChar is the group's last line: the handler's ending says.
  return endFlag != 0 ? SubcommandVerdict::kLast : SubcommandVerdict::kGoOn;
}

bool mLifeGroupRead(SubcommandEnd end, INT4& endFlag) {
  endFlag = mEnclosingListGoesOn(end) ? 0 : 1;
  return end == SubcommandEnd::kDone;
}
