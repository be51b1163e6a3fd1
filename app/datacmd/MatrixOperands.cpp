// Shapes, values and destinations of matrix command arguments (see MatrixOperands.h).
#include "datacmd/MatrixOperands.h"

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "compute/VariableAccess.h"
#include "interp/ParsedCommand.h"
#include "worksheet/VariableRef.h"

// Turns each argument of a matrix command into a shape with a start index or value, and its
// destination into storage that is filled element by element. A command reads its operand first,
// asks mMatDestinationFits, then calls mMatPrepareResult and writes through mMatPut. An operand of
// a column or matrix holds only an index into the work area, not a copy of the values.
MatOperand mMatOperand(INT4 i) {
  MatOperand a;
  if (i < 1 || i > mArgCount()) return a;
  a.kind = mArgKind(i);
  a.number = mArgRef(i);
  switch (a.kind) {
    case 1:
      a.rows = a.cols = 1;
      a.value = mArgNumber(i);
      break;
    case VT_CONST:
      a.rows = a.cols = 1;
      mFGetConstValue(a.number, a.value);
      break;
    case VT_COL:
      a.rows = mGetRCRowCt(VT_COL, a.number);
      a.cols = 1;
      a.start = mGetRCAddress(VT_COL, a.number);
      break;
    case VT_MAT:
      a.rows = mGetRCRowCt(VT_MAT, a.number);
      // A matrix without rows gets zero columns as well, so loops over rows x cols words do not
      // run.
      a.cols = a.rows > 0 ? mGetRCColCt(VT_MAT, a.number) : 0;
      a.start = mGetRCAddress(VT_MAT, a.number);
      break;
    default: break;
  }
  return a;
}

bool mMatHasMissing(const MatOperand& a, const WorkArea& WORK) {
  if (a.kind != VT_COL && a.kind != VT_MAT) return a.value >= kMissingValue;
  const INT4 n = a.rows * a.cols;
  for (INT4 k = 1; k <= n; ++k)
    if (WORK.Word(a.start + k) >= kMissingValue) return true;
  return false;
}

bool mMatDestinationFits(INT4 i, INT4 rows, INT4 cols) {
  if (i < 1 || i > mArgCount()) return false;
  switch (mArgKind(i)) {
    case VT_MAT: return true;
    case VT_COL: return cols == 1;
    case VT_CONST: return rows == 1 && cols == 1;
    default: return false;
  }
}

bool mMatPrepareResult(INT4 i, INT4 rows, INT4 cols, bool inPlace, MatResult& result, WorkArea& WORK) {
  // The start index stays 0 until storage exists; a stored constant keeps it, as mMatPut writes
  // that by number.
  result = MatResult{mArgKind(i), mArgRef(i), rows, cols, 0};
  const INT4 zero = 0;
  const INT4 fresh = inPlace ? 0 : 1;
  const INT4 options = 0;
  switch (result.kind) {
    case VT_MAT: MATALC(rows, cols, result.number, zero, fresh, WORK); break;
    case VT_COL: COLALC(rows, result.number, options, fresh, WORK); break;
    default: return true;  // a stored constant needs no storage
  }
  // The counts are totals, so an error recorded before this call gives false too.
  if (mErrorCount() > 0 || mErrorState().NOSTOR > 0) return false;
  result.start = mGetRCAddress(result.kind, result.number);
  return true;
}

void mMatPut(const MatResult& result, INT4 i, INT4 j, double value, WorkArea& WORK) {
  if (result.kind == VT_CONST) {
    mFSetConstValue(result.number, value);
    return;
  }
  // In a 3 by 2 result, element (2, 2) goes to start + 3 + 2, the fifth word.
  WORK.SetWord(result.start + (j - 1) * result.rows + i, value);
}
