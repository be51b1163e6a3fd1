// DEFINE, DIAGONAL and TRANSPOSE: commands that create and reshape matrices.
//
// Every check comes before the result is prepared, so a command that fails
// leaves the worksheet as it was. All messages have severity 4.
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "compute/VariableAccess.h"
#include "datacmd/DataCommands.h"
#include "datacmd/MatrixCommands.h"
#include "datacmd/MatrixOperands.h"
#include "interp/ArgumentChecks.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {
constexpr INT4 kSizeLimit = 2147000000;  // the largest word count a matrix may have

void Fail(INT4 number) { REPERR(number, sev::kSevere); }

// DIAGONAL M C: the column must be C1 to C1000 and the matrix an existing square
// one.
void DiagonalOfMatrix(WorkArea& WORK) {
  const INT4 m = mArgRef(1);
  const INT4 c = mArgRef(2);
  if (c < 1 || c > MAXCOL) return Fail(msg::kIllegalColumnNumber);
  if (m < 1 || m > MAXMAT) return Fail(msg::kIllegalMatrixNumber);
  const INT4 n = mGetRCColCt(VT_MAT, m);
  if (n < 1) return Fail(msg::kNoDataInMatrix);
  if (mGetRCLength(VT_MAT, m) != n * n) return Fail(msg::kMatrixNotSquare);
  const INT4 from = mGetRCAddress(VT_MAT, m);
  const INT4 options = 0;
  const INT4 fresh = 1;
  COLALC(n, c, options, fresh, WORK);
  if (Failed()) return;
  const INT4 mode = 1;
  DIAGCOPY(mode, n, from, mGetRCAddress(VT_COL, c), WORK);
}

// DIAGONAL C M: the column's values on the diagonal of a new square matrix.
void MatrixFromDiagonal(WorkArea& WORK) {
  const INT4 first = 1;
  ARGCOL(first);
  if (Failed()) return;
  const INT4 c = mArgRef(1);
  const INT4 m = mArgRef(2);
  if (c < 1 || c > MAXCOL) return Fail(msg::kIllegalColumnNumber);
  if (mArgKind(2) != VT_MAT) return Fail(msg::kMatrixWithoutM);
  if (m < 1 || m > MAXMAT) return Fail(msg::kIllegalMatrixNumber);
  const INT4 n = mGetRCRowCt(VT_COL, c);
  if (n < 1) return Fail(msg::kNoDataInColumn);
  if (kSizeLimit / n <= n) return Fail(msg::kMatrixTooLarge);
  const INT4 from = mGetRCAddress(VT_COL, c);
  const INT4 zero = 0;
  const INT4 fresh = 1;
  MATALC(n, n, m, zero, fresh, WORK);
  if (Failed()) return;
  const INT4 mode = 2;
  DIAGCOPY(mode, n, mGetRCAddress(VT_MAT, m), from, WORK);
}

}  // namespace

void DIAGCOPY(const INT4& mode, const INT4& n, const INT4& matrix, const INT4& column, WorkArea& WORK) {
  if (mode == 1) {
    for (INT4 i = 1; i <= n; ++i) WORK.SetWord(column + i, WORK.Word(matrix + (i - 1) * n + i));
    return;
  }
  WORK.FillWords(matrix + 1, n * n, 0.0);
  for (INT4 i = 1; i <= n; ++i) WORK.SetWord(matrix + (i - 1) * n + i, WORK.Word(column + i));
}

// DEFINE value r c M: an r by c matrix with every element equal to the value.
void DEFINECMD(WorkArea& WORK) {
  if (mArgCount() != 4) return Fail(msg::kIllegalArgumentCount);
  if (mArgKind(4) != VT_MAT) return Fail(msg::kIllegalArgument);
  const INT4 one = 1, two = 2, three = 3;
  const double value = ARGREAL(one, WORK);
  const INT4 r = ARGINT(two, WORK);
  const INT4 c = ARGINT(three, WORK);
  if (Failed()) return;
  if (r < 1 || c < 1) return Fail(msg::kIllegalArgument);
  if (kSizeLimit / c <= r) return Fail(msg::kMatrixTooLarge);
  const INT4 m = mArgRef(4);
  const INT4 zero = 0;
  const INT4 fresh = 1;
  MATALC(r, c, m, zero, fresh, WORK);
  if (Failed()) return;
  WORK.FillWords(mGetRCAddress(VT_MAT, m) + 1, r * c, value);
}

// DIAGONAL M C or DIAGONAL C M.
void DIAGONALCMD(WorkArea& WORK) {
  if (mArgCount() != 2) return Fail(msg::kIllegalArgumentCount);
  if (mArgKind(1) == VT_MAT && mArgKind(2) == VT_COL) {
    DiagonalOfMatrix(WORK);
  } else {
    MatrixFromDiagonal(WORK);
  }
}

// TRANSPOSE A B: element (i, j) of A becomes element (j, i) of B.
void TRANSPOSECMD(WorkArea& WORK) {
  const INT4 count = mArgCount();
  if (count < 2) return Fail(msg::kTooFewArguments);
  if (count > 2) return Fail(msg::kIllegalArgumentCount);
  const MatOperand a = mMatOperand(1);
  // A column without rows has nothing to transpose.
  if (a.kind == VT_COL && a.rows < 1) return Fail(msg::kNoDataInColumn);
  if (a.kind == VT_MAT && a.rows < 1) return Fail(msg::kNoDataInMatrix);
  const INT4 words = a.rows * a.cols;
  WRKCHK(words, WORK);
  if (Failed()) return;
  if (!mMatDestinationFits(2, a.cols, a.rows)) return Fail(msg::kIllegalArgument);
  MatResult b;
  if (!mMatPrepareResult(2, a.cols, a.rows, false, b, WORK)) return;
  for (INT4 j = 1; j <= a.cols; ++j)
    for (INT4 i = 1; i <= a.rows; ++i) mMatPut(b, j, i, a.At(WORK, i, j), WORK);
}
