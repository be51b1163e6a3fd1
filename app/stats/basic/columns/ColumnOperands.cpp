// The shared pieces of the column commands (see ColumnOperands.h).
#include "stats/basic/columns/ColumnOperands.h"

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandArguments.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "kernels/NumberFields.h"
#include "qvxmessages.h"
#include "worksheet/RowMask.h"

namespace colcmd {

namespace {
// Gives the column commands their common steps: reading an operand by row, preparing and filling a
// result, borrowing work space and printing answers. Rows count from 1, and a column's address
// names the word before its first value. Errors are recorded, not thrown, so callers test Failed()
// or the returned flag before going on.
constexpr INT4 kCurrentWorksheet = 0;
}  // namespace

void Fail(INT4 message) { REPERR(message, sev::kSevere); }

INT4 Rows(INT4 column) { return mFGetRCRowCt(kColumn, column, kCurrentWorksheet); }

// The address is looked up on each call, so a pointer should be fetched after the column is
// allocated, not kept across it.
double* ColumnValues(INT4 column, WorkArea& WORK) {
  return WORK.Words(mFGetRCAddress(kColumn, column, kCurrentWorksheet) + 1);
}

Operand::Operand(INT4 i) : kind_(mArgKind(i)) {
  INT4 inWork = 0;
  ARGLOC(i, location_, inWork);
  inWork_ = inWork != 0;
  rows_ = kind_ == kColumn ? Rows(mArgRef(i)) : 1;
}

double Operand::At(INT4 r, const WorkArea& WORK) const {
  // For data in the work area the location is the word before row 1, so row r is at location + r.
  if (inWork_) return WORK.Word(location_ + r);
  // Locations up to MAXCON are numbers of stored constants; higher ones are single words of the
  // work area. The row plays no part in either.
  if (location_ <= MAXCON) {
    double value = kMissingValue;
    mFGetConstValue(location_, value);
    return value;
  }
  return WORK.Word(location_);
}

// When the mask counts all n rows, the test of each row is skipped.
SelectedRows::SelectedRows(INT4 n) : all_(mRowMaskCount(n) == n) {}
bool SelectedRows::operator()(INT4 r) const { return all_ || mRowMaskTest(r); }

bool IsColumnArgument(INT4 c, INT4 first, INT4 last) {
  for (INT4 i = first; i <= last; ++i)
    if (mArgKind(i) == kColumn && mArgRef(i) == c) return true;
  return false;
}

bool PrepareColumn(INT4 n, INT4 c, bool alsoInput, WorkArea& WORK) {
  const INT4 cleared = 0;
  const INT4 fresh = alsoInput ? 1 : 0;
  COLALC(n, c, cleared, fresh, WORK);
  return !Failed();
}

// A constant can take only a one-row result; other combinations fail. The target is compared with
// the arguments before it, so a column that is also an operand is allocated as fresh.
RowResult::RowResult(INT4 n, INT4 rows, WorkArea& WORK) : kind_(mArgKind(n)), number_(mArgRef(n)) {
  if (kind_ == kColumn)
    ok_ = PrepareColumn(rows, number_, IsColumnArgument(number_, 1, n - 1), WORK);
  else if (kind_ == kConstant && rows == 1)
    ok_ = true;
  else
    Fail(msg::kIllegalArgument);
}

void RowResult::Set(INT4 r, double value, WorkArea& WORK) const {
  if (kind_ == kColumn)
    ColumnValues(number_, WORK)[r - 1] = value;
  else
    mFSetConstValue(number_, value);
}

bool TwoColumns(INT4& input, INT4& output, INT4& rows) {
  ARGCOLS(2, 2);
  if (Failed()) return false;
  input = mArgRef(1);
  output = mArgRef(2);
  rows = Rows(input);
  if (rows == 0) Fail(msg::kNoDataInColumn);
  return rows > 0;
}

// A column target is allocated with one row on each call, so this suits a single value, not
// filling rows in a loop. Other kinds are ignored.
void StoreValue(INT4 kind, INT4 number, double value, WorkArea& WORK) {
  if (kind == kConstant) {
    mFSetConstValue(number, value);
  } else if (kind == kColumn && PrepareColumn(1, number, false, WORK)) {
    ColumnValues(number, WORK)[0] = value;
  }
}

Scratch::Scratch(INT4 n, INT4 type, WorkArea& WORK) : WORK_(WORK), mark_(WRKTOP(WORK)) {
  if (Failed()) return;
  WRKGET(n, type, index_, WORK);
  ok_ = !Failed();
  after_ = WRKTOP(WORK);
}

Scratch::~Scratch() {
  // Releases only while the top is where this object left it. With mark 100 and after 150, a top
  // of 180 means later space is in use, and going back to 100 would drop that too.
  if (ok_ && WRKTOP(WORK_) == after_) WRKSTP(mark_, WORK_);
}

void PutAnswerLine(double value) {
  mPutText("    Answer = ");
  OUTREAL(value, 0, 4);
  OUTLINE();
}

void PutFiveDigits(double value) {
  INT4 before = 0, after = 0;
  // Only the count of decimals is used; the width passed on is 0.
  OUTDIGITS(value, 5, before, after);
  OUTREAL(value, 0, after);
}

void PutColumnName(INT4 column, WorkArea& WORK) {
  const INT4 unused = 0, ownWidth = 0, nameOrIdentifier = 0;
  OUTVNAME(kColumn, column, unused, ownWidth, nameOrIdentifier, WORK);
}

}  // namespace colcmd
