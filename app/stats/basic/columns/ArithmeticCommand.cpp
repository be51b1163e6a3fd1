// ADD, SUBT, MULT, DIVI and RAIS of the first command table: operands of columns,
// stored constants and numbers combined row by row into a column or a constant.
#include "compute/ErrorRecorder.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/ParsedCommand.h"
#include "kernels/GuardedMath.h"
#include "qvxmessages.h"
#include "qvxservice.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/columns/MatrixArithmeticLink.h"

#include <algorithm>
#include <vector>

using namespace colcmd;

namespace {

// Combines two or more operands row by row into the last argument. ARITHCMD checks the argument
// count, hands the command to the replaceable link when a matrix takes part, settles the common
// length, and only then builds the operands and the result. Combine folds each further operand
// into the running value of a row.
constinit ServiceSlot<MatrixArithmeticLink> g_link;

constexpr INT4 kMostArguments = 50;

// The operations as the command table numbers them within kind 1.
constexpr INT4 kSubtract = 1;
constexpr INT4 kDivide = 2;
constexpr INT4 kRaise = 3;
constexpr INT4 kAdd = 5;
constexpr INT4 kMultiply = 6;

// One step of the accumulation; the missing value when it fails.
double Combine(INT4 op, double accumulator, double operand) {
  switch (op) {
    case kAdd: return accumulator + operand;
    case kMultiply: return accumulator * operand;
    // The running value is subtracted from the operand: 3 and then 10 give 10 - 3 = 7.
    case kSubtract: return operand - accumulator;
    // Here the running value is the dividend: 12 and then 4 give 3. A zero divisor records only a
    // note, so the other rows are still computed.
    case kDivide:
      if (operand == 0.0) {
        REPERR(msg::kDivisionByZero, sev::kNote);
        return kMissingValue;
      }
      return accumulator / operand;
    default: return SAFEPOW(accumulator, operand);
  }
}

// ARITHCMD passes the full count, so a matrix as the result also counts.
bool AnyMatrix(INT4 n) {
  for (INT4 i = 1; i <= n; ++i)
    if (mArgKind(i) == kMatrix) return true;
  return false;
}

}  // namespace

void MatrixArithmeticLink::run(WorkArea&) { Fail(msg::kIllegalArgument); }
MatrixArithmeticLink& mMatrixArithmeticLink() { return g_link.get(); }
void mSetMatrixArithmeticLink(MatrixArithmeticLink* link) { g_link.install(link); }

void ARITHCMD(WorkArea& WORK) {
  const INT4 op = mParsedCommand().Table1Function;
  const INT4 n = mArgCount();
  // These three take exactly two operands and a result; adding and multiplying accept up to 49
  // operands.
  const bool threeOnly = op == kSubtract || op == kDivide || op == kRaise;
  if (n > kMostArguments || (threeOnly && n > 3)) return Fail(msg::kIllegalArgumentCount);
  if (n < 3) return Fail(msg::kTooFewArguments);
  if (AnyMatrix(n)) return mMatrixArithmeticLink().run(WORK);
  PUTTITLE();

  // The operands; the shortest column sets the length.
  INT4 length = 0;
  bool anyColumn = false;
  for (INT4 i = 1; i < n; ++i) {
    if (mArgKind(i) == kColumn) {
      const INT4 rows = Rows(mArgRef(i));
      if (rows == 0) return Fail(msg::kNoDataInColumn);
      // The first column sets the length and later ones can only shorten it: 10, 8, 8 rows give 8
      // with one note.
      if (!anyColumn) {
        length = rows;
      } else if (rows != length) {
        length = std::min(length, rows);
        REPERR(msg::kColumnLengthsNotEqual, sev::kNote);
      }
      anyColumn = true;
    } else {
      ARGREAL(i, WORK);
    }
  }
  if (!anyColumn) length = 1;
  if (Failed()) return;
  WRKCHK(length, WORK);
  if (Failed()) return;

  // Operands fix their locations before RowResult allocates the target, which may be one of them.
  std::vector<Operand> operands;
  for (INT4 i = 1; i < n; ++i) operands.emplace_back(i);
  const RowResult result(n, length, WORK);
  if (!result.ok()) return;

  double value = kMissingValue;
  for (INT4 r = 1; r <= length; ++r) {
    value = operands[0].At(r, WORK);
    // A missing value, read or produced by a failed step, ends the row's accumulation, and the
    // remaining operands are not read.
    for (size_t k = 1; k < operands.size() && !mIsMissingValue(value); ++k) {
      const double x = operands[k].At(r, WORK);
      value = mIsMissingValue(x) ? kMissingValue : Combine(op, value, x);
    }
    result.Set(r, value, WORK);
  }
  if (length == 1) PutAnswerLine(value);
}
