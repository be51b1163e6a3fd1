// Counting missing and non-missing values of a variable's data, with or without
// the owner worksheet's row mask. The other value summaries (smallest and largest
// value, mean, decimal exponent) come with the value-summary operations.
#define QVX_MODULE "WorkVariableData"

#include <algorithm>

#include "qvxbase.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariableData.h"
#include "worksheet/Worksheet.h"

// The row mask's bit words when a mask is in use for this call: asked for, the owner
// has a worksheet and the mask covers at least one row. Null otherwise.
const std::vector<UINT4>* WorkVariableData::mMaskInUse(MBOOL useMask, INT4& maskRows) const {
  maskRows = 0;
  if (useMask != MTRUE || !owner || !owner->handle) return nullptr;
  Worksheet* worksheet = mGetWorksheetFromHandle(owner->handle);
  if (!worksheet || worksheet->rowMask.rows < 1) return nullptr;
  maskRows = worksheet->rowMask.rows;
  return &worksheet->rowMask.bits;
}

namespace {

// Row r (from 1) is selected when it lies beyond the mask or its bit is set.
bool Selected(const std::vector<UINT4>* bits, INT4 maskRows, INT4 row) {
  if (!bits || row > maskRows) return true;
  const size_t word = static_cast<size_t>(row - 1) / 32;
  if (word >= bits->size()) return true;
  return ((*bits)[word] >> ((row - 1) % 32)) & 1u;
}

}  // namespace

void WorkVariableData::mCountValues(INT4& nonMissing, INT4& missing, MBOOL useMask) const {
  nonMissing = 0;
  missing = 0;
  if (eDataType == DATA_NONE) return;
  INT4 maskRows = 0;
  const std::vector<UINT4>* bits = mMaskInUse(useMask, maskRows);
  const INT4 limit = bits ? std::min(mGetRowCt(), maskRows) : mGetRowCt();
  const INT4 columns = mGetColCt();
  INT4 seen = 0;
  for (INT4 column = 1; column <= columns; ++column) {
    for (INT4 row = 1; row <= limit; ++row) {
      if (!Selected(bits, maskRows, row)) continue;
      ++seen;
      if (!mIsMissing(row, column)) ++nonMissing;
    }
  }
  missing = seen - nonMissing;
}

INT4 WorkVariableData::mCountMissing(MBOOL useMask) const {
  INT4 maskRows = 0;
  const std::vector<UINT4>* bits = mMaskInUse(useMask, maskRows);
  if (!bits) return mIsDataLocal() ? missingCount : workMissingCount;
  const INT4 limit = std::min(mGetRowCt(), maskRows);
  const INT4 columns = mGetColCt();
  INT4 count = 0;
  for (INT4 column = 1; column <= columns; ++column)
    for (INT4 row = 1; row <= limit; ++row)
      if (Selected(bits, maskRows, row) && mIsMissing(row, column)) ++count;
  return count;
}
