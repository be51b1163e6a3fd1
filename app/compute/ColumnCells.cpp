// Single cells and matrix elements of the current worksheet (and of another open
// worksheet for the DDE server), and the pass-throughs to a variable's data object
// (see ColumnStorage.h).
#define QVX_MODULE "ColumnStorage"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ColumnStorageInternal.h"
#include "compute/DataWindowNotices.h"
#include "compute/DdeCellRecord.h"
#include "compute/TemporarilyCurrent.h"
#include "qvxconsts.h"
#include "compute/VariableAccess.h"
#include "worksheet/ColumnDisplay.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

using columnstorage::WorkAreaInForce;
using columnstorage::WordsPerRow;

namespace {

// The data object of the variable, or of the default variable when it is absent.
const WorkVariableData& DataOf(INT4 kind, INT4 number) {
  const WorkVariable* variable = mFindRCVariable(kind, number);
  return (variable ? variable : mGetDefaultVariable())->cmVarData;
}

bool IsBlankOrZero(char c) { return c == ' ' || c == '\0'; }

}  // namespace

// Chooses where the cell readers look: MTRUE sends them to the variable's data object, MFALSE to
// the work area. The data object is used while a worksheet is temporarily current, when the
// current worksheet is not the workbook's current one, or when it is the one a yield loop runs on.
MBOOL mUsesLocalValues() {
  if (mCIsTempCurrentWorksheet()) return MTRUE;
  Worksheet* current = mGetCurrentWorksheet();
  if (current && current->handle != mGetWorkBook()->currentHandle) return MTRUE;
  if (mInYieldLoop() && current && current->handle == mGetYieldLoopWorksheet()) return MTRUE;
  return MFALSE;
}

// ------------------------------------------------------------------------ reading

double mGetColCellValue(INT4 c, INT4 row, Worksheet*) {
  if (mUsesLocalValues()) return DataOf(VT_COL, c).mGetNumericValue(row, 1);
  // A row past the end is reported as a caller's error, while a row below 1 just yields the
  // missing value; either way the work area is not read outside the column.
  if (row > mGetRCRowCt(VT_COL, c)) {
    mAssert("i4Row <= mGetRCRowCt( VT_COL, i4Col )", QVX_MODULE, __LINE__, MFALSE, 0);
    return kMissingValue;
  }
  if (row < 1) return kMissingValue;
  // The address is that of the word before the first row, so the row number is added as it is:
  // with address 100, row 3 is word 103.
  return mWorkArea().Word(mGetRCAddress(VT_COL, c) + row);
}

double mGetMatElement(INT4 m, INT4 row, INT4 col) {
  if (mUsesLocalValues()) return DataOf(VT_MAT, m).mGetNumericValue(row, col);
  const INT4 rows = mGetRCRowCt(VT_MAT, m);
  if (row > rows) {
    mAssert("i4Row <= i4RowCt", QVX_MODULE, __LINE__, MFALSE, 0);
    return kMissingValue;
  }
  if (col > mGetRCColCt(VT_MAT, m)) {
    mAssert("i4Col <= mGetRCColCt( VT_MAT, i4Matrix )", QVX_MODULE, __LINE__, MFALSE, 0);
    return kMissingValue;
  }
  if (row < 1 || col < 1) return kMissingValue;
  // Elements lie column after column, each column taking `rows` words. With address 100 and 4
  // rows, row 2 of column 3 is word 100 + 2 x 4 + 2 = 110.
  return mWorkArea().Word(mGetRCAddress(VT_MAT, m) + (col - 1) * rows + row);
}

// Returns a pointer to the cell's characters in place, not a terminated copy, so callers must
// bound their access by the row's width. It is null when the row is out of range.
char* mGetColCellAddr(INT4 c, INT4 row, Worksheet*) {
  if (row > mGetRCRowCt(VT_COL, c)) {
    mAssert("i4Row <= mGetRCRowCt( VT_COL, i4Col )", QVX_MODULE, __LINE__, MFALSE, 0);
    return nullptr;
  }
  if (row <= 0) {
    mAssert("i4Row > 0", QVX_MODULE, __LINE__, MFALSE, 0);
    return nullptr;
  }
  // Each row starts on a word boundary, so the step is whole words of 8 bytes, not the text width.
  // At two words a row, row 3 begins 32 bytes in.
  const size_t rowBytes = static_cast<size_t>(WordsPerRow(mGetRCTextWidth(VT_COL, c))) * 8;
  return mGetRCTextPtr(VT_COL, c) + static_cast<size_t>(row - 1) * rowBytes;
}

INT4 mGetColCellText(INT4 c, INT4 row, Worksheet* worksheet, char* buffer, INT4 bufferSize) {
  if (!buffer || bufferSize < 1) return 0;
  // Terminated first, so that each early return of 0 below leaves an empty text.
  buffer[0] = '\0';
  if (mUsesLocalValues()) {
    const WorkVariableData& data = DataOf(VT_COL, c);
    if (row < 1 || row > data.mGetRowCt()) return 0;
    return data.mGetTextValue(row, 1, buffer, bufferSize);
  }
  if (row < 1 || row > mGetRCRowCt(VT_COL, c)) return 0;
  // One byte is kept for the terminator; a longer cell is cut to bufferSize - 1 characters.
  const INT4 width = std::min(mGetRCTextWidth(VT_COL, c), bufferSize - 1);
  const char* cell = mGetColCellAddr(c, row, worksheet);
  if (!cell) return 0;
  std::memcpy(buffer, cell, static_cast<size_t>(width));
  // Trailing blanks and zero bytes are padding and do not count, so an all-blank cell gives length
  // 0.
  INT4 length = width;
  while (length > 0 && IsBlankOrZero(buffer[length - 1])) --length;
  buffer[length] = '\0';
  return length;
}

INT4 mFGetColCellTextLen(const INT4& c, const INT4& row) {
  const WorkVariableData& data = DataOf(VT_COL, c);
  // The buffer takes the larger of the two widths plus the terminator, because mGetColCellText may
  // read from either the data object or the work area.
  const INT4 size = std::max(data.textWidth, data.workTextWidth) + 1;
  std::vector<char> buffer(static_cast<size_t>(size));
  return mGetColCellText(c, row, nullptr, buffer.data(), size);
}

// ------------------------------------------------------------------------ writing

MBOOL mSetColCellValue(INT4 c, INT4 row, double value) {
  if (!WorkAreaInForce(QVX_MODULE, __LINE__) || row < 1) return MFALSE;
  // A row past the end lengthens the column first. The address is asked for only afterwards, so
  // the value goes to where the column lies after the resize.
  if (row > DataOf(VT_COL, c).mGetRowCt() && !mResizeColumn(c, row)) return MFALSE;
  mWorkArea().SetWord(mGetRCAddress(VT_COL, c) + row, value);
  mDataWindowNotices().columnChanged(c);
  return MTRUE;
}

MBOOL mSetColCellText(INT4 c, INT4 row, const char* text) {
  if (!WorkAreaInForce(QVX_MODULE, __LINE__) || row < 1) return MFALSE;
  const INT4 length = text ? static_cast<INT4>(strlen(text)) : 0;
  const WorkVariableData& data = DataOf(VT_COL, c);
  const INT4 rows = data.mGetRowCt();
  const INT4 width = data.mGetTextWidth();
  // Each dimension is passed as the larger of old and needed, so growing one never shrinks the
  // other: 12 characters into row 3 of a column with 5 rows and width 8 asks for 5 rows and width
  // 12.
  if ((length > width || row > rows) && !mResizeTextColumn(c, std::max(row, rows), std::max(length, width)))
    return MFALSE;
  // The width is read again because the resize may have changed it; the copy below must fit in the
  // row's whole words.
  const INT4 rowBytes = WordsPerRow(mGetRCTextWidth(VT_COL, c)) * NCHWRD;
  if (rowBytes < length) return MFALSE;
  char* cell = mGetColCellAddr(c, row, nullptr);
  if (!cell) return MFALSE;
  // The whole row is blanked first, so a shorter text leaves no tail of the old one. A null or
  // empty text therefore makes the cell blank.
  std::memset(cell, ' ', static_cast<size_t>(rowBytes));
  if (length > 0) std::memcpy(cell, text, static_cast<size_t>(length));
  mDataWindowNotices().columnChanged(c);
  return MTRUE;
}

MBOOL mSetMatElement(INT4 m, INT4 row, INT4 col, double value) {
  if (!WorkAreaInForce(QVX_MODULE, __LINE__) || row < 1 || col < 1) return MFALSE;
  const INT4 rows = mGetRCRowCt(VT_MAT, m);
  const INT4 columns = mGetRCColCt(VT_MAT, m);
  if ((row > rows || col > columns) && !mResizeMatrix(m, std::max(row, rows), std::max(col, columns)))
    return MFALSE;
  // The row count must be the one after the resize, since it sets where each column starts. When a
  // 2 x 2 matrix grows to 3 rows, element (3, 2) is at offset 1 x 3 + 3 = 6; the old count would
  // give 5.
  const INT4 newRows = mGetRCRowCt(VT_MAT, m);
  mWorkArea().SetWord(mGetRCAddress(VT_MAT, m) + (col - 1) * newRows + row, value);
  return MTRUE;
}

// ------------------------------------------------------------------ pass-throughs

double mGetRCDataValue(INT4 kind, INT4 number, INT4 row, INT4 col) {
  // Goes straight to the data object without asking mUsesLocalValues, so the work area is not
  // consulted.
  return DataOf(kind, number).mGetNumericValue(row, col);
}

INT4 mGetRCDataText(INT4 kind, INT4 number, INT4 row, INT4 col, char* buffer, INT4 bufferSize) {
  return DataOf(kind, number).mGetTextValue(row, col, buffer, bufferSize);
}

void mGetRCDataValues(INT4 kind, INT4 number, INT4 column, double*& values, INT4& count) {
  DataOf(kind, number).mGetNumericValues(column, count, values);
}

MBOOL mSetRCDataValues(INT4 kind, INT4 number, INT4 rows, INT4 cols, const double* values) {
  // Writing does not go through DataOf: its fallback is the shared default variable, which must
  // not receive a column's values. Without a variable the call fails.
  WorkVariable* variable = mFetchRCVariable(kind, number);
  return variable ? variable->cmVarData.mSetNumericValues(rows, cols, values, MTRUE) : MFALSE;
}

// --------------------------------------------------------- another open worksheet

void mGetWsColCellText(INT4 c, INT4 row, Worksheet* worksheet, char* buffer, INT4 bufferSize) {
  if (!worksheet || !buffer || bufferSize < 1) return;
  // The bracket lives until the function returns, so both the lookup and the conversion to text
  // run inside it.
  TemporarilyCurrent bracket(worksheet);
  const WorkVariable* column = worksheet->mFindVariable(c, VT_COL);
  const WorkVariableData& data = (column ? column : mGetDefaultVariable())->cmVarData;
  if (data.mGeteDataType() == DATA_TEXT) {
    // An empty text cell is handed over as a single blank rather than as an empty text.
    if (data.mGetTextValue(row, 1, buffer, bufferSize) == 0) snprintf(buffer, static_cast<size_t>(bufferSize), " ");
    return;
  }
  const double value = data.mGetNumericValue(row, 1);
  // A missing value leaves the buffer just as the caller passed it.
  if (value == kMissingValue) return;
  // "%f": six decimals, with the digits every other text of the program gives the
  // value at six decimals (an exact tie away from zero), and a minus sign whenever
  // the sign bit is set, as the C conversion writes it.
  std::string text = mFixedDecimalText(value, 6, '.');
  // Negative zero thus gives -0.000000, and a text that already starts with its sign does not get
  // a second one.
  if (std::signbit(value) && text[0] != '-') text.insert(0, 1, '-');
  snprintf(buffer, static_cast<size_t>(bufferSize), "%s", text.c_str());
}

void mSetWsColCell(INT4 c, INT4 row, const DDECellRecord* cell, Worksheet* worksheet) {
  if (!worksheet || !cell) return;
  TemporarilyCurrent bracket(worksheet);
  WorkVariable* column = worksheet->mGetVariable(c, VT_COL);
  if (!column) return;
  // Type 0 stores the number and type 1 the text; a record of any other type leaves the cell
  // unchanged.
  if (cell->type == 0) column->cmVarData.mSetNumericValue(row, 1, cell->value, MTRUE);
  else if (cell->type == 1) column->cmVarData.mSetTextValue(row, 1, mDDECellText(cell), MTRUE);
}

// ------------------------------------------------------------------------- ISMISS

INT4 ISMISS(const INT4& row, const INT4& start, const INT4& width, WorkArea& WORK) {
  // Width 0 stands for a numeric column. Here values at or above the missing value count as
  // missing, not only the exact one.
  if (width == 0) return WORK.Word(start + row) >= kMissingValue ? 1 : 0;
  const INT4 wordsPerRow = WordsPerRow(width);
  // As `start` is the word before the first row, 1 is added after skipping the earlier rows: with
  // start 100 and two words a row, row 3 begins at word 105.
  const char* text = WORK.WordChars(start + (row - 1) * wordsPerRow + 1);
  for (INT4 i = 0; i < width; ++i)
    if (!IsBlankOrZero(text[i])) return 0;
  return 1;
}
