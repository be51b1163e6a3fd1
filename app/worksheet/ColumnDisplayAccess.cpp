// Column display services by column number: the automatic format and width fitting,
// the heading, the reset of an emptied column, and cell and value texts, each
// handed to the column object of the current worksheet (WorkColumn, ColumnDisplay).
#define QVX_MODULE "FormatAccess"

#include <array>
#include <string>

#include "worksheet/FormatAccess.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/DataEditorCells.h"
#include "qvxbase.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorksheetPreferences.h"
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

// What is kept of a text column's widest row: for the column of that number on that
// worksheet, measured by those cells, while its storage is where it was measured.
struct TextWidthSlot {
  INT4 column = 0;  // 0: the slot is free
  const Worksheet* worksheet = nullptr;
  const DataEditorCells* cells = nullptr;
  INT4 address = 0;
  INT4 textWidth = 0;
  INT4 rows = 0;
  INT4 widest = 0;
  INT4 atWidest = 0;
  bool followed = false;
};

constexpr size_t kTextWidthSlots = 4;  // a few columns written in turn
std::array<TextWidthSlot, kTextWidthSlots> g_textWidths;
size_t g_nextTextWidth = 0;
INT4 g_heldTextWidth = 0;

// The slot kept for the column as it is now, or null.
TextWidthSlot* KeptTextWidth(const WorkColumn& column, INT4 number) {
  const WorkVariableData& data = column.cmVarData;
  for (TextWidthSlot& slot : g_textWidths)
    if (slot.column == number && slot.worksheet == mGetCurrentWorksheet() && slot.cells == &mDataEditorCells() &&
        slot.address == data.workIndex && slot.textWidth == data.mGetTextWidth() && slot.rows == data.mGetRowCt() &&
        !data.mIsDataLocal())
      return &slot;
  return nullptr;
}

// Records the column as it is now with its widest row; the slot it had, else the
// oldest.
void KeepTextWidth(const WorkColumn& column, INT4 number, INT4 widest, INT4 atWidest, bool followed) {
  mForgetColumnTextWidth(number);
  TextWidthSlot& slot = g_textWidths[g_nextTextWidth];
  g_nextTextWidth = (g_nextTextWidth + 1) % kTextWidthSlots;
  slot = TextWidthSlot{number,   mGetCurrentWorksheet(),         &mDataEditorCells(), column.cmVarData.workIndex,
                       column.cmVarData.mGetTextWidth(), column.cmVarData.mGetRowCt(), widest, atWidest, followed};
}

}  // namespace

ColumnTextEntry mColumnTextStoring(INT4 column, INT4 row) {
  ColumnTextEntry entry;
  const WorkColumn* found = FoundColumn(column);
  // Only a width the format fits to all rows needs following.
  if (!found || !found->mHoldsText() || !found->format || !found->format->autoWiden || mPrefGetFastBestFormat())
    return entry;
  const INT4 rows = found->cmVarData.mGetRowCt();
  if (rows < 1 || found->cmVarData.mIsDataLocal()) return entry;
  const TextWidthSlot* slot = KeptTextWidth(*found, column);
  if (!slot) {
    INT4 widest = 0, atWidest = 0;
    for (INT4 r = 1; r <= rows; ++r) {
      const INT4 measure = mDEMeasureRow(column, r);
      if (measure > widest) {
        widest = measure;
        atWidest = 1;
      } else if (measure == widest) {
        ++atWidest;
      }
    }
    KeepTextWidth(*found, column, widest, atWidest, false);
    slot = KeptTextWidth(*found, column);
    if (!slot) return entry;
  }
  entry.known = true;
  entry.rows = rows;
  entry.widest = slot->widest;
  entry.atWidest = slot->atWidest;
  entry.oldMeasure = row <= rows ? mDEMeasureRow(column, row) : 0;
  return entry;
}

void mColumnTextStored(INT4 column, INT4 row, const ColumnTextEntry& entry) {
  const WorkColumn* found = FoundColumn(column);
  if (!entry.known || !found || row < 1) return;
  INT4 widest = entry.widest, atWidest = entry.atWidest;
  const auto add = [&](INT4 measure, INT4 count) {
    if (count < 1) return;
    if (measure > widest) {
      widest = measure;
      atWidest = count;
    } else if (measure == widest) {
      atWidest += count;
    }
  };
  if (row <= entry.rows) {
    if (entry.oldMeasure == widest) --atWidest;
  } else if (row > entry.rows + 1) {
    add(mDEMeasureRow(column, entry.rows + 1), row - entry.rows - 1);  // the blank rows between
  }
  add(mDEMeasureRow(column, row), 1);
  mForgetColumnTextWidth(column);
  // The last of the widest rows took a narrower text: the widest is not known.
  if (atWidest < 1 || found->cmVarData.mGetRowCt() != std::max(row, entry.rows)) return;
  KeepTextWidth(*found, column, widest, atWidest, true);
}

void mForgetColumnTextWidth(INT4 column) {
  if (column == g_heldTextWidth) return;
  for (TextWidthSlot& slot : g_textWidths)
    if (slot.column == column) slot = TextWidthSlot{};
}

void mHoldColumnTextWidth(INT4 column) { g_heldTextWidth = column; }

bool mFollowedColumnTextWidth(INT4 column, INT4 rows, INT4& widest) {
  const WorkColumn* found = FoundColumn(column);
  TextWidthSlot* slot = found ? KeptTextWidth(*found, column) : nullptr;
  if (!slot || !slot->followed || slot->rows != rows) return false;
  slot->followed = false;
  widest = slot->widest;
  return true;
}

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
