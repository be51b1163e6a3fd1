// INVERSE A B: the inverse of a square matrix, or the reciprocal of a single value.
#include <cstdint>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "compute/VariableAccess.h"
#include "datacmd/DataCommands.h"
#include "compute/LinearSolve.h"
#include "datacmd/MatrixOperands.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {
constexpr INT4 kIllConditioned = 44;
constexpr INT4 kDigitsAsked = 6;

void Fail(INT4 number) { REPERR(number, sev::kSevere); }
bool IsSingleValue(const MatOperand& a) {
  return a.kind == 1 || a.kind == VT_CONST || a.kind == VT_COL || (a.kind == VT_MAT && a.rows == 1 && a.cols == 1);
}

// The reciprocal of a number, a stored constant, a one-row column or a 1 by 1
// matrix, into a stored constant, a one-row column or a 1 by 1 matrix.
void InvertSingleValue(const MatOperand& a, WorkArea& WORK) {
  if (a.kind == VT_COL && a.rows < 1) return Fail(msg::kNoDataInColumn);
  if (a.kind == VT_COL && a.rows > 1) return Fail(msg::kIllegalArgument);
  // A constant that was never given a value has no reciprocal.
  if (a.kind == VT_CONST && a.value == GETUNSET()) return Fail(msg::kUndefinedConstant);
  if (!mMatDestinationFits(2, 1, 1)) {
    REPERR(msg::kIllegalArgument, sev::kNote);
    return;
  }
  const double x = a.At(WORK, 1, 1);
  if (x == 0.0) return Fail(msg::kNoInverse);
  MatResult b;
  if (!mMatPrepareResult(2, 1, 1, false, b, WORK)) return;
  mMatPut(b, 1, 1, mIsMissingValue(x) ? kMissingValue : 1.0 / x, WORK);
}

// Takes `words` words of scratch at the top of the work area; 0 after an error.
INT4 Scratch(int64_t words, WorkArea& WORK) {
  if (words > kWorkIndexLimit) {
    Fail(msg::kInsufficientStorage);
    return 0;
  }
  INT4 index = 0;
  const INT4 count = static_cast<INT4>(words);
  WRKGET(count, kWorkDoubles, index, WORK);
  return Failed() ? 0 : index;
}

void InvertMatrix(const MatOperand& a, WorkArea& WORK) {
  if (a.rows < 1) return Fail(msg::kNoDataInMatrix);
  if (a.rows != a.cols) return Fail(msg::kMatrixNotSquare);
  if (mArgKind(2) != VT_MAT) return Fail(msg::kMatrixNotSquare);
  const INT4 n = a.rows;
  const int64_t nn = static_cast<int64_t>(n) * n;
  const bool inPlace = mArgRef(2) == a.number;
  const INT4 mark = WRKTOP(WORK);
  // The copy of A, the inverse X and the solver's work (n x n + 5n words).
  const INT4 copy = Scratch(3 * nn + 5 * static_cast<int64_t>(n), WORK);
  if (copy == 0) return;
  double* A = WORK.Words(copy);
  double* X = A + nn;
  double* work = X + nn;
  bool missing = false;
  for (INT4 k = 1; k <= nn; ++k) {
    A[k - 1] = WORK.Word(a.start + k);
    missing = missing || mIsMissingValue(A[k - 1]);
  }
  MatResult b;
  if (missing) {
    WRKSTP(mark, WORK);
    if (!mMatPrepareResult(2, n, n, inPlace, b, WORK)) return;
    WORK.FillWords(b.start + 1, static_cast<INT4>(nn), kMissingValue);
    return;
  }
  INT4 ierr = 0;
  MATINV(A, n, X, kDigitsAsked, work, ierr);
  if (ierr == msg::kNoInverse || ierr == kIllConditioned) {
    WRKSTP(mark, WORK);
    return Fail(ierr);
  }
  // The result is prepared above the scratch, which the next compaction gives back.
  if (!mMatPrepareResult(2, n, n, inPlace, b, WORK)) return;
  for (INT4 k = 1; k <= nn; ++k) WORK.SetWord(b.start + k, X[k - 1]);
}

}  // namespace

void INVERTCMD(WorkArea& WORK) {
  const INT4 count = mArgCount();
  if (count < 2) return Fail(msg::kTooFewArguments);
  if (count > 2) return Fail(msg::kIllegalArgumentCount);
  const MatOperand a = mMatOperand(1);
  if (IsSingleValue(a)) {
    InvertSingleValue(a, WORK);
  } else {
    InvertMatrix(a, WORK);
  }
}
