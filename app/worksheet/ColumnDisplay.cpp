// Column display: a column's cell texts and value texts, its automatic format,
// width fitting and the format resets (the WorkColumn members declared in
// WorkVariableKinds.h; the computations in ColumnDisplay.h).
//
// These run on the columns of the current worksheet: the format type is read and
// changed through the access layer by the column's own number, and the data editor
// measures texts and sets widths for the column of that number. Replacing the
// format type may replace the column's format object, so `format` is read afresh
// after every such call.
#define QVX_MODULE "ColumnDisplay"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "worksheet/FormatAccess.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/WorkAreaWords.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/VariableNames.h"
#include "kernels/NumberFields.h"
#include "worksheet/WorksheetLinks.h"
#include "qvxbase.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/ColumnDisplay.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/Worksheet.h"

namespace {

// Format types (the access layer's numbering).
constexpr INT4 kTypeText = 0;
constexpr INT4 kTypeFixed = 1;
constexpr INT4 kTypeExponential = 2;
constexpr INT4 kTypeDateTime = 3;
constexpr INT4 kTypeUntyped = 4;

constexpr INT4 kSignificant = 6;    // significant digits the automatic format shows
constexpr INT4 kMostDecimals = 7;   // decimals of an automatic fixed format at most
constexpr INT4 kMostDigits = 10;    // more digits before the point go exponential
constexpr INT4 kExponentExtra = 4;  // "E+99"

bool IsTextColumn(const WorkColumn& column) { return column.mHoldsText(); }

// Writes a field of w characters (w within the buffer): the text's first w
// characters, right-aligned when shorter and asked for, else left-aligned; the
// rest blanks; terminated.
void PutField(const char* text, INT4 length, INT4 w, bool right, char* buffer) {
  memset(buffer, ' ', static_cast<size_t>(w));
  buffer[w] = '\0';
  const INT4 n = std::min(length, w);
  memcpy(buffer + (right && length < w ? w - length : 0), text, static_cast<size_t>(n));
}

// The width kept within the buffer (and not below 0).
INT4 FieldWidth(INT4 w, INT4 bufferSize) { return std::clamp<INT4>(w, 0, std::max<INT4>(bufferSize - 1, 0)); }

INT4 CellWidth(const WorkColumn& column, bool atPrintWidth) {
  if (!atPrintWidth) return column.format->mGetDisplayWidth();
  return IsTextColumn(column) ? column.cmVarData.mGetTextWidth() : mGetColPrintWidth(column.ref.number);
}

// The two cell-text operations: the display width or the print width.
void CellText(WorkColumn& column, INT4 row, bool atPrintWidth, char* buffer, INT4* lengthOut, INT4 bufferSize) {
  if (lengthOut) *lengthOut = 0;
  if (!buffer || bufferSize < 1) return;
  INT4 w = FieldWidth(CellWidth(column, atPrintWidth), bufferSize);
  PutField("", 0, w, false, buffer);
  if (lengthOut) *lengthOut = w;
  if (row < 1 || row > column.cmVarData.mGetRowCt()) return;
  const INT4 number = column.ref.number;
  if (mIsMacroLocalVar(VT_COL, number)) {
    // A macro's own column is refreshed here: no command refresh reaches it.
    column.mResetFormatIfEmpty();
    column.mChooseAutomaticFormat();
    w = FieldWidth(CellWidth(column, atPrintWidth), bufferSize);
    PutField("", 0, w, false, buffer);
    if (lengthOut) *lengthOut = w;
  }
  if (!IsTextColumn(column)) {
    char cell[400];
    INT4 length = 0;
    mDEFormatNumericCell(number, row, 0, cell, &length, sizeof cell);
    PutField(cell, length, w, true, buffer);
  } else {
    String* text = nullptr;
    column.cmVarData.mGetTextValueString(row, 1, text);
    text->StripTrailing();
    PutField(text->Text(), text->Length(), w, false, buffer);
    delete text;
  }
}

// The label the heading shows (the name; empty when unnamed), measured by the data
// editor.
INT4 HeadingWidth(const WorkColumn& column) {
  char label[MAX_LABEL_LENGTH + 1];
  column.mGetVariableLabel(MAX_LABEL_LENGTH - 1, label, LABEL_ALLOW_EMPTY, FMT_LEFT);
  return mDEMeasureText(label, column.ref.number, MFALSE);
}

// The column's values where they are now: its local store or the work area.
const double* ColumnValues(const WorkColumn& column, INT4& rows) {
  const WorkVariableData& data = column.cmVarData;
  if (data.mIsDataLocal()) {
    if (!data.numbers) {
      rows = 0;
      return nullptr;
    }
    rows = std::min(rows, static_cast<INT4>(data.numbers->size()));
    return data.numbers->data();
  }
  const WorkArea& work = mWorkArea();
  if (data.workIndex < 1 || !work.base) {
    rows = 0;
    return nullptr;
  }
  return work.Words(data.workIndex + 1);
}

// The row mask of the column's worksheet, when it has one in force.
const RowMask* OwnerMask(const WorkColumn& column) {
  if (!column.ref.handle) return nullptr;
  const Worksheet* worksheet = mGetWorksheetFromHandle(column.ref.handle);
  return worksheet && worksheet->rowMask.rows >= 1 ? &worksheet->rowMask : nullptr;
}

// Text data: the text format, and the width of the longest text or the heading.
void ChooseTextFormat(WorkColumn& column) {
  const INT4 number = column.ref.number;
  mSetRCFormatType(VT_COL, number, kTypeText);
  if (!column.format->autoWiden) return;
  INT4 w = 0, widest = 0;
  if (mPrefGetFastBestFormat()) w = mDEMeasureVisibleRows(number);
  else if (mFollowedColumnTextWidth(number, column.cmVarData.mGetRowCt(), widest)) w = mDEWidthForRows(number, widest);
  else w = mDEMeasureAllRows(number);
  column.mFitColumnWidth(std::max(w, HeadingWidth(column)));
  column.mSetDataWidth(column.cmVarData.mGetTextWidth());
}

// Date/time data keep their format; the width follows its layout (the print width
// of a date/time column).
void FitDateTimeWidth(WorkColumn& column) {
  if (!column.format->autoWiden) return;
  const INT4 layout = mGetColPrintWidth(column.ref.number);
  column.mFitColumnWidth(std::max(layout, HeadingWidth(column)));
  column.mSetDataWidth(layout);
}

// Widens the column for the widest number the format can show: the sample has a
// sign when the data do, the digits and decimals as nines, and "E+99" when
// exponential.
void FitNumericWidth(WorkColumn& column, double minimum, INT4 digits, INT4 decimals, bool exponential) {
  const INT4 number = column.ref.number;
  INT4 w = (exponential ? kExponentExtra : 0) + decimals + digits;
  std::string sample;
  if (minimum < 0) {
    sample.push_back('-');
    ++w;
  }
  sample.append(static_cast<size_t>(std::max(digits, 0)), '9');
  if (decimals > 0) {
    sample.push_back('.');
    sample.append(static_cast<size_t>(decimals), '9');
    ++w;
  }
  if (exponential) sample += "E+99";
  if (mDETextOverflows(sample.c_str(), number)) w = mDEMeasureText(sample.c_str(), number, MFALSE);
  column.mFitColumnWidth(std::max(w, HeadingWidth(column)));
  column.mSetDataWidth(w);
}

// Numeric data: fixed decimal with as many decimals as the values use (at most 7
// and what 6 significant digits of the largest magnitude leave), or exponential
// with 5 decimals when that magnitude needs more than 10 digits. Result 1 when the
// number of decimals changed.
MBOOL ChooseNumericFormat(WorkColumn& column, INT4 rows) {
  const INT4 number = column.ref.number;
  mSetRCFormatType(VT_COL, number, kTypeFixed);
  const INT4 oldDecimals = column.format->mGetDecimals();
  const double* values = ColumnValues(column, rows);
  const RowMask* mask = OwnerMask(column);
  const INT4 missing = column.cmVarData.mCountMissing(MFALSE);
  ColumnFormatMemo& memo = column.formatMemo;
  ColumnFormatScan scan;
  if (memo.followed && !mask && missing >= 0 && memo.rows == rows && memo.missing == missing) {
    scan = memo.scan;
    memo.followed = false;
  } else {
    scan = mScanColumnForFormat(values, rows, mask, -kMostDecimals);
    memo = mask || missing < 0 ? ColumnFormatMemo{} : mFormatMemo(scan, rows, missing);
  }
  const double largest = std::max(-scan.minimum, scan.maximum);
  INT4 digits = 1;
  INT4 decimals = 0;
  if (largest != 0) OUTDIGITS(largest, kSignificant, digits, decimals);
  const bool exponential = digits > kMostDigits;
  if (!exponential) {
    decimals = std::max(0, std::min({decimals, kMostDecimals, -scan.decimalExponent}));
    mSetRCFormatType(VT_COL, number, kTypeFixed);
    column.format->mSetDecimals(decimals);
    column.format->mSetDigits(decimals > 0 && digits > 7 ? 7 : digits);
  } else {
    decimals = kSignificant - 1;
    digits = 1;
    mSetRCFormatType(VT_COL, number, kTypeExponential);
    column.format->mSetDecimals(decimals);
  }
  if (column.format->autoWiden) FitNumericWidth(column, scan.minimum, digits, decimals, exponential);
  return column.format->mGetDecimals() != oldDecimals ? MTRUE : MFALSE;
}

}  // namespace

// ------------------------------------------------------------------- cell texts

void WorkColumn::mGetCellDisplayText(INT4 row, char* buffer, INT4* lengthOut, INT4 bufferSize) {
  CellText(*this, row, false, buffer, lengthOut, bufferSize);
}

void WorkColumn::mFormatCellText(INT4 row, INT4, char* buffer, INT4* lengthOut, INT4 bufferSize) {
  CellText(*this, row, true, buffer, lengthOut, bufferSize);
}

void WorkColumn::mFormatValue(double value, char* buffer, INT4* lengthOut, INT4 column, INT4 bufferSize) {
  if (lengthOut) *lengthOut = 0;
  if (!buffer || bufferSize < 1) return;
  std::string text;
  switch (mGetRCFormatType(VT_COL, column)) {
    case kTypeDateTime: {
      TimeFormatRecord record;
      format->mGetPackedTimeFormat(&record);
      mTimeCls* object = mTimeProgramObject();
      mTimeFmtUnpack(object, &record);
      char printed[kTimeTextMax + 2] = {};
      mTimeFormat(object, value, 0, printed);
      text = printed;
      break;
    }
    case kTypeExponential: text = mExponentialText(value, format->mGetDecimals(), mGetOutputDecimal()); break;
    // An untyped or text format asserts here and gives 0 decimals.
    default: text = mFixedDecimalText(value, format->mGetDecimals(), mGetOutputDecimal()); break;
  }
  const INT4 length = std::min(static_cast<INT4>(text.size()), bufferSize - 1);
  memcpy(buffer, text.data(), static_cast<size_t>(length));
  buffer[length] = '\0';
  if (lengthOut) *lengthOut = length;
}

// ------------------------------------------------------------- automatic format

bool WorkColumn::mHoldsText() const { return cmVarData.mGetTextWidth() > 0 || cmVarData.eDataType == DATA_TEXT; }

MBOOL WorkColumn::mChooseAutomaticFormat() {
  const INT4 number = ref.number;
  const INT4 rows = cmVarData.mGetRowCt();
  const INT4 oldType = mGetRCFormatType(VT_COL, number);
  MBOOL decimalsChanged = MFALSE;
  if (!updateMark) {
    // A command is working on the column: its values are not final yet.
    format->mSetFormatAutomatic(MTRUE);
    format->mSetFormatAttrC(MFALSE);
  } else if (rows > 0 && format->automatic && cmVarData.present) {
    if (IsTextColumn(*this)) ChooseTextFormat(*this);
    else if (oldType == kTypeDateTime) FitDateTimeWidth(*this);
    else decimalsChanged = ChooseNumericFormat(*this, rows);
  }
  return mGetRCFormatType(VT_COL, number) != oldType || decimalsChanged ? MTRUE : MFALSE;
}

void WorkColumn::mFollowStoredValue(INT4 row, double oldValue, double value, INT4 rowsBefore, INT4 missingBefore) {
  ColumnFormatMemo& memo = formatMemo;
  INT4 rows = cmVarData.mGetRowCt();
  const INT4 missing = cmVarData.mCountMissing(MFALSE);
  const bool fits = memo.rows >= 0 && memo.rows == rowsBefore && memo.missing == missingBefore &&
                    missingBefore >= 0 && missing >= 0 && !OwnerMask(*this);
  const double* values = fits ? ColumnValues(*this, rows) : nullptr;
  if (!fits || !mFollowFormatMemo(memo, values, rows, row, oldValue, value, -kMostDecimals)) {
    memo = ColumnFormatMemo{};
    return;
  }
  memo.missing = missing;
  memo.followed = true;
}

// ---------------------------------------------------------------- width fitting

void WorkColumn::mFitColumnWidth(INT4 width) {
  if (width > format->width) {
    mDESetColumnWidth(ref.number, width, MTRUE);
    return;
  }
  mDESetColumnWidth(ref.number, std::max(width, mGetDefaultColWidth()), MTRUE);
  format->mSetFormatWidthDefault(width);
}

void WorkColumn::mSetDataWidth(INT4 width) { format->mSetFormatWidthDefault(width); }

void WorkColumn::mFitTextToColumn(const char* text) {
  if (!format->autoWiden || !mDETextOverflows(text, ref.number)) return;
  const INT4 width = mDEMeasureText(text, ref.number, MTRUE);
  mFitColumnWidth(width);
  mSetDataWidth(width);
}

// ----------------------------------------------------------------------- resets

void WorkColumn::mResetFormatIfEmpty() {
  if (cmVarData.mGetRowCt() > 0) {
    cmVarData.mSetDataPresent(MTRUE);
    return;
  }
  format->mSetFormatAutomatic(MTRUE);
  mSetRCFormatType(VT_COL, ref.number, kTypeUntyped);
  cmVarData.mSetTextWidth(0);
  cmVarData.mSetDataPresent(MFALSE);
  if (!name) {
    mDESetColumnWidth(ref.number, mGetDefaultColWidth(), MTRUE);
    format->mSetFormatAttrC(MFALSE);
    format->mSetFormatAttrD(MTRUE);
  }
}

void WorkColumn::mResetFormatToDefault() {
  mSetRCFormatType(VT_COL, ref.number, kTypeFixed);
  WorkFormat* numeric = format;
  const INT4 standard = mGetDefaultColWidth();
  numeric->mSetFormatWidth(standard);
  numeric->mSetFormatWidthDefault(standard);
  numeric->mSetFormatAttrC(MFALSE);
  numeric->mSetDecimals(0);
  numeric->mSetFormatAutomatic(MTRUE);
  cmVarData.mSetDataPresent(MFALSE);
  numeric->mSetDigits(1);
  mSetVariableUpdateMark(MTRUE);
  mSetVariableModifiedFlag(MFALSE);
  numeric->mSetFormatAttrF(MFALSE);
  numeric->mSetFormatAttrD(MTRUE);
  numeric->mSetFormatAttrE(0);
}

void WorkColumn::mResetColumnToNumeric() {
  const INT4 width = format->width;
  const INT4 dataWidth = format->dataWidth;
  mResetFormatToDefault();
  format->mSetFormatWidth(width);
  format->mSetFormatWidthDefault(dataWidth);
  mDESetColumnWidth(ref.number, mGetDefaultColWidth(), MTRUE);
  cmVarData.mSetWorkTextWidth(0);
  mWorksheetLinks().noteColumnChange(ref.number);
  mSetVariableModifiedCache(MTRUE);
}

// ---------------------------------------------------------------------- heading

void WorkColumn::mSetHeadingTexts() {
  char numberText[16];
  snprintf(numberText, sizeof numberText, "%ld", static_cast<long>(ref.number));
  // The heading shows at most 9 characters of the name.
  char label[16];
  mGetVariableLabel(9, label, LABEL_ALLOW_EMPTY, FMT_LEFT);
  const std::string nameText = label[0] ? std::string("(") + label + ")" : std::string();
  mDESetMessageArgs(numberText, nameText.c_str(), "", "");
  mSetVariableModifiedCache(MTRUE);
}
