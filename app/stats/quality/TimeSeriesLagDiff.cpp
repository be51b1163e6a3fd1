// LAG and DIFF: lagged and differenced copies of a column within the subset's run
// of consecutive rows; rows outside the run are copied unchanged (see
// TimeSeries.h).
#include <vector>

#include "compute/ColumnStorage.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/quality/TimeSeries.h"
#include "stats/quality/TimeSeriesSupport.h"

using namespace tseries;

namespace {

// Fills output columns with lagged values or differences of one source column. Both commands
// settle the arguments, find the run with ConsecutiveRows, require enough rows, then copy the
// source before preparing an output, so an output may be the source column itself. Errors stay in
// the shared error state, hence the Failed() tests between steps.
constexpr INT4 kMostLagArguments = 160;

bool Fail(INT4 message) { return !Report(message, sev::kSevere); }

// The rows of the source within the subset: its non-missing and missing values.
INT4 RowsInRange(INT4 column) {
  INT4 valid = 0, missing = 0;
  mFGetColStorage(kColumn, column, valid, missing);
  return valid + missing;
}

// The lag or difference K from argument 1 (K >= 1), false after a message.
bool ReadLag(INT4& K, WorkArea& WORK) {
  K = ARGINT(1, WORK);
  if (Failed()) return false;
  return K >= 1 || Fail(msg::kIllegalArgument);
}

}  // namespace

void LAGCMD(WorkArea& WORK) {
  const INT4 args = mArgCount();
  if (args < 2 || args > kMostLagArguments) return REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  INT4 K = 1, source = 0, firstOutput = 0;
  // A leading value is the lag and allows one output. Without it the lags count up over the
  // outputs: LAG C1 C2 C3 puts lag 1 in C2 and lag 2 in C3.
  if (mArgIsValue(1)) {
    if (args != 3) return REPERR(msg::kArgumentsConflict, sev::kSevere);
    if (mArgKind(2) != kColumn || mArgKind(3) != kColumn) return REPERR(msg::kColumnExpected, sev::kSevere);
    if (!ReadLag(K, WORK)) return;
    source = mArgRef(2);
    firstOutput = 3;
  } else {
    for (INT4 i = 1; i <= args; ++i)
      if (mArgKind(i) != kColumn) return REPERR(msg::kColumnExpected, sev::kSevere);
    source = mArgRef(1);
    firstOutput = 2;
  }
  const INT4 q = args - firstOutput + 1;
  if (Failed()) return;
  INT4 first = 0, last = 0;
  if (!ConsecutiveRows(source, first, last)) return;
  // The largest lag, K + q - 1, must leave at least one row with a lagged value: K = 1 and q = 3
  // need 4 rows.
  if (K + q > RowsInRange(source)) return REPERR(msg::kNotEnoughData, sev::kSevere);
  const INT4 rows = Rows(source);
  WRKCHK(q * rows, WORK);
  if (Failed()) return;
  const std::vector<double> x = ColumnCopy(source, WORK);
  for (INT4 j = 0; j < q; ++j) {
    const INT4 output = mArgRef(firstOutput + j);
    if (!PrepareColumn(rows, output, WORK)) return;
    double* y = ColumnValues(output, WORK);
    const INT4 L = K + j;
    for (INT4 i = 1; i <= rows; ++i) {
      // With first = 3 and L = 2, rows 3 and 4 become missing and row 5 takes row 3, so no value
      // from before the run enters it.
      if (i < first || i > last)
        y[i - 1] = x[i - 1];
      else
        y[i - 1] = i < first + L ? kMissingValue : x[i - L - 1];
    }
  }
}

void DIFFCMD(WorkArea& WORK) {
  const INT4 args = mArgCount();
  // What stays here is two arguments, or three whose first is not a column.
  if ((args == 3 && mArgKind(1) == kColumn) || args >= 4) return WDIFFCMD(WORK);
  if (args < 2) return REPERR(msg::kTooFewArguments, sev::kSevere);
  if (mArgKind(args - 1) != kColumn || mArgKind(args) != kColumn) return REPERR(msg::kColumnExpected, sev::kSevere);
  INT4 K = 1;
  if (mArgIsValue(1) && !ReadLag(K, WORK)) return;
  if (Failed()) return;
  const INT4 source = mArgRef(args - 1), output = mArgRef(args);
  INT4 first = 0, last = 0;
  if (!ConsecutiveRows(source, first, last)) return;
  const INT4 rows = Rows(source);
  WRKCHK(rows, WORK);
  if (Failed()) return;
  if (RowsInRange(source) <= K) return REPERR(msg::kNotEnoughData, sev::kSevere);
  const std::vector<double> x = ColumnCopy(source, WORK);
  if (!PrepareColumn(rows, output, WORK)) return;
  double* y = ColumnValues(output, WORK);
  for (INT4 i = 1; i <= rows; ++i) {
    // The row test comes before x[i - K - 1], whose index could otherwise fall below 0. Missing
    // values need their own test because subtraction would treat their code as a number.
    if (i < first || i > last)
      y[i - 1] = x[i - 1];
    else if (i >= first + K && !mIsMissingValue(x[i - 1]) && !mIsMissingValue(x[i - K - 1]))
      y[i - 1] = x[i - 1] - x[i - K - 1];
    else
      y[i - 1] = kMissingValue;
  }
}
