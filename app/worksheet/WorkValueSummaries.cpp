// Value summaries of one column of a variable's data: smallest and largest value,
// mean and standard deviation, and the decimal exponent to which every value is
// round. Each reads the store in force (the local arrays or the owner's words in
// the work area) and may be restricted to the rows the owner worksheet's row mask
// selects; rows beyond the mask count as selected.
#define QVX_MODULE "WorkVariableData"

#include <algorithm>
#include <cmath>

#include "worksheet/RowMask.h"
#include "qvxbase.h"

#include "worksheet/ColumnDisplay.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkDataArea.h"
#include "worksheet/WorkVariableData.h"
#include "qvxconsts.h"

namespace {

// Below the smallest power of ten a double holds, so that the search of the
// decimal exponent is bounded only by its own rules.
constexpr INT4 kNoLowestExponent = -100000;

}  // namespace

MBOOL WorkVariableData::mSummariesSkipped() const {
  if (eDataType == DATA_NUMERIC) return MFALSE;
  return mCIsTempCurrentWorksheet() || workTextWidth != 0 ? MTRUE : MFALSE;
}

// Elements are column-major in both stores, so one column's rows lie side by side.
const double* WorkVariableData::mColumnValues(INT4 column, INT4& rows) const {
  rows = 0;
  const INT4 count = mGetRowCt();
  if (column < 1 || column > mGetColCt() || count < 1) return nullptr;
  if (!mIsDataLocal()) {
    const double* words = workdata::AreaWords(*this);
    const int64_t first = workdata::AreaPosition(*this, 1, column);
    const int64_t last = workdata::AreaPosition(*this, count, column);
    if (!words || first < 0 || last < first) return nullptr;
    rows = static_cast<INT4>(last - first + 1);
    return words + first;
  }
  if (eDataType != DATA_NUMERIC || !numbers) return nullptr;
  const size_t first = static_cast<size_t>(column - 1) * static_cast<size_t>(count);
  if (first >= numbers->size()) return nullptr;
  rows = static_cast<INT4>(std::min(numbers->size() - first, static_cast<size_t>(count)));
  return numbers->data() + first;
}

void WorkVariableData::mGetMinMax(INT4 column, double& minimum, double& maximum, MBOOL useMask) const {
  const double big = kSystemConstants.BIG;
  minimum = big;
  maximum = kSystemConstants.UNSET;
  if (!mSummariesSkipped()) {
    const RowMask* mask = mMaskInUse(useMask);
    INT4 rows = 0;
    const double* values = mColumnValues(column, rows);
    for (INT4 i = 0; i < rows; ++i) {
      const double v = values[i];
      if (!(v < kMissingValue) || !mIsRowSelected(mask, i + 1)) continue;
      minimum = std::min(minimum, v);
      maximum = std::max(maximum, v);
    }
  }
  // Nothing counted (or only values at the big-value limit's start value).
  if (minimum == big) minimum = maximum = kMissingValue;
}

void WorkVariableData::mGetMeanStdDev(INT4 column, double& mean, double& sd, MBOOL useMask) const {
  if (mSummariesSkipped()) {
    mean = sd = kMissingValue;
    return;
  }
  const RowMask* mask = mMaskInUse(useMask);
  INT4 rows = 0;
  const double* values = mColumnValues(column, rows);
  auto counts = [&](INT4 i) { return values[i] < kMissingValue && mIsRowSelected(mask, i + 1); };
  INT4 n = 0;
  double sum = 0;
  for (INT4 i = 0; i < rows; ++i) {
    if (!counts(i)) continue;
    ++n;
    sum += values[i];
  }
  if (n < 1) {
    mean = kMissingValue;
    return;
  }
  mean = sum / n;
  double squares = 0;
  for (INT4 i = 0; i < rows; ++i)
    if (counts(i)) squares += (values[i] - mean) * (values[i] - mean);
  if (squares > 0) sd = std::sqrt(squares / (n - 1));
}

// The search itself is the one the automatic format uses (mScanColumnForFormat),
// run here without a lower bound of its own: it stops 37 places below the start or
// where the power of ten underflows.
INT4 WorkVariableData::mGetDecimalExponent(INT4 column, MBOOL useMask) const {
  if (mSummariesSkipped()) return 0;
  INT4 rows = 0;
  const double* values = mColumnValues(column, rows);
  return mScanColumnForFormat(values, rows, mMaskInUse(useMask), kNoLowestExponent).decimalExponent;
}
