// The responses-only model line and the BY levels (see ModelLineSeam.h).
#include "stats/regress/ModelLineSeam.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/StrictGrammar.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {


}  // namespace

// Parses the rest of the command into the argument list, then checks the arguments one by one and
// stops at the first that fails. `responses` is cleared only once parsing has succeeded and found
// an argument, so an earlier failure leaves the caller's list as it was, while a later one leaves
// the columns accepted so far.
bool MODELRD(std::vector<INT4>& responses, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  mSetArgCount(0);
  pc.ReadMode = 0;
  STRICTLINE(WORK, WORK);
  if (Failed()) return false;
  if (mArgCount() < 1) {
    REPERR(msg::kTooFewArguments, sev::kSevere);
    return false;
  }
  responses.clear();
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    if (mArgKind(i) != VT_COL) {
      REPERR(msg::kColumnExpected, sev::kSevere);
      return false;
    }
    const INT4 c = mArgRef(i);
    if (mFGetRCTextWidth(VT_COL, c, 0) > 0) return mPutError("Variable(s) cannot be a text column."), false;
    if (std::find(responses.begin(), responses.end(), c) != responses.end())
      return mPutError("Repeated column."), false;
    responses.push_back(c);
  }
  return true;
}

std::vector<double> BYLEVELS(const std::vector<double>& column, const std::vector<INT4>& rows) {
  std::vector<double> v;
  double big = 0.0;
  for (INT4 r : rows) v.push_back(column[r - 1]), big = std::max(big, std::fabs(column[r - 1]));
  std::sort(v.begin(), v.end());
  std::vector<double> out;
  // Sorted input lets each value be tested against the last kept level alone, which is the
  // smallest of its group, so a chain of close values cannot drift into one level. The `big` term
  // matters near zero: with level 0 and `big` 1000 the tolerance is 1e-11, so 5e-12 joins level 0.
  for (double x : v)
    if (out.empty() || std::fabs(x - out.back()) > 1e-12 * std::fabs(out.back()) + 1e-14 * big) out.push_back(x);
  return out;
}
