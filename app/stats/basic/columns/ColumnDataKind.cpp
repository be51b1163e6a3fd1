// The classification of a variable by the kind of its data (see ColumnDataKind.h).
#include "stats/basic/columns/ColumnDataKind.h"

#include "compute/ArrayTextRoutines.h"
#include "compute/VariableAccess.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "worksheet/FormatAccess.h"

using namespace colcmd;

namespace {

// Classifies a variable by its kind and contents. Typed numbers and stored constants are judged by
// their single value; columns and matrices by row count, then format, and their values are scanned
// only when the format is plain numeric.
constexpr INT4 kText = 0;
constexpr INT4 kNoValue = 10;
constexpr INT4 kDecimals = 1;
constexpr INT4 kWholeNumbers = 2;
constexpr INT4 kCurrentWorksheet = 0;
constexpr INT4 kNumericFormat = 1;
constexpr INT4 kTextKind = 4;
constexpr INT4 kNoFormat = 0;
// The worksheet numbers its formats 0 text and 4 untyped; the classification
// reports a text variable as 4 and one without a format as 0.
constexpr INT4 kWorksheetText = 0;
constexpr INT4 kWorksheetUntyped = 4;

// A text width makes a column text whatever its format type. Otherwise types 0 and 4 trade places
// and the rest pass unchanged: 0 gives 4, 4 gives 0, 3 stays 3.
INT4 FormatKind(INT4 kind, INT4 number) {
  if (kind == kColumn && mFGetRCTextWidth(kind, number, kCurrentWorksheet) > 0) return kTextKind;
  const INT4 format = mGetRCFormatType(kind, number);
  if (format == kWorksheetText) return kTextKind;
  if (format == kWorksheetUntyped) return kNoFormat;
  return format;
}
INT4 ByValue(double value) {
  // The unset marker must be caught before ISINTG sees it as a number.
  if (value == GETUNSET()) return kNoValue;
  const INT4 one = 1;
  return ISINTG(&value, one) ? kWholeNumbers : kDecimals;
}

}  // namespace

INT4 CSARGKIND(const INT4& kind, const INT4& number, WorkArea& WORK) {
  switch (kind) {
    case kNumber: {
      // Returns before a slot number of 0 or less is used for a lookup.
      if (number <= 0) return kText;
      const double value = mArgNumber(number);
      // The negated missing value gets the same answer as text.
      return value == -kMissingValue ? kText : ByValue(value);
    }
    case kConstant: {
      if (mIsConstText(number)) return kText;
      // Starts as unset, so a fetch that stores nothing yields 10.
      double value = GETUNSET();
      mFGetConstValue(number, value);
      return ByValue(value);
    }
    case kColumn:
    case kMatrix: {
      const INT4 rows = mFGetRCRowCt(kind, number, kCurrentWorksheet);
      if (rows < 1) return kNoValue;
      const INT4 format = FormatKind(kind, number);
      // A format type other than 1 is itself the answer.
      if (format != kNumericFormat) return format;
      const INT4 words = mFGetRCLength(kind, number, kCurrentWorksheet);
      const double* values = WORK.Words(mFGetRCAddress(kind, number, kCurrentWorksheet) + 1);
      return ISINTG(values, words) ? kWholeNumbers : kDecimals;
    }
    default: return kNoValue;
  }
}
