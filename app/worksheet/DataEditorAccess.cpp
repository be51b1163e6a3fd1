// The accessors of the current worksheet's data editor state (see DataEditorAccess.h).
#include "worksheet/DataEditorAccess.h"

#include <algorithm>
#include <cstring>

#include "qvxbase.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

// Copies at most capacity - 1 characters and a terminator.
void CopyText(char* field, size_t capacity, const char* text) {
  // A null text is stored as an empty string.
  if (!text) text = "";
  // The capacity must be at least 1, because 0 - 1 would wrap to the largest size_t and lift the
  // limit.
  const size_t length = std::min(std::strlen(text), capacity - 1);
  std::memcpy(field, text, length);
  field[length] = '\0';
}

INT4 ReadWord(const unsigned char* record, size_t offset) {
  // The bytes are widened to unsigned before shifting, so a top byte of 128 or more cannot
  // overflow a signed value. The record needs no alignment, and its lowest byte comes first.
  return static_cast<INT4>(static_cast<uint32_t>(record[offset]) | static_cast<uint32_t>(record[offset + 1]) << 8 |
                           static_cast<uint32_t>(record[offset + 2]) << 16 |
                           static_cast<uint32_t>(record[offset + 3]) << 24);
}

// The value when it lies within low to high, else the fallback.
INT4 InRange(INT4 value, INT4 low, INT4 high, INT4 fallback) {
  return value >= low && value <= high ? value : fallback;
}

// Columns count from 1, so a stored 0 takes the fallback; in Row below, 0 is a valid value.
INT4 Column(INT4 value, INT4 fallback) { return InRange(value, 1, kDEMaxColumns, fallback); }
INT4 Row(INT4 value, INT4 fallback) { return InRange(value, 0, kDEMaxRows, fallback); }
// A flag is not normalized: 2 is out of range and takes the fallback rather than becoming 1.
INT4 Flag(INT4 value, INT4 fallback) { return InRange(value, 0, 1, fallback); }
INT4 Width(INT4 value, INT4 fallback) { return InRange(value, 1, 80, fallback); }

// Restores the active cell, the compressed flag and the default width the two
// window-state records share; the anchor and corner fall back to the active cell.
void RestoreCellAndWidth(DE& de, INT4 col, INT4 row, INT4 compressed, INT4 width) {
  const DE& start = mDEStartingState();
  // The active cell is settled here so that callers can afterwards use it, already checked, as the
  // fallback for anchor and corner.
  de.i4ActiveCol = Column(col, start.i4ActiveCol);
  de.i4ActiveRow = Row(row, start.i4ActiveRow);
  de.bIsCompressed = Flag(compressed, start.bIsCompressed);
  de.i4DefaultColWidth = Width(width, start.i4DefaultColWidth);
  // Passes on the checked width, not the word from the record, so the format width and the
  // editor's default width agree.
  mSetDefaultFormatWidth(de.i4DefaultColWidth);
}

}  // namespace

const DE& mDEStartingState() {
  // Built once on first use and then shared, so references to it stay valid while the program runs
  // normally.
  static const DE state = [] {
    DE fresh;
    mDEInit(&fresh);
    return fresh;
  }();
  return state;
}

// Points into the worksheet itself. Fetch it again after another worksheet becomes current, since
// an old pointer still refers to the previous one.
DE* mCurrentDE() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  return worksheet ? &worksheet->editorState : nullptr;
}

const DE& mReadCurrentDE() {
  const DE* de = mCurrentDE();
  return de ? *de : mDEStartingState();
}

// Getters read through mReadCurrentDE, which always has a record to offer, while setters need
// mCurrentDE, so that a write can never reach the shared starting state.
#define QVX_DE_DEFINE_GET(T, Name, field) \
  T mGet##Name() { return mReadCurrentDE().field; }
#define QVX_DE_DEFINE_SET(T, Name, field) \
  void mSet##Name(T value) {              \
    if (DE* de = mCurrentDE()) de->field = value; \
  }
// Each list entry expands to one function per macro: X(INT4, TopRow, i4TopRow) yields mGetTopRow
// here and mSetTopRow from the next line. A new field therefore needs only its entry in the
// header's list.
QVX_DE_FIELDS(QVX_DE_DEFINE_GET)
QVX_DE_FIELDS(QVX_DE_DEFINE_SET)
QVX_DE_SETTERS(QVX_DE_DEFINE_SET)
#undef QVX_DE_DEFINE_GET
#undef QVX_DE_DEFINE_SET

#define QVX_DE_DEFINE_RECT(Name, field)                \
  DERect mGet##Name() { return mReadCurrentDE().field; } \
  void mSet##Name(const DERect& rect) {                \
    if (DE* de = mCurrentDE()) de->field = rect;       \
  }
QVX_DE_RECTS(QVX_DE_DEFINE_RECT)
#undef QVX_DE_DEFINE_RECT

namespace {
uint64_t Pair(INT4 col, INT4 row) {
  // Both halves pass through uint32_t so that a negative column does not spread its sign into the
  // row half: column -1 and row 2 give 00000002FFFFFFFF in hexadecimal, which mDEPairCol and
  // mDEPairRow turn back into -1 and 2.
  return static_cast<uint64_t>(static_cast<uint32_t>(col)) | static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32;
}
}  // namespace

uint64_t mGetAnchor() { return Pair(mReadCurrentDE().i4AnchorCol, mReadCurrentDE().i4AnchorRow); }
uint64_t mGetCorner() { return Pair(mReadCurrentDE().i4CornerCol, mReadCurrentDE().i4CornerRow); }
uint64_t mGetActiveCell() { return Pair(mReadCurrentDE().i4ActiveCol, mReadCurrentDE().i4ActiveRow); }
void mSetAnchor(INT4 col, INT4 row) {
  mSetAnchorCol(col);
  mSetAnchorRow(row);
}
void mSetCorner(INT4 col, INT4 row) {
  mSetCornerCol(col);
  mSetCornerRow(row);
}
void mSetActiveCell(INT4 col, INT4 row) {
  mSetActiveCol(col);
  mSetActiveRow(row);
}

DESlot mGetSlot(INT4 slot) {
  // The bounds check comes before the table is indexed, and mSetSlot applies the same range.
  if (slot < 0 || slot >= kDEColumnSlots) return DESlot{0, 0};
  return mReadCurrentDE().slotCols[slot];
}
INT4 mGetSlotCol(INT4 slot) { return mGetSlot(slot).col; }
INT4 mGetSlotRight(INT4 slot) { return mGetSlot(slot).right; }
void mSetSlot(INT4 slot, DESlot value) {
  DE* de = mCurrentDE();
  if (de && slot >= 0 && slot < kDEColumnSlots) de->slotCols[slot] = value;
}
// Rewrites the whole slot with its other half read back first, so changing the column keeps the
// right edge, and the reverse below. For a slot outside the table the read gives zeros and the
// store is dropped.
void mSetSlotCol(INT4 slot, INT4 col) { mSetSlot(slot, DESlot{col, mGetSlotRight(slot)}); }
void mSetSlotRight(INT4 slot, INT4 right) { mSetSlot(slot, DESlot{mGetSlotCol(slot), right}); }

namespace {
// A buffer callers may fill even without a current worksheet.
char* FaceBuffer(char* (*field)(DE&)) {
  // One buffer serves both faces and has the same size as the limit on a face. It is emptied on
  // each use, so text written without a worksheet is not seen by the next caller.
  static char scratch[kDEFontFaceChars + 1];
  DE* de = mCurrentDE();
  if (de) return field(*de);
  scratch[0] = '\0';
  return scratch;
}
}  // namespace

// Returns the record's own array, so what a caller writes there changes the worksheet's state at
// once.
char* mGetDataFontFace() { return FaceBuffer([](DE& de) { return de.szDataFontFace; }); }
char* mGetLabelFontFace() { return FaceBuffer([](DE& de) { return de.szLabelFontFace; }); }
void mSetDataFontFace(const char* face) {
  if (DE* de = mCurrentDE()) CopyText(de->szDataFontFace, sizeof de->szDataFontFace, face);
}
void mSetLabelFontFace(const char* face) {
  if (DE* de = mCurrentDE()) CopyText(de->szLabelFontFace, sizeof de->szLabelFontFace, face);
}

MHANDLE mGetClipOwnData() { return mReadCurrentDE().hClipOwnData; }
MHANDLE mGetClipTextData() { return mReadCurrentDE().hClipTextData; }
// Block and owned flag are stored together so that they always describe the same handle. The
// handle held before is only overwritten, not freed here.
void mSetClipOwnData(MHANDLE block, MBOOL owned) {
  if (DE* de = mCurrentDE()) {
    de->hClipOwnData = block;
    de->bOwnClipOwnData = owned;
  }
}
void mSetClipTextData(MHANDLE block, MBOOL owned) {
  if (DE* de = mCurrentDE()) {
    de->hClipTextData = block;
    de->bOwnClipTextData = owned;
  }
}
MHANDLE* mDEFreeClipHandle(INT4 index) {
  DE* de = mCurrentDE();
  return de ? mFreeClipHandle(de, index) : nullptr;
}

void mSetCurIndicatorVarOn(MBOOL on) {
  if (DE* de = mCurrentDE()) de->bIndicatorVarOn = on;
}
void mSetCurIndicatorVarColumn(const char* name) {
  if (DE* de = mCurrentDE()) CopyText(de->szIndicatorVarColumn, sizeof de->szIndicatorVarColumn, name);
}
void mSetCurIndicatorRowCount(INT4 rows) {
  if (DE* de = mCurrentDE()) de->i4IndicatorRowCount = rows;
}
void mSetCurIndicatorAutoUpdate(MBOOL on) {
  if (DE* de = mCurrentDE()) de->bIndicatorAutoUpdate = on;
}
void mSetCurIndicatorCodeReversed(MBOOL on) {
  if (DE* de = mCurrentDE()) de->bIndicatorCodeReversed = on;
}
void mSetCurIndicatorCommandText(MHANDLE text) {
  DE* de = mCurrentDE();
  // Without a current worksheet the block is not taken over and remains the caller's.
  if (!de) return;
  // Storing the same block again must not free it, as the record would then keep a dead handle.
  if (de->hIndicatorCommandText && de->hIndicatorCommandText != text) mFree(de->hIndicatorCommandText);
  de->hIndicatorCommandText = text;
}

INT4* mGetDdeColChangedFlags() {
  DE* de = mCurrentDE();
  return de ? de->abDdeColChanged : nullptr;
}

MBOOL mGetWorksheetCellChangePending(const Worksheet* worksheet) {
  // Looks at the worksheet passed in, whichever one is current.
  return worksheet ? worksheet->editorState.bCellChangePending : MFALSE;
}

void mDEGetWindowState(INT4* record) {
  const DE& de = mReadCurrentDE();
  // The order must match the indexes in mDESetWindowState. Active cell, anchor and corner are each
  // stored row first, then column; the record must have room for all 15 words.
  const INT4 words[kDEWindowStateWords] = {
      de.i4ActiveColSlot, de.i4ActiveRowSlot, de.i4ActiveRow, de.i4ActiveCol,      de.i4AnchorRow,
      de.i4AnchorCol,     de.bIsCompressed,   de.i4EntryDirection, de.i4DefaultColWidth, de.i4CornerRow,
      de.i4CornerCol,     de.i4LeftCol,       0,                0,                    0};
  std::memcpy(record, words, sizeof words);
}

void mDESetWindowState(const INT4* record) {
  DE* de = mCurrentDE();
  if (!de) return;
  const DE& start = mDEStartingState();
  // The slots also accept -1, one below the first slot.
  de->i4ActiveColSlot = InRange(record[0], -1, kDEColumnSlots - 1, start.i4ActiveColSlot);
  de->i4ActiveRowSlot = InRange(record[1], -1, kDEMaxRows, start.i4ActiveRowSlot);
  // Must run before the anchor and corner lines, which fall back to the active cell it sets. Words
  // 3 and 2 are swapped because the record holds the row first. With active column 3 and a stored
  // anchor column of 0, the anchor column becomes 3; a stored anchor row of 0 is in range and
  // stays 0.
  RestoreCellAndWidth(*de, record[3], record[2], record[6], record[8]);
  de->i4AnchorRow = Row(record[4], de->i4ActiveRow);
  de->i4AnchorCol = Column(record[5], de->i4ActiveCol);
  de->i4EntryDirection = Flag(record[7], start.i4EntryDirection);
  de->i4CornerRow = Row(record[9], de->i4ActiveRow);
  de->i4CornerCol = Column(record[10], de->i4ActiveCol);
  // A bad left column falls back to column 1, not to the starting state as the slots do.
  de->i4LeftCol = Column(record[11], 1);
}

void mDESetOldWindowState(const unsigned char* record) {
  DE* de = mCurrentDE();
  if (!de) return;
  constexpr INT4 kAcrossMarker = 19712;  // hexadecimal 4D00
  RestoreCellAndWidth(*de, ReadWord(record, 24), ReadWord(record, 28), ReadWord(record, 32), ReadWord(record, 36));
  // Anchor and corner are not read from this record, so both collapse onto the active cell, after
  // its range check. Active slots and left column keep their present values.
  de->i4AnchorCol = de->i4CornerCol = de->i4ActiveCol;
  de->i4AnchorRow = de->i4CornerRow = de->i4ActiveRow;
  de->i4EntryDirection = ReadWord(record, 0) == kAcrossMarker ? 1 : 0;
}
