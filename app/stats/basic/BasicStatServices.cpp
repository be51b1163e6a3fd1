// The data classification for the data commands (see BasicStatServices.h).
#include "stats/basic/BasicStatServices.h"

#include <cmath>

#include "worksheet/FormatAccess.h"
#include "qvxconsts.h"
#include "compute/VariableAccess.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"

namespace {

// Sorts a constant, column or matrix into a kind of data. CSARGKIND forwards to the DataKinds
// object in this slot, looked up on each call, so an installed replacement takes effect from the
// next call. The default object rules out empty and text data first and scans values last.
constinit ServiceSlot<DataKinds> g_kinds;

constexpr INT4 kEmpty = 10;
constexpr INT4 kText = 4;
constexpr INT4 kDateTime = 3;
constexpr INT4 kWholeNumbers = 2;
constexpr INT4 kNumbers = 1;
constexpr INT4 kDateTimeFormat = 3;  // the format type of a date/time column

// The missing value passes as whole, so 3, missing, 5 still counts as whole numbers.
bool Whole(double x) { return x == GETMISS() || x == std::floor(x); }

// Whole numbers or not, for the n values that follow word start.
INT4 ByValues(INT4 start, INT4 n, const WorkArea& WORK) {
  // The address names the word before the first value, hence the + 1.
  const double* values = WORK.Words(start + 1);
  for (INT4 i = 0; i < n; ++i)
    if (!Whole(values[i])) return kNumbers;
  return kWholeNumbers;
}

}  // namespace

DataKinds& mDataKinds() { return g_kinds.get(); }
void mSetDataKinds(DataKinds* kinds) { g_kinds.install(kinds); }

INT4 CSARGKIND(const INT4& kind, const INT4& number, WorkArea& WORK) {
  return mDataKinds().argumentKind(kind, number, WORK);
}

INT4 DataKinds::argumentKind(INT4 kind, INT4 number, WorkArea& WORK) {
  const INT4 worksheet = 0;
  switch (kind) {
    case VT_CONST: {
      if (mIsConstText(number)) return kText;
      double value = 0.0;
      mFGetConstValue(number, value);
      // Tested before Whole, which would otherwise class the unset marker as a number.
      if (value == GETUNSET()) return kEmpty;
      return Whole(value) ? kWholeNumbers : kNumbers;
    }
    case VT_COL: {
      const INT4 rows = mFGetRCRowCt(kind, number, worksheet);
      // Without this test ByValues would get n = 0 and report whole numbers for an empty column.
      if (rows < 1) return kEmpty;
      if (mFGetRCTextWidth(kind, number, worksheet) > 0) return kText;
      if (mFGetRCFormatType(number) == kDateTimeFormat) return kDateTime;
      return ByValues(mFGetRCAddress(kind, number, worksheet), rows, WORK);
    }
    case VT_MAT: {
      const INT4 words = mFGetRCLength(kind, number, worksheet);
      if (words < 1 || mFGetRCRowCt(kind, number, worksheet) < 1) return kEmpty;
      return ByValues(mFGetRCAddress(kind, number, worksheet), words, WORK);
    }
    default:
      return kEmpty;
  }
}
