// Moving one variable's values between its local store and the work area (see
// WorkVariableData.h): the put of a load and the take of a write-back.
#define QVX_MODULE "WorkVariableData"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "worksheet/FormatAccess.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkDataArea.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorkVariableData.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr INT4 kLongestText = 80;
constexpr INT4 kTypeText = 0;
constexpr INT4 kTypeBase = 4;

// The missing values of the store in force, counted over all its elements.
INT4 CountMissing(const WorkVariableData& data) {
  if (!data.mIsDataLocal()) {
    if (data.workTextWidth > 0) {
      INT4 missing = 0;
      const INT4 rows = workdata::AreaRows(data);
      for (INT4 row = 1; row <= rows; ++row)
        if (workdata::AreaText(data, row).find_first_not_of(' ') == std::string::npos) ++missing;
      return missing;
    }
    const double* words = workdata::AreaWords(data);
    return words ? mCountMissingNumbers(words, static_cast<size_t>(data.workLength)) : 0;
  }
  if (data.eDataType == DATA_NUMERIC && data.numbers)
    return mCountMissingNumbers(data.numbers->data(),
                                std::min(data.numbers->size(), static_cast<size_t>(data.elementCount)));
  if (data.eDataType == DATA_TEXT && data.texts) {
    INT4 missing = 0;
    for (const String& text : *data.texts)
      if (mGetLastNonblank(text.Text()) == -1) ++missing;
    return missing;
  }
  return 0;
}

// The display format type of the owner variable (4 when it cannot be found).
INT4 OwnerFormatType(const VariableRef* owner) {
  if (!owner || !owner->handle) return kTypeBase;
  Worksheet* worksheet = mGetWorksheetFromHandle(owner->handle);
  const WorkVariable* variable = worksheet ? worksheet->mFindVariable(owner->number, owner->kind) : nullptr;
  return variable ? mGetFormatType(variable->format) : kTypeBase;
}

// Values beyond the big-value limit that are not missing become missing in the
// work area; result the number of missing values after that.
INT4 ConvertAndCount(double* words, size_t count) {
  const double big = GETBIG();
  INT4 missing = 0;
  for (size_t i = 0; i < count; ++i) {
    if (std::fabs(words[i]) > big && words[i] != kMissingValue) words[i] = kMissingValue;
    if (words[i] == kMissingValue) ++missing;
  }
  return missing;
}

}  // namespace

// Texts longer than the 80 characters the work area holds are cut. A matrix of
// texts has no work-area form and stays where it is.
MBOOL WorkVariableData::mPutDataIntoWorkArea(INT4 kind, MBOOL force) {
  const INT4 number = owner ? owner->number : 0;
  const bool due = dataChanged || force;
  if (kind == VT_COL || kind == VT_MAT) {
    if (number < 1 || number > mGetMaxVariableNumber(kind)) return MFALSE;
    const size_t count = static_cast<size_t>(std::max(elementCount, 0));
    if (due && count == 0) {
      workdata::ForgetStorage(*this);
    } else if (due && kind == VT_COL && eDataType == DATA_TEXT) {
      std::vector<String> rows(count);
      if (texts) std::copy(texts->begin(), texts->begin() + std::min(count, texts->size()), rows.begin());
      if (!workdata::PlaceTexts(*this, elementCount, std::clamp(textWidth, 1, kLongestText), rows.data()))
        return MFALSE;
    } else if (due && eDataType == DATA_NUMERIC && (kind == VT_COL || columnCount >= 1)) {
      // A store with fewer numbers than elements is completed with missing values.
      std::vector<double> completed;
      const double* values = numbers && numbers->size() >= count ? numbers->data() : nullptr;
      if (!values) {
        completed.assign(count, kMissingValue);
        if (numbers) std::copy(numbers->begin(), numbers->end(), completed.begin());
        values = completed.data();
      }
      const INT4 columns = kind == VT_MAT ? columnCount : 1;
      if (!workdata::PlaceNumbers(*this, elementCount / columns, columns, values)) return MFALSE;
    }
    // The work area now holds what the local store holds: a later load need not
    // copy it again (and must not copy it over results a command stores there).
    if (due) dataChanged = MFALSE;
  }
  if (mCountMissing(MTRUE) == -1) {
    const INT4 missing = CountMissing(*this);
    missingCount = missing;
    workMissingCount = missing;
  }
  return MTRUE;
}

// The take copies a column as numbers when it has numeric work-area storage and
// its display format is not one of texts.
MBOOL WorkVariableData::mKeepNumbersInWorkArea() {
  if (!owner || owner->kind != VT_COL || mIsDataLocal()) return MFALSE;
  if (owner->number < 1 || owner->number > mGetMaxVariableNumber(VT_COL)) return MFALSE;
  if (eDataType != DATA_NUMERIC || workTextWidth > 0 || OwnerFormatType(owner) == kTypeText) return MFALSE;
  const INT4 rows = workdata::AreaRows(*this);
  double* words = workdata::AreaWords(*this);
  if (rows < 1 || !words) return MFALSE;
  missingCount = workMissingCount == -1 ? ConvertAndCount(words, static_cast<size_t>(rows)) : workMissingCount;
  return MTRUE;
}

// A column whose display format has no kind of its own is taken by its work-area
// text width: as texts when it has one, as numbers otherwise. The missing count of
// a text column that was not counted yet is counted (its blank rows).
MBOOL WorkVariableData::mTakeDataFromWorkArea(INT4 kind, INT4 number) {
  columnCount = workColumnCount;
  const bool unknown = workMissingCount == -1;
  INT4 miss = unknown ? 0 : workMissingCount;
  MBOOL result = MTRUE;
  if (kind == VT_CONST) {
    columnCount = 1;
    elementCount = 1;
  } else if (kind == VT_COL || kind == VT_MAT) {
    if (number < 1 || number > mGetMaxVariableNumber(kind)) return MFALSE;
    const INT4 rows = workdata::AreaRows(*this);
    const INT4 columns = kind == VT_MAT ? workColumnCount : 1;
    const INT4 type = kind == VT_COL ? OwnerFormatType(owner) : 1;
    const bool text = type == kTypeText || (type == kTypeBase && workTextWidth > 0);
    mClearData();
    if (kind == VT_COL) columnCount = 1;
    if (rows > 0 && columns > 0 && text) {
      result = mReserveData(DATA_TEXT, rows, 1);
      INT4 blank = 0;
      for (INT4 row = 1; row <= rows; ++row) {
        const std::string cell = workdata::AreaText(*this, row);
        textWidth = std::max(textWidth, static_cast<INT4>(cell.size()));
        if (cell.find_first_not_of(' ') == std::string::npos) ++blank;
        texts->push_back(String(cell.c_str()));
      }
      if (textWidth == 0) textWidth = workTextWidth;
      if (unknown) miss = blank;
    } else if (rows > 0 && columns > 0) {
      double* words = workdata::AreaWords(*this);
      const size_t count = static_cast<size_t>(rows) * columns;
      mReserveData(DATA_NUMERIC, rows, columns);
      if (words) {
        if (unknown) miss = ConvertAndCount(words, count);
        numbers->assign(words, words + count);
      }
    }
  }
  missingCount = miss;
  if (owner) mSaveVariableRefForUndo(owner, MFALSE);
  dataChanged = MFALSE;
  return result;
}
