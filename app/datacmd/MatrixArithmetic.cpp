// Arithmetic with matrices: ADD, SUBTRACT and MULTIPLY when an argument is a
// matrix (see MatrixCommands.h).
#include <cstdint>
#include <new>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "kernels/MatrixProduct.h"
#include "interp/InterpreterAccess.h"
#include "datacmd/MatrixCommands.h"
#include "datacmd/MatrixOperands.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// The arithmetic functions of command table 1 as Table1Function gives them.
constexpr INT4 kSubtract = 1;
constexpr INT4 kDivide = 2;
constexpr INT4 kRaise = 3;
constexpr INT4 kAdd = 5;
constexpr INT4 kMultiply = 6;

void Fail(INT4 number) { REPERR(number, sev::kSevere); }
// The tests an operand must pass; records the first failure.
void CheckOperand(const MatOperand& a, const WorkArea& WORK) {
  switch (a.kind) {
    case 1:
      if (mIsMissingValue(a.value)) Fail(msg::kImproperMissingData);
      break;
    case VT_CONST:
      if (a.value == GETUNSET()) {
        Fail(msg::kUndefinedConstant);
      } else if (mIsMissingValue(a.value)) {
        Fail(msg::kImproperMissingData);
      }
      break;
    case VT_COL:
      if (a.rows < 1) {
        Fail(msg::kNoDataInColumn);
      } else if (mMatHasMissing(a, WORK)) {
        Fail(msg::kImproperMissingData);
      }
      break;
    case VT_MAT:
      if (a.rows < 1) Fail(msg::kNoDataInMatrix);
      break;
    default: Fail(msg::kIllegalArgument);
  }
}

// The values of a column or matrix operand, column by column: its own storage, or,
// when it holds missing values, a copy in `copy` with each made 0; for each row
// (rowsMissing) or each column (colsMissing) whether it held one. Either list may
// be left out.
const double* WithoutMissing(const MatOperand& a, std::vector<double>& copy, std::vector<char>* rowsMissing,
                             std::vector<char>* colsMissing, const WorkArea& WORK) {
  const size_t rows = static_cast<size_t>(a.rows), cols = static_cast<size_t>(a.cols);
  const double* x = WORK.Words(a.start + 1);
  if (rowsMissing) rowsMissing->assign(rows, 0);
  if (colsMissing) colsMissing->assign(cols, 0);
  bool any = false;
  for (size_t j = 0; j < cols; ++j)
    for (size_t i = 0; i < rows; ++i) {
      if (!mIsMissingValue(x[j * rows + i])) continue;
      any = true;
      if (rowsMissing) (*rowsMissing)[i] = 1;
      if (colsMissing) (*colsMissing)[j] = 1;
    }
  if (!any) return x;
  copy.assign(x, x + rows * cols);
  for (double& v : copy) v = mIsMissingValue(v) ? 0.0 : v;
  return copy.data();
}

// The matrix product into c: element (i, j) is missing when row i of a or column j
// of b holds a missing value (a term of its sum is missing), else the sum of its
// terms in order of k. The operands' missing values are found once, so the product
// itself runs on plain contiguous values. The value of the last element.
double MatrixProductInto(const MatOperand& a, const MatOperand& b, const MatResult& c, WorkArea& WORK) {
  std::vector<char> rowsMissing, colsMissing;
  std::vector<double> xCopy, yCopy;
  const double* x = WithoutMissing(a, xCopy, &rowsMissing, nullptr, WORK);
  const double* y = WithoutMissing(b, yCopy, nullptr, &colsMissing, WORK);
  const size_t rows = static_cast<size_t>(a.rows), cols = static_cast<size_t>(b.cols);
  double one = 0.0;  // a stored constant's value
  double* z = c.kind == VT_CONST ? &one : WORK.Words(c.start + 1);
  mMatrixProduct(x, y, z, rows, static_cast<size_t>(a.cols), cols);
  for (size_t j = 0; j < cols; ++j)
    for (size_t i = 0; i < rows; ++i)
      if (rowsMissing[i] || colsMissing[j]) z[j * rows + i] = kMissingValue;
  if (c.kind == VT_CONST) mMatPut(c, 1, 1, one, WORK);
  return z[rows * cols - 1];
}

// Element (i, j) of an operand of an element-wise operation: a scalar stands for
// every element.
double Element(const MatOperand& a, INT4 i, INT4 j, const WorkArea& WORK) {
  return a.IsScalar() ? a.At(WORK, 1, 1) : a.At(WORK, i, j);
}

double ElementWise(INT4 op, double x, double y) {
  if (mIsMissingValue(x) || mIsMissingValue(y)) return kMissingValue;
  switch (op) {
    case kAdd: return x + y;
    case kSubtract: return y - x;
    default: return x * y;
  }
}

void WriteAnswer(double value) {
  static const char kAnswer[] = "Answer = ";
  mPutText(kAnswer);
  const INT4 width = 15, decimals = 4;
  OUTREAL(value, width, decimals);
  OUTLINE();
}

}  // namespace

void MATARITH(WorkArea& WORK) {
  const INT4 op = mParsedCommand().Table1Function;
  if (op == kDivide || op == kRaise) return Fail(msg::kIllegalArgument);
  if (op != kAdd && op != kSubtract && op != kMultiply) return Fail(msg::kIllegalArgument);
  if (mArgCount() != 3) return Fail(msg::kIllegalArgumentCount);
  const MatOperand a = mMatOperand(1);
  CheckOperand(a, WORK);
  if (Failed()) return;
  const MatOperand b = mMatOperand(2);
  CheckOperand(b, WORK);
  if (Failed()) return;

  const bool product = op == kMultiply && !a.IsScalar() && !b.IsScalar();
  INT4 rows = 1, cols = 1;
  if (product) {
    if (a.cols != b.rows) return Fail(msg::kIncompatibleDimensions);
    rows = a.rows;
    cols = b.cols;
  } else if (!a.IsScalar() && !b.IsScalar()) {
    if (a.rows != b.rows || a.cols != b.cols) return Fail(msg::kIncompatibleDimensions);
    rows = a.rows;
    cols = a.cols;
  } else if (!a.IsScalar()) {
    rows = a.rows;
    cols = a.cols;
  } else if (!b.IsScalar()) {
    rows = b.rows;
    cols = b.cols;
  }

  // A product of a long column and a long row may not even be countable.
  if (static_cast<int64_t>(rows) * cols > kWorkIndexLimit) return Fail(msg::kInsufficientStorage);
  WRKCHK(rows * cols, WORK);
  if (Failed()) return;
  if (!mMatDestinationFits(3, rows, cols)) return Fail(msg::kIllegalArgument);
  MatResult c;
  if (!mMatPrepareResult(3, rows, cols, false, c, WORK)) return;
  double last = 0.0;
  if (product) {
    try {
      last = MatrixProductInto(a, b, c, WORK);
    } catch (const std::bad_alloc&) {
      return Fail(msg::kInsufficientStorage);  // no room for the copies the product runs on
    }
  } else {
    for (INT4 j = 1; j <= cols; ++j)
      for (INT4 i = 1; i <= rows; ++i) {
        last = ElementWise(op, Element(a, i, j, WORK), Element(b, i, j, WORK));
        mMatPut(c, i, j, last, WORK);
      }
  }
  if (rows == 1 && cols == 1) WriteAnswer(last);
}
