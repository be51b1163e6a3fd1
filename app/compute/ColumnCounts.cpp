// Missing counts of columns, the conversion of values beyond the big-value limit,
// and the rows of the current subset (see ColumnStorage.h).
#define QVX_MODULE "ColumnStorage"

#include <algorithm>
#include <cmath>
#include <vector>

#include "compute/ColumnStorage.h"
#include "qvxconsts.h"
#include "compute/VariableAccess.h"
#include "worksheet/RowMask.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

// The current worksheet's row mask length; 0 when no mask is in force.
INT4 MaskRows() {
  const Worksheet* worksheet = mGetCurrentWorksheet();
  return worksheet ? worksheet->rowMask.rows : 0;
}

}  // namespace

INT4 mCountColValues(INT4 c, MBOOL useMask, INT4& valid, INT4& missing, INT4& converted) {
  valid = 0;
  converted = 0;
  const INT4 maskRows = MaskRows();
  const bool masked = useMask && maskRows > 0;
  // A mask may be longer or shorter than the column, so the scan ends at the smaller count and
  // every row read lies in both.
  const INT4 limit = masked ? std::min(mGetRCRowCt(VT_COL, c), maskRows) : mGetRCRowCt(VT_COL, c);
  INT4 examined = 0;
  if (mGetRCTextWidth(VT_COL, c) > 0) {
    std::vector<char> buffer(static_cast<size_t>(mGetRCTextWidth(VT_COL, c)) + 1);
    for (INT4 row = 1; row <= limit; ++row) {
      if (masked && !mRowMaskTest(row)) continue;
      ++examined;
      // For text, missing means that no characters come back; the cell is not rewritten, so
      // converted stays 0.
      if (mGetColCellText(c, row, nullptr, buffer.data(), static_cast<INT4>(buffer.size())) > 0) ++valid;
    }
  } else if (limit > 0) {
    // A value beyond the big-value limit is taken for missing and becomes so.
    const double big = GETBIG();
    // The address is the index of the word before the first value, hence the + 1 here and row - 1
    // below.
    double* values = mWorkArea().Words(mGetRCAddress(VT_COL, c) + 1);
    for (INT4 row = 1; row <= limit; ++row) {
      if (masked && !mRowMaskTest(row)) continue;
      ++examined;
      double& value = values[row - 1];
      // The second test keeps values already missing out of converted, even if the missing value
      // itself exceeds the limit.
      if (std::fabs(value) > big && value != kMissingValue) {
        value = kMissingValue;
        ++converted;
      }
      if (value != kMissingValue) ++valid;
    }
  }
  // Rows the mask leaves out enter neither count: 10 examined and 7 valid give 3 missing.
  missing = examined - valid;
  return missing;
}

INT4 mUpdateColMissingCt(INT4 c) {
  // A negative stored count means not known; otherwise the column is not scanned and 0 conversions
  // are reported.
  if (mGetRCMissingCt(VT_COL, c) >= 0) return 0;
  INT4 valid = 0, missing = 0, converted = 0;
  // The mask is off because the stored count must cover the whole column.
  mCountColValues(c, MFALSE, valid, missing, converted);
  mSetRCMissingCt(VT_COL, c, missing);
  return converted;
}

INT4 mFUpdateColMissingCt(const INT4& c) { return mUpdateColMissingCt(c); }

// A missing count that is not known yet is counted first.
void mFGetColValueCounts(const INT4& kind, const INT4& c, INT4& valid, INT4& missing) {
  valid = missing = 0;
  if (kind != VT_COL) {
    mAssert("*pfiType == VT_COL", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  // Counts under a mask hold for the selected rows only, so they are taken afresh and not stored.
  if (MaskRows() > 0) {
    INT4 converted = 0;
    mCountColValues(c, MTRUE, valid, missing, converted);
    return;
  }
  mUpdateColMissingCt(c);
  missing = mGetRCMissingCt(VT_COL, c);
  valid = mGetRCRowCt(VT_COL, c) - missing;
}

MBOOL mFGetColRowRange(const INT4& kind, const INT4& number, INT4& first, INT4& last) {
  const INT4 rows = mGetRCRowCt(kind, number);
  const Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet || worksheet->rowMask.rows < 1) {
    // A column without rows gives 1 to 0 with MTRUE, a range over which a loop runs zero times.
    first = 1;
    last = rows;
    return MTRUE;
  }
  first = worksheet->rowMask.firstSelected;
  last = worksheet->rowMask.lastSelected;
  if (first == 0) return MFALSE;
  // With rows 8 to 12 selected and a column of 5 rows, last becomes 5, below first, and the result
  // is 0, 0 and MFALSE.
  last = std::min(last, rows);
  if (last < first) {
    first = last = 0;
    return MFALSE;
  }
  return MTRUE;
}
