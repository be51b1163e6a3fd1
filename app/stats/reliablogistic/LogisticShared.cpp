// Small routines shared by the logistic regressions and the reliability commands.
#include "stats/reliablogistic/LogisticShared.h"

#include <string>

#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"

namespace {


}  // namespace

bool NOBSCHK(const double& total) {
  // The total arrives as a double, so it can exceed the INT4 range without wrapping before this
  // test. A NaN fails the comparison and is refused too.
  if (total <= 2147483647.0) return true;
  const std::string text = "Total number of observations must be < = 2147483647.";
  mPutError(text);
  return false;
}

void CASESLINE(const INT4& used, const INT4& rows, const INT4& frequencyFlag, INT4& difference) {
  // Set before the early return, so the caller gets 0 when every row was used.
  difference = rows - used;
  if (difference == 0) return;
  OUTINT(used, 5);
  mPutText(" cases were used");
  OUTLINE();
  OUTINT(difference, 5);
  mPutText(" cases contained missing values");
  if (frequencyFlag > 0) {
    OUTLINE();
    mPutText("      or was a case with zero frequency.");
  }
  // The first call ends the pending text line, the second writes the empty one.
  OUTLINE();
  OUTLINE();
}

void STORELOGL(const INT4& k, const double& value) {
  if (k > 0) mSetConstValue(k, value);
}
