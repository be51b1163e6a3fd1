// The column statistics of the first command table (SUM to N): one statistic of
// one column over the selected rows, printed and optionally stored.
#include <cmath>
#include <string_view>

#include "compute/ArrayTextRoutines.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/NumericUtils.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"

using namespace colcmd;

namespace {


// The statistics as the command table numbers them within kind 2.
enum Statistic : INT4 {
  kSum = 1, kMean = 2, kStdev = 3, kMaximum = 4, kMinimum = 5, kCount = 6, kRange = 7,
  kMissingCount = 8, kSumOfSquares = 9, kNonmissingCount = 10,
};

// Indexed by the statistic's number minus 1, so the order must follow the enum: kRange = 7 picks
// kLabels[6], "Range of ".
constexpr std::string_view kLabels[] = {
    "Sum of ",
    "Mean of ",
    "Standard deviation of ",
    "Maximum of ",
    "Minimum of ",
    "Total number of observations in ",
    "Range of ",
    "Number of missing in ",
    "Sum of squares (uncorrected) of ",
    "Number of nonmissing in ",
};

bool IsCount(INT4 s) { return s == kCount || s == kMissingCount || s == kNonmissingCount; }
// The sum is among these because it is rebuilt as valid * mean instead of being added up
// separately.
bool UsesMeanAndSd(INT4 s) { return s == kSum || s == kMean || s == kStdev || s == kSumOfSquares; }

// The statistic, or false after recording why there is none.
bool Compute(INT4 s, INT4 column, INT4 valid, INT4 missing, double& value, WorkArea& WORK) {
  // The three counts are answered before the tests below, so an empty or wholly missing column
  // still gives a count instead of an error.
  const INT4 total = valid + missing;
  switch (s) {
    case kCount: value = total; return true;
    case kMissingCount: value = missing; return true;
    case kNonmissingCount: value = valid; return true;
    default: break;
  }
  if (valid == 0) {
    Fail(missing > 0 ? msg::kAllMissing : msg::kNoDataInColumn);
    return false;
  }
  // One value has no spread to measure, so these two are refused; the other statistics go on to
  // the shortcut below.
  if (valid == 1 && (s == kStdev || s == kRange)) {
    Fail(msg::kNotEnoughData);
    return false;
  }
  double low = 0.0, high = 0.0;
  // With a single valid value, low is that value, and it serves as the sum, mean, maximum and
  // minimum without a call to MEANSD.
  if (valid == 1 || s == kMaximum || s == kMinimum || s == kRange) CMINMS(column, low, high, WORK);
  if (valid == 1) {
    value = s == kSumOfSquares ? low * low : low;
    return true;
  }
  double mean = 0.0, sd = 0.0;
  if (UsesMeanAndSd(s)) MEANSD(column, 1, mean, sd, WORK);
  switch (s) {
    case kSum: value = valid * mean; break;
    case kMean: value = mean; break;
    case kStdev: value = sd; break;
    case kMaximum: value = high; break;
    case kMinimum: value = low; break;
    case kRange: value = high - low; break;
    // The sum of squares is rebuilt as (n - 1) * sd^2 + n * mean^2. For 1, 2, 3 the mean is 2 and
    // sd is 1, so (1 + 4) * 2 + 4 = 14 = 1 + 4 + 9.
    default: value = (sd * sd + mean * mean) * (valid - 1) + mean * mean; break;
  }
  // CMINMS and MEANSD return no status here, so an error recorded on the way is picked up at this
  // point and the value is not used.
  return !Failed();
}

}  // namespace

void COLSTATCMD(WorkArea& WORK) {
  const INT4 s = mParsedCommand().Table1Function;
  const INT4 n = mArgCount();
  if (n > 2) return Fail(msg::kIllegalArgumentCount);
  ARGCOL(1);
  if (Failed()) return;
  // The kind of the destination is checked before anything is computed, so a wrong second argument
  // ends the command with nothing printed or stored. Kind 0 stands for no destination.
  const INT4 storeKind = n == 2 ? mArgKind(2) : 0;
  if (n == 2 && storeKind != kConstant && storeKind != kColumn) return Fail(msg::kInvalidStorage);

  const INT4 column = mArgRef(1);
  const INT4 kind = kColumn;
  INT4 valid = 0, missing = 0;
  mFGetColStorage(kind, column, valid, missing);
  double value = 0.0;
  if (!Compute(s, column, valid, missing, value, WORK)) return;

  // valid and missing were read before this store, so the lines printed below still describe the
  // input even when the result goes back into the same column.
  if (n == 2)
    StoreValue(storeKind, mArgRef(2), value, WORK);
  else
    SHOWSESS();
  PUTTITLE();
  mPutText("   ");
  mPutText(kLabels[s - 1]);
  PutColumnName(column, WORK);
  mPutText(" = ");
  if (IsCount(s))
    OUTINT(static_cast<INT4>(std::round(value)), 0);
  else
    PutFiveDigits(value);
  OUTLINE();
  // The breakdown is added just for the total count, and just when some values are missing;
  // otherwise total and nonmissing would be the same number.
  if (s == kCount && missing > 0) {
    mPutText("    Number of nonmissing =");
    OUTINT(valid, 5);
    mPutText("     Number of missing =");
    OUTINT(missing, 4);
    OUTLINE();
  }
}
