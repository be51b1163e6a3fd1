// The values of a worksheet variable: construction, reading and writing the store in
// force, growing and clearing the local store, and the row and column counts.
//
// Every operation asks mIsDataLocal first and then works on the store in force: the
// object's own arrays, or the owner variable's words in the work area (a column or
// matrix of the current worksheet, reached through the column storage of the
// access layer). Both branches give the same results.
#define QVX_MODULE "WorkVariableData"

#include "worksheet/WorkVariableData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "worksheet/WorksheetWorkArea.h"
#include "qvxbase.h"

#include "worksheet/WorkBook.h"
#include "worksheet/WorkDataArea.h"
#include "worksheet/WorksheetData.h"
#include "worksheet/Worksheet.h"
#include "qvxconsts.h"

namespace {

constexpr INT4 kColumnSpare = 50;  // spare elements a local column store grows by

// Missing: exactly the missing value, or exactly the big-value limit in magnitude.
MBOOL IsMissingNumber(double value) {
  return value == kMissingValue || std::fabs(value) == kSystemConstants.BIG ? MTRUE : MFALSE;
}

INT4 TextLength(const char* text) { return text ? static_cast<INT4>(strlen(text)) : 0; }

}  // namespace

bool TextOrderLess::operator()(const String& a, const String& b) const {
  return mStrCompare(a.Text(), b.Text()) < 0;
}

MBOOL mNearlyEqual(double a, double b, double relative, double absolute) {
  double difference = std::fabs(a - b);
  return difference <= std::fabs(a) * relative || difference <= absolute ? MTRUE : MFALSE;
}

WorkVariableData::WorkVariableData()
    : eDataType(DATA_NONE),
      changed(MFALSE),
      changedAux(MFALSE),
      owner(nullptr),
      present(MFALSE),
      dataChanged(MFALSE),
      elementCount(0),
      workLength(0),
      columnCount(0),
      workColumnCount(0),
      missingCount(0),
      workMissingCount(0),
      textWidth(0),
      workTextWidth(0),
      workIndex(0),
      valuesCopied(MFALSE),
      attributesCopied(MFALSE),
      orderKind(0) {}

// Destruction frees the local store, the value order and the legal values without
// saving anything for undo: the owning variable is being destroyed, and a save would
// copy it while it is half gone.
WorkVariableData::~WorkVariableData() = default;

MBOOL WorkVariableData::mClearDataChanged() {
  changed = MFALSE;
  changedAux = MFALSE;
  return MFALSE;
}

MBOOL WorkVariableData::mSetDataChanged(MBOOL flag) {
  changed = flag;
  if (flag) changedAux = MFALSE;
  return flag;
}

MBOOL WorkVariableData::mIsConstant() const { return owner && owner->kind == VT_CONST ? MTRUE : MFALSE; }
MBOOL WorkVariableData::mIsColumn() const { return owner && owner->kind == VT_COL ? MTRUE : MFALSE; }

void WorkVariableData::mSaveForUndo(MBOOL noValues) const {
  if (owner) mSaveVariableRefForUndo(owner, noValues);
}

// A column's local values changed: its worksheet is told.
void WorkVariableData::mNoteColumnChangedInObject() const {
  if (!mIsColumn() || !owner->handle) return;
  if (Worksheet* worksheet = mGetWorksheetFromHandle(owner->handle))
    worksheet->mNoteObjectColumnChanged(owner->number);
}

// ------------------------------------------------------------------ counts

INT4 WorkVariableData::mGetElementCt() const { return mIsDataLocal() ? elementCount : workLength; }

INT4 WorkVariableData::mGetColCt() const { return mIsDataLocal() ? columnCount : workColumnCount; }

INT4 WorkVariableData::mGetTextWidth() const { return mIsDataLocal() ? textWidth : workTextWidth; }

INT4 WorkVariableData::mGetRowCt() const {
  if (mIsDataLocal()) return columnCount > 0 ? elementCount / columnCount : 0;
  if (mIsConstant()) return 1;
  if (owner && owner->kind == VT_MAT) return workColumnCount > 0 ? workLength / workColumnCount : 0;
  return workTextWidth > 0 ? workLength / ((workTextWidth + 7) / 8) : workLength;
}

INT4 WorkVariableData::mGetLocalCapacity() const {
  if (numbers) return static_cast<INT4>(numbers->capacity());
  if (texts) return static_cast<INT4>(texts->capacity());
  return 0;
}

MBOOL WorkVariableData::mIsDataUnset() const {
  if (mIsConstant()) {
    double value = mGetNumericValue(1, 1);
    double unset = kSystemConstants.UNSET;
    return memcmp(&value, &unset, sizeof value) == 0 && workTextWidth == 0 ? MTRUE : MFALSE;
  }
  return workLength > 0 && workIndex != 0 ? MFALSE : MTRUE;
}

MBOOL WorkVariableData::mIsDataEmpty() const {
  if (!mIsDataLocal()) return mIsDataUnset();
  return elementCount < 1 ? MTRUE : MFALSE;
}

// ------------------------------------------------------------ reading values

MBOOL WorkVariableData::mIsMissing(INT4 row, INT4 column) const {
  const INT4 rows = mGetRowCt();
  bool inside = true;
  if (!(row >= 1 && row <= rows)) {
    mAssert("i4Row>=1 && i4Row<=mGetRowCt()", QVX_MODULE, __LINE__, MFALSE, 0);
    inside = false;
  }
  if (!(column >= 1 && column <= mGetColCt())) {
    mAssert("i4Col>=1 && i4Col<=mGetColCt()", QVX_MODULE, __LINE__, MFALSE, 0);
    inside = false;
  }
  // No element outside the store is read: it counts as missing.
  if (!inside) return MTRUE;
  if (!mIsDataLocal()) {
    if (workTextWidth > 0) return workdata::AreaText(*this, row).empty() ? MTRUE : MFALSE;
    const double* words = workdata::AreaWords(*this);
    const int64_t at = workdata::AreaPosition(*this, row, column);
    return !words || at < 0 ? MTRUE : IsMissingNumber(words[at]);
  }
  if (eDataType == DATA_NONE) return MTRUE;
  const size_t position = static_cast<size_t>(column - 1) * rows + (row - 1);
  if (eDataType == DATA_NUMERIC) {
    if (!numbers || position >= numbers->size()) return MTRUE;
    return IsMissingNumber((*numbers)[position]);
  }
  if (!texts || position >= texts->size()) return MTRUE;
  return mGetLastNonblank((*texts)[position].Text()) == -1 ? MTRUE : MFALSE;
}

// Rows and columns outside the store give the missing value; nothing outside it is read.
double WorkVariableData::mGetNumericValue(INT4 row, INT4 column) const {
  if (!mIsDataLocal()) {
    const double* words = workdata::AreaWords(*this);
    const int64_t at = workdata::AreaPosition(*this, row, column);
    return words && at >= 0 ? words[at] : kMissingValue;
  }
  if (eDataType == DATA_NONE || elementCount < 1 || !numbers) return kMissingValue;
  const INT4 rows = columnCount > 0 ? elementCount / columnCount : 0;
  if (row < 1 || row > rows || column < 1 || column > columnCount) return kMissingValue;
  const size_t position = static_cast<size_t>(column - 1) * rows + (row - 1);
  if (position >= numbers->size()) return kMissingValue;
  return (*numbers)[position];
}

namespace {

// The stored string at (row, column) of a local text store, or null outside it.
const String* LocalText(const std::vector<String>* texts, INT4 elementCount, INT4 columnCount,
                        INT4 row, INT4 column) {
  if (!texts || columnCount < 1) return nullptr;
  const INT4 rows = elementCount / columnCount;
  if (row < 1 || row > rows || column < 1 || column > columnCount) return nullptr;
  const size_t position = static_cast<size_t>(column - 1) * rows + (row - 1);
  return position < texts->size() ? &(*texts)[position] : nullptr;
}

}  // namespace

INT4 WorkVariableData::mGetTextValue(INT4 row, INT4 column, char* buffer, INT4 bufferSize) const {
  if (!buffer || bufferSize < 1) return 0;
  if (!mIsDataLocal()) {
    const std::string text = column == 1 ? workdata::AreaText(*this, row) : std::string();
    const INT4 length = std::min(static_cast<INT4>(text.size()), bufferSize - 1);
    memcpy(buffer, text.data(), static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
  }
  const String* text = eDataType == DATA_TEXT ? LocalText(texts.get(), elementCount, columnCount, row, column)
                                              : nullptr;
  INT4 length = text ? std::min(text->Length(), bufferSize - 1) : 0;
  if (length > 0) memcpy(buffer, text->Text(), static_cast<size_t>(length));
  buffer[length] = '\0';
  return length;
}

INT4 WorkVariableData::mGetTextValueString(INT4 row, INT4 column, String*& string) const {
  delete string;
  string = nullptr;
  if (!mIsDataLocal()) {
    string = new String(column == 1 ? workdata::AreaText(*this, row).c_str() : "");
    return string->Length();
  }
  const String* text = eDataType == DATA_TEXT ? LocalText(texts.get(), elementCount, columnCount, row, column)
                                              : nullptr;
  string = new String(text ? text->Text() : "");
  return string->Length();
}

// The column argument is not used by the local store: every caller passes 1 and
// receives all stored values.
void WorkVariableData::mGetNumericValues(INT4, INT4& count, double*& values) const {
  count = 0;
  values = nullptr;
  if (!mIsDataLocal()) {
    const double* words = workdata::AreaWords(*this);
    if (!words || workTextWidth > 0) return;
    count = workLength;
    values = new double[static_cast<size_t>(count)];
    std::copy(words, words + count, values);
    return;
  }
  if (eDataType == DATA_NONE || elementCount < 1 || !numbers || numbers->empty()) return;
  count = static_cast<INT4>(numbers->size());
  values = new double[numbers->size()];
  std::copy(numbers->begin(), numbers->end(), values);
}

void WorkVariableData::mGetNumericValuesAt(INT4 column, const std::vector<INT4>& rowList, INT4& count,
                                           double*& values) const {
  count = static_cast<INT4>(rowList.size());
  values = count > 0 ? new double[rowList.size()] : nullptr;
  for (INT4 i = 0; i < count; ++i) values[i] = mGetNumericValue(rowList[i], column);
}

INT4 WorkVariableData::mGetTextValues(INT4, INT4& count, String*& array) const {
  if (!mIsDataLocal()) {
    count = workTextWidth > 0 ? workdata::AreaRows(*this) : 0;
    array = new String[static_cast<size_t>(count)];
    INT4 longest = 0;
    for (INT4 i = 0; i < count; ++i) {
      array[i] = String(workdata::AreaText(*this, i + 1).c_str());
      longest = std::max(longest, array[i].Length());
    }
    return longest;
  }
  const bool any = eDataType == DATA_TEXT && texts;
  count = any ? static_cast<INT4>(texts->size()) : 0;
  array = new String[static_cast<size_t>(count)];
  INT4 longest = 0;
  for (INT4 i = 0; i < count; ++i) {
    array[i] = (*texts)[i];
    longest = std::max(longest, array[i].Length());
  }
  return longest;
}

INT4 WorkVariableData::mGetTextValuesAt(INT4 column, const std::vector<INT4>& rowList, INT4& count,
                                        String*& array) const {
  count = static_cast<INT4>(rowList.size());
  array = new String[rowList.size()];
  INT4 longest = 0;
  const bool local = mIsDataLocal();
  for (INT4 i = 0; i < count; ++i) {
    if (!local) {
      if (column == 1) array[i] = String(workdata::AreaText(*this, rowList[i]).c_str());
      longest = std::max(longest, array[i].Length());
      continue;
    }
    const String* text = eDataType == DATA_TEXT
                             ? LocalText(texts.get(), elementCount, columnCount, rowList[i], column)
                             : nullptr;
    if (text) array[i] = *text;
    longest = std::max(longest, array[i].Length());
  }
  return longest;
}

// ------------------------------------------------------------ the local store

void WorkVariableData::mFreeLocalStore() {
  numbers.reset();
  texts.reset();
  eDataType = DATA_NONE;
  textWidth = 0;
  elementCount = 0;
  columnCount = 0;
  missingCount = 0;
}

namespace {

// Makes room for needed elements: a store that must grow takes at least
// needed + spare and at least half again its old capacity, so that filling a column
// element by element moves each element a bounded number of times.
template <typename Store>
void Grow(Store& store, size_t needed, size_t spare) {
  if (store.size() >= needed || store.capacity() >= needed + spare) return;
  size_t capacity = std::max(needed + spare, store.capacity() + store.capacity() / 2);
  store.reserve(capacity);
}

}  // namespace

MBOOL WorkVariableData::mReserveData(INT4 type, INT4 rows, INT4 columns) {
  eDataType = type;
  const INT4 needed = std::max(rows, 0) * std::max(columns, 0);
  const size_t spare = mIsColumn() ? kColumnSpare : 0;
  if (type == DATA_NUMERIC) {
    if (!numbers) numbers = std::make_unique<NumberStore>();
    Grow(*numbers, static_cast<size_t>(needed), spare);
  } else if (type == DATA_TEXT) {
    if (!texts) texts = std::make_unique<std::vector<String>>();
    Grow(*texts, static_cast<size_t>(needed), spare);
  }
  columnCount = columns;
  elementCount = std::max(elementCount, needed);
  mSetDataChanged(MTRUE);
  return MTRUE;
}

void WorkVariableData::mClearData() {
  mSetLocalDataChanged(MTRUE);
  mFreeLocalStore();
  attributesCopied = MFALSE;
  valuesCopied = MFALSE;
  if (mIsConstant()) workTextWidth = 0;
  mSetDataChanged(MTRUE);
}

// ------------------------------------------------------------ writing values

// The local single-value setters keep a one-column store: a value in column 1
// (growing the column as needed), or in place inside a store of several columns.
// A value that would have to reshape a store of several columns is refused.
//
// In the work area a column stores its cells through the column storage, which
// grows (and widens) the column; a matrix stores its elements the same way. The
// work area's missing count then becomes unknown, so that it is counted again.

namespace {

// The owner's kind and number.
INT4 OwnerKind(const VariableRef* owner) { return owner ? owner->kind : VT_COL; }
INT4 OwnerNumber(const VariableRef* owner) { return owner ? owner->number : 0; }

}  // namespace

MBOOL WorkVariableData::mSetNumericValue(INT4 row, INT4 column, double value, MBOOL saveUndo) {
  if (saveUndo) mSaveForUndo(MFALSE);
  if (!mIsDataLocal()) {
    const INT4 number = OwnerNumber(owner);
    const MBOOL stored = OwnerKind(owner) == VT_MAT ? mWorksheetWorkArea().setMatElement(number, row, column, value)
                                                     : mWorksheetWorkArea().setColCellValue(number, row, value);
    if (!stored) return MFALSE;
    mCNoteVariableChanged(OwnerKind(owner), number);
    mSetWorkMissingCount(-1);
  } else {
    if (row < 1 || column < 1) return MFALSE;
    if (column == 1 && columnCount <= 1) {
      mReserveData(DATA_NUMERIC, row, 1);
      if (numbers->size() < static_cast<size_t>(row)) numbers->resize(static_cast<size_t>(row), kMissingValue);
      (*numbers)[static_cast<size_t>(row) - 1] = value;
    } else {
      const INT4 rows = mGetRowCt();
      const size_t position = static_cast<size_t>(column - 1) * rows + (row - 1);
      if (eDataType != DATA_NUMERIC || !numbers || row > rows || column > columnCount ||
          position >= numbers->size())
        return MFALSE;
      (*numbers)[position] = value;
    }
    mSetLocalDataChanged(MTRUE);
    mNoteColumnChangedInObject();
  }
  missingCount = -1;
  if (mIsConstant()) present = MTRUE;
  mSetDataChanged(MTRUE);
  return MTRUE;
}

// An empty text is stored in the work area as one blank.
MBOOL WorkVariableData::mSetTextValue(INT4 row, INT4 column, const char* text, MBOOL saveUndo) {
  if (saveUndo) mSaveForUndo(MFALSE);
  INT4 n = TextLength(text);
  if (!mIsDataLocal()) {
    if (OwnerKind(owner) != VT_COL) return MFALSE;
    if (n == 0) {
      text = " ";
      n = 1;
    }
    if (!mWorksheetWorkArea().setColCellText(OwnerNumber(owner), row, text)) return MFALSE;
    mCNoteVariableChanged(VT_COL, OwnerNumber(owner));
    mSetWorkMissingCount(-1);
    if (workTextWidth < n) mSetWorkTextWidth(n);
  } else {
    if (row < 1 || column < 1) return MFALSE;
    if (column == 1 && columnCount <= 1) {
      mReserveData(DATA_TEXT, row, 1);
      if (texts->size() < static_cast<size_t>(row)) texts->resize(static_cast<size_t>(row));
      (*texts)[static_cast<size_t>(row) - 1] = String(text);
    } else {
      const INT4 rows = mGetRowCt();
      const size_t position = static_cast<size_t>(column - 1) * rows + (row - 1);
      if (eDataType != DATA_TEXT || !texts || row > rows || column > columnCount || position >= texts->size())
        return MFALSE;
      (*texts)[position] = String(text);
    }
    mSetLocalDataChanged(MTRUE);
    mNoteColumnChangedInObject();
    textWidth = std::max(textWidth, n);
    if (mIsConstant()) workTextWidth = textWidth;
  }
  if (mIsConstant()) present = MTRUE;
  mSetDataChanged(MTRUE);
  missingCount = -1;
  return MTRUE;
}

MBOOL WorkVariableData::mSetNumericValues(INT4 rows, INT4 columns, const double* values, MBOOL saveUndo) {
  if (saveUndo) mSaveForUndo(MFALSE);
  const bool local = mIsDataLocal() != MFALSE;
  if (!local) {
    if (!workdata::PlaceNumbers(*this, rows, columns, values)) return MFALSE;
    mCNoteVariableChanged(OwnerKind(owner), OwnerNumber(owner));
  } else {
    mClearData();
    mReserveData(DATA_NUMERIC, rows, columns);
    if (values) numbers->assign(values, values + elementCount);
    else numbers->assign(static_cast<size_t>(elementCount), kMissingValue);
    mSetLocalDataChanged(MTRUE);
  }
  mNoteColumnChangedInObject();
  missingCount = -1;
  if (local) present = MTRUE;
  mSetDataChanged(MTRUE);
  return MTRUE;
}

MBOOL WorkVariableData::mSetNumericValues(INT4 rows, INT4 columns, NumberStore&& values, MBOOL saveUndo) {
  const size_t count = static_cast<size_t>(std::max(rows, 0)) * static_cast<size_t>(std::max(columns, 0));
  if (!mIsDataLocal() || values.size() != count || count == 0)
    return mSetNumericValues(rows, columns, values.empty() ? nullptr : values.data(), saveUndo);
  if (saveUndo) mSaveForUndo(MFALSE);
  mClearData();
  mReserveData(DATA_NUMERIC, 0, columns);
  *numbers = std::move(values);
  elementCount = static_cast<INT4>(count);
  mSetLocalDataChanged(MTRUE);
  mNoteColumnChangedInObject();
  missingCount = -1;
  present = MTRUE;
  mSetDataChanged(MTRUE);
  return MTRUE;
}

MBOOL WorkVariableData::mSetTextValues(INT4 rows, INT4 columns, const char* const* values, INT4 width,
                                       MBOOL saveUndo) {
  if (saveUndo) mSaveForUndo(MFALSE);
  if (!mIsDataLocal()) {
    // The work area holds texts of 1 to 80 characters; longer ones are cut.
    constexpr INT4 kLongestText = 80;
    const INT4 stored = std::clamp(width, 1, kLongestText);
    if (OwnerKind(owner) != VT_COL) return MFALSE;
    if (!workdata::PlaceTexts(*this, rows * columns, stored, values)) return MFALSE;
    mNoteColumnChangedInObject();
    mCNoteVariableChanged(VT_COL, OwnerNumber(owner));
    if (workTextWidth != stored) mSetWorkTextWidth(stored);
  } else {
    mClearData();
    mReserveData(DATA_TEXT, rows, columns);
    for (INT4 i = 0; i < elementCount; ++i) texts->push_back(String(values ? values[i] : nullptr));
    mSetLocalDataChanged(MTRUE);
    mNoteColumnChangedInObject();
    textWidth = width;
    if (mIsConstant()) workTextWidth = textWidth;
  }
  if (mIsConstant()) present = MTRUE;
  mSetDataChanged(MTRUE);
  missingCount = -1;
  return MTRUE;
}
