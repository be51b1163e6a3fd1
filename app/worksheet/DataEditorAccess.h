// The accessors of the data editor's state (DataEditorState.h). Each acts on the
// `DE` of the current worksheet, that is the one the workbook has made current or
// temporarily current (mCSetTempCurrentWorksheet); a caller that wants another
// worksheet's state makes that worksheet temporarily current first. Without a
// current worksheet a getter gives the starting value and a setter does nothing.
//
// The getters of the active cell's column, the cell-edit flag, the compressed flag
// and the edit control (mGetActiveCol, mGetIsCellActive, mGetIsCompressed,
// mGetCellEditWindow) are the data editor's (dataedit/DataEditorServices.h), which
// read the same fields; the default column width's getter is mGetDefaultColWidth
// (DataEditorCells.h).
#pragma once
#include <cstdint>

#include "qvxtypes.h"
#include "worksheet/DataEditorState.h"

// A record at its starting values (mDEInit).
const DE& mDEStartingState();
// The current worksheet's editor state; null without a current worksheet.
DE* mCurrentDE();
// The current worksheet's editor state, or a record at its starting values.
const DE& mReadCurrentDE();

// Fields with a getter and a setter: X(type, accessor name, field).
#define QVX_DE_FIELDS(X)                                   \
  X(INT2, RowLabelWidth, i2RowLabelWidth)                  \
  X(INT4, CharWidth, i4CharWidth)                          \
  X(INT4, DataCharWidth, i4DataCharWidth)                  \
  X(INT4, DataTextHeight, i4DataTextHeight)                \
  X(INT4, LabelTextHeight, i4LabelTextHeight)              \
  X(INT4, RowHeight, i4RowHeight)                          \
  X(INT4, DataRowHeight, i4DataRowHeight)                  \
  X(INT4, LabelRowHeight, i4LabelRowHeight)                \
  X(INT4, FullColSlots, i4FullColSlots)                    \
  X(INT4, FullRowSlots, i4FullRowSlots)                    \
  X(INT4, ActiveColSlot, i4ActiveColSlot)                  \
  X(INT4, ActiveRowSlot, i4ActiveRowSlot)                  \
  X(INT4, CornerRowSlot, i4CornerRowSlot)                  \
  X(INT4, CornerColSlot, i4CornerColSlot)                  \
  X(INT4, LeftCol, i4LeftCol)                              \
  X(INT4, HScrollMax, i4HScrollMax)                        \
  X(INT4, CellMarginX, i4CellMarginX)                      \
  X(INT4, CellMarginY, i4CellMarginY)                      \
  X(INT4, TopRow, i4TopRow)                                \
  X(INT4, VScrollPos, i4VScrollPos)                        \
  X(INT4, VScrollMax, i4VScrollMax)                        \
  X(INT4, LastCol, i4LastCol)                              \
  X(INT4, FirstCol, i4FirstCol)                            \
  X(INT4, ColsInUse, i4ColsInUse)                          \
  X(INT4, DataFontStyle, i4DataFontStyle)                  \
  X(INT4, LabelFontStyle, i4LabelFontStyle)                \
  X(INT4, DataFontSize, i4DataFontSize)                    \
  X(INT4, LabelFontSize, i4LabelFontSize)                  \
  X(INT4, HScrollPos, i4HScrollPos)                        \
  X(INT4, VScrollRows, i4VScrollRows)                      \
  X(INT4, VScrollScale, i4VScrollScale)                    \
  X(INT4, ColSlots, i4ColSlots)                            \
  X(INT4, RowSlots, i4RowSlots)                            \
  X(MBOOL, CellChangePending, bCellChangePending)          \
  X(MBOOL, EditMode, bEditMode)                            \
  X(MBOOL, WindowActive, bWindowActive)                    \
  X(MBOOL, EditBusy, bEditBusy)                            \
  X(MBOOL, PasteBusy, bPasteBusy)                          \
  X(MBOOL, AutoWidthPending, bAutoWidthPending)            \
  X(MBOOL, BlockExtended, bBlockExtended)                  \
  X(MBOOL, BlockingByRows, bBlockingByRows)                \
  X(MBOOL, BlockingByCols, bBlockingByCols)                \
  X(MBOOL, CollapseOnMove, bCollapseOnMove)                \
  X(INT4, EntryDirection, i4EntryDirection)                \
  X(MBOOL, PlaceholderText, bPlaceholderText)              \
  X(MBOOL, NotYetDeactivated, bNotYetDeactivated)          \
  X(MHANDLE, UndoData1, hUndoData1)                        \
  X(MHANDLE, UndoData2, hUndoData2)                        \
  X(MBOOL, TempClipQvx, bTempClipQvx)                      \
  X(MBOOL, MoveBeforeFirstOff, bMoveBeforeFirstOff)        \
  X(MBOOL, MoveAfterLastOff, bMoveAfterLastOff)            \
  X(MBOOL, MoveBeforeFirst, bMoveBeforeFirst)              \
  X(MBOOL, MoveAfterLast, bMoveAfterLast)                  \
  X(INT4, MoveFirstCol, i4MoveFirstCol)                    \
  X(INT4, MoveLastCol, i4MoveLastCol)                      \
  X(INT4, MoveBeforeCol, i4MoveBeforeCol)                  \
  X(INT4, UndoKind, i4UndoKind)                            \
  X(INT4, UndoArg1, i4UndoArg[0])                          \
  X(INT4, UndoArg2, i4UndoArg[1])                          \
  X(INT4, UndoArg3, i4UndoArg[2])                          \
  X(INT4, UndoArg4, i4UndoArg[3])                          \
  X(INT4, UndoArg5, i4UndoArg[4])                          \
  X(INT4, UndoArg6, i4UndoArg[5])                          \
  X(INT4, UndoArg7, i4UndoArg[6])                          \
  X(INT4, AnchorCol, i4AnchorCol)                          \
  X(INT4, AnchorRow, i4AnchorRow)                          \
  X(INT4, CornerCol, i4CornerCol)                          \
  X(INT4, CornerRow, i4CornerRow)                          \
  X(INT4, ActiveRow, i4ActiveRow)                          \
  X(MHANDLE, DataFont, hDataFont)                          \
  X(MHANDLE, LabelFont, hLabelFont)                        \
  X(MHANDLE, PrintDataFont, hPrintDataFont)                \
  X(MHANDLE, PrintLabelFont, hPrintLabelFont)              \
  X(INT4, PrintJustify, i4PrintJustify)                    \
  X(MBOOL, PrintColLabels, bPrintColLabels)                \
  X(MBOOL, PrintColNames, bPrintColNames)                  \
  X(MBOOL, PrintRowLabels, bPrintRowLabels)                \
  X(MBOOL, PrintGridLines, bPrintGridLines)

// Fields whose getter lives elsewhere (see above): X(type, accessor name, field).
#define QVX_DE_SETTERS(X)                                  \
  X(INT4, LastRow, i4LastRow)                              \
  X(INT4, DefaultColWidth, i4DefaultColWidth)              \
  X(MBOOL, IsCellActive, bIsCellActive)                    \
  X(MBOOL, IsCompressed, bIsCompressed)                    \
  X(INT4, ActiveCol, i4ActiveCol)                          \
  X(MHWND, CellEditWindow, hCellEdit)

#define QVX_DE_DECLARE_GET(T, Name, field) T mGet##Name();
#define QVX_DE_DECLARE_SET(T, Name, field) void mSet##Name(T value);
QVX_DE_FIELDS(QVX_DE_DECLARE_GET)
QVX_DE_FIELDS(QVX_DE_DECLARE_SET)
QVX_DE_SETTERS(QVX_DE_DECLARE_SET)
#undef QVX_DE_DECLARE_GET
#undef QVX_DE_DECLARE_SET

// Pairs, got as one 64-bit value with the column in the low half and the row in
// the high half (mDEPairCol, mDEPairRow take them apart).
uint64_t mGetAnchor();
uint64_t mGetCorner();
uint64_t mGetActiveCell();
void mSetAnchor(INT4 col, INT4 row);
void mSetCorner(INT4 col, INT4 row);
void mSetActiveCell(INT4 col, INT4 row);
inline INT4 mDEPairCol(uint64_t pair) { return static_cast<INT4>(static_cast<uint32_t>(pair)); }
inline INT4 mDEPairRow(uint64_t pair) { return static_cast<INT4>(static_cast<uint32_t>(pair >> 32)); }

// The screen rectangles, copied out and in.
#define QVX_DE_RECTS(X)                                    \
  X(ClientRect, rcClient)                                  \
  X(CellsRect, rcCells)                                    \
  X(NamesAndCellsRect, rcNamesAndCells)                    \
  X(RowLabelsRect, rcRowLabels)                            \
  X(ColLabelsRect, rcColLabels)                            \
  X(RightOfRowLabelsRect, rcRightOfRowLabels)
#define QVX_DE_DECLARE_RECT(Name, field) \
  DERect mGet##Name();                   \
  void mSet##Name(const DERect& rect);
QVX_DE_RECTS(QVX_DE_DECLARE_RECT)
#undef QVX_DE_DECLARE_RECT

// The column slot table (slot 0 to 59; another slot reads as {0, 0} and is not stored).
DESlot mGetSlot(INT4 slot);
INT4 mGetSlotCol(INT4 slot);
INT4 mGetSlotRight(INT4 slot);
void mSetSlot(INT4 slot, DESlot value);
void mSetSlotCol(INT4 slot, INT4 col);
void mSetSlotRight(INT4 slot, INT4 right);

// The font face buffers (32 characters with the terminator), which callers may
// fill; the setters copy at most 31 characters.
char* mGetDataFontFace();
char* mGetLabelFontFace();
void mSetDataFontFace(const char* face);
void mSetLabelFontFace(const char* face);

// The clipboard blocks with their owned flags.
MHANDLE mGetClipOwnData();
MHANDLE mGetClipTextData();
void mSetClipOwnData(MHANDLE block, MBOOL owned);
void mSetClipTextData(MHANDLE block, MBOOL owned);
// mFreeClipHandle (DataEditorState.h) on the current worksheet's state; null
// without a current worksheet.
MHANDLE* mDEFreeClipHandle(INT4 index);

// The brushing-indicator settings of the current worksheet (the getters, and the
// setters of the brushing worksheet, are the data editor's).
void mSetCurIndicatorVarOn(MBOOL on);
void mSetCurIndicatorVarColumn(const char* name);  // at most 35 characters are kept
void mSetCurIndicatorRowCount(INT4 rows);
void mSetCurIndicatorAutoUpdate(MBOOL on);
void mSetCurIndicatorCodeReversed(MBOOL on);
// Takes the block (the record frees it); a block stored before is freed.
void mSetCurIndicatorCommandText(MHANDLE text);

// The DDE server's changed flags of the current worksheet's columns (1001 entries,
// indexed by column number); null without a current worksheet.
INT4* mGetDdeColChangedFlags();

// 1 when the given worksheet holds a cell change not yet accepted (0 for none).
MBOOL mGetWorksheetCellChangePending(const class Worksheet* worksheet);

// The window-state record the file layer keeps with each worksheet of a project:
// 15 words (active slots, active cell, anchor, compressed flag, entry direction,
// default width, corner, left column, three reserved words).
constexpr INT4 kDEWindowStateWords = 15;
void mDEGetWindowState(INT4* record);
// Restores it; a word out of its range takes its starting value (columns 1 to
// 1000, rows 0 to 10000000, widths 1 to 80, flags 0 or 1). The default width also
// becomes the worksheet's default format width. The caller relays the window out.
void mDESetWindowState(const INT4* record);
// The older record: a marker word at byte 0 and words at bytes 24 (column), 28
// (row), 32 (compressed flag) and 36 (default width); the marker 19712 stands for
// entry across, any other for down.
constexpr INT4 kDEOldWindowStateBytes = 40;
void mDESetOldWindowState(const unsigned char* record);
