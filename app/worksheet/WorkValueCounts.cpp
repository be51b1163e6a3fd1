// Counting missing and non-missing values of a variable's data, with or without
// the owner worksheet's row mask, and the row selection that every value summary
// shares (the others are in WorkValueSummaries.cpp).
#define QVX_MODULE "WorkVariableData"

#include <algorithm>
#include <cmath>

#include "worksheet/RowMask.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariableData.h"
#include "worksheet/Worksheet.h"

// A mask is in use for a call when it is asked for, the owner has a worksheet and
// the mask covers at least one row.
const RowMask* WorkVariableData::mMaskInUse(MBOOL useMask) const {
  if (useMask != MTRUE || !owner || !owner->handle) return nullptr;
  Worksheet* worksheet = mGetWorksheetFromHandle(owner->handle);
  if (!worksheet || worksheet->rowMask.rows < 1) return nullptr;
  return &worksheet->rowMask;
}

bool WorkVariableData::mIsRowSelected(const RowMask* mask, INT4 row) {
  if (!mask || row > mask->rows) return true;
  const size_t word = static_cast<size_t>(row - 1) / 32;
  if (word >= mask->bits.size()) return true;
  return (mask->bits[word] >> ((row - 1) % 32)) & 1u;
}

INT4 mCountMissingNumbers(const double* values, size_t count) {
  const double big = GETBIG();
  INT4 missing = 0;
  for (size_t i = 0; i < count; ++i)
    if (values[i] == kMissingValue || std::fabs(values[i]) == big) ++missing;
  return missing;
}

void WorkVariableData::mCountValues(INT4& nonMissing, INT4& missing, MBOOL useMask) const {
  nonMissing = 0;
  missing = 0;
  if (eDataType == DATA_NONE) return;
  const RowMask* mask = mMaskInUse(useMask);
  const INT4 limit = mask ? std::min(mGetRowCt(), mask->rows) : mGetRowCt();
  const INT4 columns = mGetColCt();
  INT4 seen = 0;
  for (INT4 column = 1; column <= columns; ++column) {
    for (INT4 row = 1; row <= limit; ++row) {
      if (!mIsRowSelected(mask, row)) continue;
      ++seen;
      if (!mIsMissing(row, column)) ++nonMissing;
    }
  }
  missing = seen - nonMissing;
}

INT4 WorkVariableData::mCountMissing(MBOOL useMask) const {
  const RowMask* mask = mMaskInUse(useMask);
  if (!mask) return mIsDataLocal() ? missingCount : workMissingCount;
  const INT4 limit = std::min(mGetRowCt(), mask->rows);
  const INT4 columns = mGetColCt();
  INT4 count = 0;
  for (INT4 column = 1; column <= columns; ++column)
    for (INT4 row = 1; row <= limit; ++row)
      if (mIsRowSelected(mask, row) && mIsMissing(row, column)) ++count;
  return count;
}
