// The data editor's cells, column widths and measurements as the column display
// uses them (see DataEditorCells.h): the default object, for a program without data
// windows (the data editor installs its own, mInstallDataWindowCells): widths are
// kept in the column's format and texts are measured in characters.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "worksheet/DataEditorCells.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/Worksheet.h"

namespace {

// The free functions below call whichever object is installed here, so a default method that needs
// another measurement calls the free function when an override should count.
constinit ServiceSlot<DataEditorCells> g_cells;

// The existing column c of the current worksheet, or null.
WorkColumn* CurrentColumn(INT4 column) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet || column < 1) return nullptr;
  // The cast also gives null when the variable found is not a WorkColumn, so callers have a single
  // null test for every failure.
  return dynamic_cast<WorkColumn*>(worksheet->mFindVariable(column, VT_COL));
}

// A null text counts as empty.
INT4 TextLength(const char* text) { return text ? static_cast<INT4>(strlen(text)) : 0; }

// The heading shows the column's letter and number and, below, its name.
INT4 HeadingWidth(INT4 column) {
  char label[24];
  // The wider of the two lines decides: if the abbreviation is C, column 12 has the label "C12", 3
  // characters, and with the name "Pressure" the heading needs 8. A column that does not exist is
  // measured by its label alone.
  snprintf(label, sizeof label, "%c%ld", mGetColumnAbbr(), static_cast<long>(column));
  INT4 width = TextLength(label);
  if (const WorkColumn* variable = CurrentColumn(column)) width = std::max(width, TextLength(variable->name));
  return width;
}

// Characters of row r's text: a numeric cell as the data editor writes it, a text
// cell without its trailing blanks.
INT4 CellTextLength(const WorkColumn& variable, INT4 column, INT4 row) {
  if (variable.mHoldsText()) {
    String* text = nullptr;
    // The call hands back a String that this function must delete, so the length is taken before
    // the delete.
    variable.cmVarData.mGetTextValueString(row, 1, text);
    text->StripTrailing();
    const INT4 length = text->Length();
    delete text;
    return length;
  }
  char cell[400];
  INT4 length = 0;
  // Goes through the free function, so the length is that of the text the installed object writes,
  // even if it formats differently from the default.
  mDEFormatNumericCell(column, row, 0, cell, &length, sizeof cell);
  return length;
}

}  // namespace

DataEditorCells& mDataEditorCells() { return g_cells.get(); }
void mSetDataEditorCells(DataEditorCells* cells) { g_cells.install(cells); }

void mDEFormatNumericCell(INT4 column, INT4 row, INT4 flag, char* buffer, INT4* lengthOut, INT4 size) {
  mDataEditorCells().formatNumericCell(column, row, flag, buffer, lengthOut, size);
}

void DataEditorCells::formatNumericCell(INT4 column, INT4 row, INT4 flag, char* buffer, INT4* lengthOut,
                                        INT4 size) {
  // Length and buffer are cleared before the checks, so each early return leaves a length of 0
  // and, where there is a usable buffer, an empty string.
  if (lengthOut) *lengthOut = 0;
  if (!buffer || size < 1) return;
  buffer[0] = '\0';
  WorkColumn* variable = CurrentColumn(column);
  // Rows count from 1; a row past the column's last one gives empty text, not the missing-value
  // sign.
  if (!variable || row < 1 || row > variable->cmVarData.mGetRowCt()) return;
  INT4 length = 0;
  if (variable->cmVarData.mIsMissing(row, 1)) {
    // The clipboard's form writes the user's missing-value text of the worksheet's
    // Data window, the cells "*".
    const char* missing = flag ? mReadCurrentDE().szClipMissing : "*";
    // Cut to leave room for the terminator: with size 4, a missing text "blank" is written as
    // "bla" with length 3.
    length = std::min<INT4>(static_cast<INT4>(strlen(missing)), size - 1);
    memcpy(buffer, missing, static_cast<size_t>(length));
    buffer[length] = '\0';
  } else {
    // Uses the local length because lengthOut may be null.
    variable->mFormatValue(variable->cmVarData.mGetNumericValue(row, 1), buffer, &length, column, size);
  }
  if (lengthOut) *lengthOut = length;
}

INT4 mFDEFormatNumericCell(const INT4& column, const INT4& row) {
  char cell[400];
  INT4 length = 0;
  mDEFormatNumericCell(column, row, 0, cell, &length, sizeof cell);
  // Only the length is wanted, so the text is dropped. With the default object a missing value
  // counts as 1, for its "*".
  return length;
}

void mDESetColumnWidth(INT4 column, INT4 width, MBOOL redraw) {
  mDataEditorCells().setColumnWidth(column, width, redraw);
}

void DataEditorCells::setColumnWidth(INT4 column, INT4 width, MBOOL redraw) {
  WorkColumn* variable = CurrentColumn(column);
  // A width of 0 or the present width returns before anything is written, so the format is not
  // marked as changed for nothing.
  if (!variable || width == 0 || width == variable->format->width) return;
  WorkFormat* format = variable->format;
  format->mSetFormatWidth(width);
  format->mSetFormatChanged(MTRUE);
  // The new width is also stored as the format's default width, so the two stay equal after a
  // change here.
  format->mSetFormatWidthDefault(width);
  format->mSetFormatChanged(MTRUE);
  format->mSetFormatAttrC(redraw);
  format->mSetFormatChanged(MTRUE);
}

INT4 mGetDefaultColWidth() { return mDataEditorCells().getDefaultColWidth(); }

INT4 DataEditorCells::getDefaultColWidth() {
  if (Worksheet* worksheet = mGetCurrentWorksheet()) return worksheet->editorState.i4DefaultColWidth;
  // Without a worksheet the preference setting answers, not the starting editor state that the
  // accessors fall back on.
  return mGetDEColWidthSetting();
}

INT4 mDEMeasureText(const char* text, INT4 column, MBOOL withHeading) {
  return mDataEditorCells().measureText(text, column, withHeading);
}

INT4 DataEditorCells::measureText(const char* text, INT4 column, MBOOL withHeading) {
  const INT4 length = TextLength(text);
  // Empty text measures 0 even when the heading is asked for, so the result can be narrower than
  // the heading.
  if (length == 0) return 0;
  return withHeading ? std::max(length, HeadingWidth(column)) : length;
}

MBOOL mDETextOverflows(const char* text, INT4 column) { return mDataEditorCells().textOverflows(text, column); }

MBOOL DataEditorCells::textOverflows(const char* text, INT4 column) {
  const WorkColumn* variable = CurrentColumn(column);
  // For a column that does not exist, the comparison uses the default width.
  const INT4 cell = variable ? variable->format->width : mGetDefaultColWidth();
  // Text exactly as long as the cell still fits: at width 8, 8 characters give false and 9 give
  // true.
  return TextLength(text) > cell ? MTRUE : MFALSE;
}

INT4 mDEMeasureAllRows(INT4 column) { return mDataEditorCells().measureAllRows(column); }

INT4 DataEditorCells::measureAllRows(INT4 column) {
  INT4 width = std::max<INT4>(1, HeadingWidth(column));
  if (const WorkColumn* variable = CurrentColumn(column)) {
    const INT4 rows = variable->cmVarData.mGetRowCt();
    // Formats or fetches every cell of the column, so the time grows with the row count.
    for (INT4 row = 1; row <= rows; ++row) width = std::max(width, CellTextLength(*variable, column, row));
  }
  return width;
}

INT4 mDEMeasureRow(INT4 column, INT4 row) { return mDataEditorCells().measureRow(column, row); }
INT4 mDEWidthForRows(INT4 column, INT4 widest) { return mDataEditorCells().widthForRows(column, widest); }

INT4 DataEditorCells::measureRow(INT4 column, INT4 row) {
  const WorkColumn* variable = CurrentColumn(column);
  // Leaves out the heading and the minimum of 1. A caller can keep the largest result over the
  // rows it chooses and pass it to widthForRows.
  return variable ? CellTextLength(*variable, column, row) : 0;
}

INT4 DataEditorCells::widthForRows(INT4 column, INT4 widest) {
  // Adds the heading and the minimum of 1 to a caller's own maximum. If that maximum covers all
  // rows, the result equals measureAllRows.
  return std::max({INT4{1}, HeadingWidth(column), widest});
}

INT4 mDEMeasureVisibleRows(INT4 column) { return mDataEditorCells().measureVisibleRows(column); }

INT4 DataEditorCells::measureVisibleRows(INT4 column) {
  INT4 width = std::max<INT4>(1, HeadingWidth(column));
  if (const WorkColumn* variable = CurrentColumn(column))
    width = std::max(width, variable->cmVarData.mGetTextWidth());
  return width;
}
