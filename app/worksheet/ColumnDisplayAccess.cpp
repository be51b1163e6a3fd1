// Column display services by column number: the automatic format and width fitting,
// the heading, the reset of an emptied column, and cell and value texts, each
// handed to the column object of the current worksheet (WorkColumn, ColumnDisplay).
#define QVX_MODULE "FormatAccess"

#include <string>

#include "worksheet/FormatAccess.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/DataEditorCells.h"
#include "qvxbase.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariableKinds.h"

namespace {

// The existing column of that number, or null.
WorkColumn* FoundColumn(INT4 column) { return dynamic_cast<WorkColumn*>(mFindRCVariable(VT_COL, column)); }

// The column that answers for texts: the existing one, or the default variable.
WorkColumn* AnsweringColumn(INT4 column) {
  if (WorkColumn* found = FoundColumn(column)) return found;
  return dynamic_cast<WorkColumn*>(mGetDefaultVariable());
}

// Runs a buffer-filling text operation into a scratch buffer wide enough for the
// field, then stores the text blank-padded into the FSTRING field.
template <typename Fill>
void IntoField(FSTRING text, INT4 length, Fill fill) {
  if (length < 1 || !text.ptText) return;
  std::string buffer(static_cast<size_t>(length) + 1, '\0');
  INT4 written = 0;
  fill(buffer.data(), &written, length + 1);
  buffer.resize(static_cast<size_t>(written));
  mFStringSet(text, length, buffer.c_str());
}

// An empty text in the buffer when there is no column to ask.
void EmptyText(char* buffer, INT4* lengthOut, INT4 bufferSize) {
  if (lengthOut) *lengthOut = 0;
  if (buffer && bufferSize > 0) buffer[0] = '\0';
}

}  // namespace

MBOOL mColumnChanged(INT4 column) {
  WorkColumn* found = FoundColumn(column);
  return found ? found->mChooseAutomaticFormat() : MFALSE;
}

void mColumnValueStored(INT4 column, INT4 row, double oldValue, double value, INT4 rowsBefore, INT4 missingBefore) {
  if (WorkColumn* found = FoundColumn(column)) found->mFollowStoredValue(row, oldValue, value, rowsBefore, missingBefore);
}

MBOOL mFColumnChanged(const INT4& column) { return mColumnChanged(column) == MTRUE ? MTRUE : MFALSE; }

void mColumnHeadingChanged(INT4 column) {
  if (WorkColumn* fetched = dynamic_cast<WorkColumn*>(mFetchRCVariable(VT_COL, column))) fetched->mSetHeadingTexts();
}

void mColumnEmptied(INT4 column) {
  if (WorkColumn* found = FoundColumn(column)) found->mResetFormatIfEmpty();
}

void mWidenColForText(const char* text, INT4 column) {
  WorkColumn* found = FoundColumn(column);
  if (found && text) found->mFitTextToColumn(text);
}

void mGetColCellDisplay(INT4 column, INT4 row, char* buffer, INT4* lengthOut, INT4 bufferSize) {
  WorkColumn* answering = AnsweringColumn(column);
  if (!answering) return EmptyText(buffer, lengthOut, bufferSize);
  answering->mGetCellDisplayText(row, buffer, lengthOut, bufferSize);
}

void mFGetColCellDisplayText(const INT4& column, const INT4& row, FSTRING text, const INT4& length) {
  IntoField(text, length, [&](char* b, INT4* l, INT4 size) { mGetColCellDisplay(column, row, b, l, size); });
}

void mFormatColCellText(INT4 column, INT4 row, char* buffer, INT4* lengthOut, INT4 bufferSize) {
  WorkColumn* answering = AnsweringColumn(column);
  if (!answering) return EmptyText(buffer, lengthOut, bufferSize);
  answering->mFormatCellText(row, column, buffer, lengthOut, bufferSize);
}

void mFFormatColCellText(const INT4& column, const INT4& row, FSTRING text, const INT4& length) {
  IntoField(text, length, [&](char* b, INT4* l, INT4 size) { mFormatColCellText(column, row, b, l, size); });
}

void mFormatColValue(double value, char* buffer, INT4* lengthOut, INT4 column, INT4 bufferSize) {
  WorkColumn* answering = AnsweringColumn(column);
  if (!answering) return EmptyText(buffer, lengthOut, bufferSize);
  answering->mFormatValue(value, buffer, lengthOut, column, bufferSize);
}

void mFFormatColValue(const INT4& column, const double& value, FSTRING text, const INT4& length) {
  IntoField(text, length, [&](char* b, INT4* l, INT4 size) { mFormatColValue(value, b, l, column, size); });
}

void mGBFormatNumericCell(INT4 column, INT4 row, INT4, INT4 flag, char* buffer, INT4* lengthOut, INT4 bufferSize) {
  mDEFormatNumericCell(column, row, flag, buffer, lengthOut, bufferSize);
}
