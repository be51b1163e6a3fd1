// Argument checks for the parse routines of the commands (see ArgumentChecks.h).
#include "interp/ArgumentChecks.h"

#include <cmath>

#include "compute/ErrorRecorder.h"

#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/FreeNumbers.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"
#include "qvxconsts.h"

namespace {
// Arguments of the parsed command are checked, and a failure is recorded through REPERR rather
// than returned. The numeric readers yield 0 on failure, so a caller has to consult the error
// state to tell that from a real 0. ARGINT builds on ARGREAL, and ARGSAMELEN stands back when an
// error is already recorded, so that checks can follow one another.
constexpr double kIntegerLimit = 2147000000.0;
// How far a value may lie from the integer it is taken for: 0.01 as the
// single-precision constant it has always been.
const double kIntegerTolerance = static_cast<double>(0.01f);

void Error(INT4 number) { REPERR(number, sev::kSevere); }

bool Present(INT4 n) { return n >= 1 && n <= mParsedCommand().ArgCount; }

}  // namespace

double ARGREAL(const INT4& n, WorkArea&) {
  if (!Present(n)) {
    Error(msg::kTooFewArguments);
    return 0.0;
  }
  switch (mArgKind(n)) {
    case 1:
      return mArgNumber(n);
    case VT_CONST: {
      const double value = mArgNumber(n);
      // Constants at or below GETUNSET() count as undefined. The result is 0 either way, but the
      // error is recorded only while NOSTOR is 0.
      if (value <= GETUNSET()) {
        if (mErrorState().NOSTOR == 0) Error(msg::kUndefinedConstant);
        return 0.0;
      }
      return value;
    }
    default:
      Error(msg::kConstantExpected);
      return 0.0;
  }
}

INT4 ARGINT(const INT4& n, WorkArea& WORK) {
  const double v = ARGREAL(n, WORK);
  if (v == kMissingValue) {
    Error(msg::kImproperMissingData);
    return 0;
  }
  // The limits lie just inside the range of a 32-bit integer, so the final cast cannot overflow.
  // The 0 of a failed ARGREAL passes these tests and adds no second message.
  if (v > kIntegerLimit) {
    Error(msg::kArgumentTooLarge);
    return 0;
  }
  if (v < -kIntegerLimit) {
    Error(msg::kArgumentTooSmall);
    return 0;
  }
  // Rounds to the nearest integer, halves away from zero. 2.995 becomes 3 and is accepted at a
  // distance of 0.005; 2.98 also becomes 3 but is refused at 0.02.
  const double r = std::trunc(v >= 0.0 ? v + 0.5 : v - 0.5);
  if (std::fabs(v - r) > kIntegerTolerance) {
    Error(msg::kConstantNotInteger);
    return 0;
  }
  return static_cast<INT4>(r);
}

void ARGCOL(const INT4& n) {
  if (!Present(n))
    Error(msg::kIllegalArgumentCount);
  else if (mArgKind(n) != VT_COL)
    Error(msg::kColumnExpected);
}

void ARGCOLS(const INT4& fewest, const INT4& most) {
  const INT4 count = mParsedCommand().ArgCount;
  if (count < fewest) {
    Error(msg::kTooFewArguments);
    return;
  }
  if (count > most) {
    Error(msg::kIllegalArgumentCount);
    return;
  }
  // Stops at the first argument that is not a column, so one command records one such error.
  for (INT4 n = 1; n <= count; ++n)
    if (mArgKind(n) != VT_COL) {
      Error(msg::kColumnExpected);
      return;
    }
}

void ARGSAMELEN(INT4& length, const INT4& m, const INT4* columns) {
  if (m < 1 || columns == nullptr) {
    mFreeReadCheck("387100");
    return;
  }
  // The length is left unwritten in this case, so the caller must not rely on it after an error.
  if (mErrorState().IERROR > 0) return;
  const INT4 current = 0;
  for (INT4 i = 0; i < m; ++i) {
    const INT4 rows = mFGetRCRowCt(VT_COL, columns[i], current);
    // The first column sets the length for the rest: rows of 10, 10 and 8 fail at the third column
    // with length left at 10. An empty column is reported as such before lengths are compared.
    if (i == 0) length = rows;
    if (rows == 0) {
      Error(msg::kNoDataInColumn);
      return;
    }
    if (rows != length) {
      Error(msg::kColumnLengthsNotEqual);
      return;
    }
  }
}

void RDNUMS(const INT4& first, const INT4& last, const INT4& decimals, const INT4& variable, const INT4& row,
            INT4& errorCount, WorkArea& W1, WorkArea& W2) {
  const INT4 errorsCount = 0;  // bad fields are errors, not warnings
  FREENUMS(errorsCount, first, last, decimals, variable, row, errorCount, W1, W2);
}
