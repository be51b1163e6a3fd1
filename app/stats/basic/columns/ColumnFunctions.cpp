// The functions of the first command table (SIN to SIGN): one value per row of a
// column, or of one constant, into a column or a stored constant.
#include <cmath>
#include <numbers>

#include "compute/ErrorRecorder.h"
#include "compute/NumericUtils.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "kernels/GuardedMath.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"

using namespace colcmd;

namespace {

// The functions as the command table numbers them within kind 3.
enum Function : INT4 {
  // The numbers 4, 8 and 11 are not listed here; Apply has no case for them, so they would fall to
  // its default branch.
  kSin = 1, kCos = 2, kTan = 3, kAsin = 5, kAcos = 6, kAtan = 7, kSqrt = 9, kExp = 10,
  kLogE = 12, kLog10 = 13, kAntilog = 14, kAbs = 15, kRound = 16, kSign = 17,
};

constexpr double kPi = std::numbers::pi;
// Single-precision constants of the program, widened.
constexpr double kSmallCosine = static_cast<double>(2.0e-5f);
// The float nearest 0.01 is not the double nearest 0.01, so a plain double literal would shift the
// tolerance of SIGN slightly.
constexpr double kHundredth = static_cast<double>(0.01f);

double Missing() { return kMissingValue; }

// The exact cases come first; 0 in particular would otherwise be a divisor in the arc tangent's
// argument.
double Arccosine(double x) {
  if (x == 0.0) return kPi / 2.0;
  if (x == 1.0) return 0.0;
  if (x == -1.0) return kPi;
  if (x < -1.0 || x > 1.0) {
    REPERR(msg::kValueOutOfBounds, sev::kNote);
    return Missing();
  }
  // Halving the angle keeps the arc tangent's argument well away from 0.
  double y = x, divisor = 1.0;
  // Each pass uses cos 2t = 2 cos² t - 1, and divisor records the doubling to undo. For 0.9, one
  // pass gives y = 0.62 and divisor 2; the arc cosine of 0.62 is about 0.902, and half of it is
  // 0.451.
  for (INT4 k = 0; k < 3 && y * y > 0.5; ++k) {
    y = 2.0 * y * y - 1.0;
    divisor *= 2.0;
  }
  // The result takes the sign of x, and a negative one is moved up by pi: -0.9 gives -0.451 + pi,
  // about 2.691.
  const double a = std::copysign(std::fabs(std::atan(std::sqrt(1.0 - y * y) / y) / divisor), x);
  return x < 0.0 ? a + kPi : a;
}

double Arcsine(double x) {
  if (x < -1.0 || x > 1.0) return Missing();
  const double two = 2.0;
  // Up to about 0.707 in size the arc tangent form is used: 0.5 gives atan(0.577), about 0.524.
  // Beyond that the root would near 0, so the arc cosine takes over.
  if (SAFEPOW(x, two) <= 0.5) {
    const double rest = 1.0 - x * x;
    return std::atan(x / SAFESQRT(rest));
  }
  return kPi / 2.0 - Arccosine(x);
}

double Tangent(double x) {
  const double c = SAFECOS(x);
  if (mIsMissingValue(c)) return Missing();
  // Refusing cosines this close to 0 keeps the size of the quotient to about 50,000 at most.
  if (std::fabs(c) <= kSmallCosine) {
    REPERR(msg::kValueOutOfBounds, sev::kNote);
    return Missing();
  }
  return SAFESIN(x) / c;
}

double Apply(INT4 f, double x, double tolerance) {
  switch (f) {
    case kSin: return SAFESIN(x);
    case kCos: return SAFECOS(x);
    case kTan: return Tangent(x);
    case kAsin: return Arcsine(x);
    case kAcos: return Arccosine(x);
    case kAtan: return std::atan(x);
    case kSqrt: return SAFESQRT(x);
    case kExp: return SAFEEXP(x);
    case kLogE: return SAFELOG(x);
    case kLog10: return SAFELOG10(x);
    case kAntilog: {
      const double ten = 10.0;
      return SAFEPOW(ten, x);
    }
    case kAbs: return std::fabs(x);
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    case kRound: return std::round(x);
    // SIGN has no case of its own and lands here; a value exactly at the tolerance counts as zero.
    default: return x < -tolerance ? -1.0 : (x > tolerance ? 1.0 : 0.0);
  }
}

// The zero tolerance of SIGN: relative to the column's size and spread, or to the
// constant itself.
double SignTolerance(INT4 column, double constant, WorkArea& WORK) {
  // Column 0 means the argument is a constant. The added 1 keeps the tolerance above zero: a
  // constant of 0 gives 1e-14, one of 1 gives 2e-14.
  if (column == 0) return (std::fabs(constant) + 1.0) * 1e-12 * kHundredth;
  double mean = 0.0, sd = 0.0;
  const INT4 allRows = 0;
  MEANSD(column, allRows, mean, sd, WORK);
  // Without a usable spread the mean alone sets the scale, so a column of zeros gets tolerance 0.
  if (mIsMissingValue(sd) || sd == 0.0) {
    RESERR();
    return std::fabs(mean) * 1e-12 * kHundredth;
  }
  return (std::fabs(mean) + sd) * 1e-12 * kHundredth;
}

void PutSignCounts(const INT4 (&counts)[3]) {
  OUTSKIP(1);
  OUTINT(counts[0], 7);
  mPutText("  Negative values");
  OUTINT(counts[1], 7);
  mPutText("  Zero values");
  OUTINT(counts[2], 7);
  mPutText("  Positive values");
  OUTLINE();
  OUTLINE();
  OUTSKIP(1);
}

}  // namespace

// Checks the arguments, locates the input, prepares a result column, then applies the function to
// one row at a time. Only SIGN may come without a result argument, since its counts are output in
// themselves.
void COLFUNCCMD(WorkArea& WORK) {
  const INT4 f = mParsedCommand().Table1Function;
  const INT4 n = mArgCount();
  if (n == 0 || (n == 1 && f != kSign)) return Fail(msg::kTooFewArguments);
  if (n > 2) return Fail(msg::kIllegalArgumentCount);

  const INT4 kind = mArgKind(1);
  const INT4 resultKind = n == 2 ? mArgKind(2) : 0;
  INT4 rows = 1;
  INT4 column = 0;
  double constant = 0.0;
  if (kind == kNumber || kind == kConstant) {
    constant = ARGREAL(1, WORK);
    if (n == 2 && resultKind != kColumn && resultKind != kConstant) Fail(msg::kInvalidStorage);
  } else if (kind == kMatrix) {
    Fail(msg::kColumnExpected);
  } else {
    column = mArgRef(1);
    rows = Rows(column);
    if (rows == 0) {
      Fail(msg::kNoDataInColumn);
    } else if (n == 2 && resultKind == kConstant && rows == 1) {
      Fail(msg::kConstantExpected);
    } else if (n == 2 && resultKind != kColumn) {
      Fail(msg::kColumnExpected);
    }
  }
  // The checks above only record errors; this stops the command before the result is touched.
  if (Failed()) return;

  const INT4 result = n == 2 ? mArgRef(2) : 0;
  const bool toColumn = resultKind == kColumn;
  const Operand argument(1);
  if (toColumn && !PrepareColumn(rows, result, IsColumnArgument(result, 1, 1), WORK)) return;
  const double tolerance = f == kSign ? SignTolerance(column, constant, WORK) : 0.0;
  INT4 counts[3] = {0, 0, 0};
  // The row subset affects only the counts of SIGN; rows outside it still get their values.
  const SelectedRows selected(rows);

  double value = Missing();
  for (INT4 r = 1; r <= rows; ++r) {
    const double x = argument.At(r, WORK);
    // Reset for each row, so a missing input stores a missing result instead of the previous row's
    // value.
    value = Missing();
    if (!mIsMissingValue(x)) {
      PUTTITLE();
      value = Apply(f, x, tolerance);
      // Moves the values -1, 0 and 1 to the indexes 0, 1 and 2.
      if (f == kSign && selected(r)) ++counts[static_cast<INT4>(value) + 1];
    }
    if (toColumn)
      ColumnValues(result, WORK)[r - 1] = value;
    else if (resultKind == kConstant)
      StoreValue(kConstant, result, value, WORK);
  }
  if (f == kSign) PutSignCounts(counts);
  if (rows == 1) PutAnswerLine(value);
}
