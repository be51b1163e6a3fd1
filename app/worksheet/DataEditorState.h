// The data editor's state that lives inside other objects: `DE`, the editor state of
// one worksheet's Data window, held by every worksheet, and `DEBase`, the data
// editor's part of the workbook.
//
// `DE` is plain data: a worksheet builds it with mDEInit and frees the memory
// handles it owns with mDEFree. Its fields are read and written through the
// accessors of worksheet/DataEditorAccess.h, which act on the current (or
// temporarily current) worksheet.
#pragma once
#include "qvxtypes.h"

// A rectangle in client pixels.
struct DERect {
  INT4 left, top, right, bottom;
};

// A column slot of the screen grid: the column it shows (-1 for the row labels of
// slot 0) and its right edge in pixels.
struct DESlot {
  INT4 col;
  INT4 right;
};

constexpr INT4 kDEColumnSlots = 60;        // slot 0 is the row-label column
constexpr INT4 kDEMaxColumns = 1000;        // columns 1 to 1000
constexpr INT4 kDEMaxRows = 10000000;       // rows 1 to 10000000; row 0 is the names row
constexpr INT4 kDEClipMissingChars = 20;    // the clipboard's missing-value text
constexpr INT4 kDEFontFaceChars = 31;       // a font's face name
constexpr INT4 kDEIndicatorNameChars = 35;  // the brushing indicator column's name

struct DE {
  // Grid metrics, recomputed whenever the fonts change.
  INT2 i2RowLabelWidth;     // pixels of the row-label column (slot 0)
  INT4 i4CharWidth;         // pixels per character of a column width
  INT4 i4DataCharWidth;     // average width of the data font, at least that of "1"
  INT4 i4DataTextHeight;
  INT4 i4LabelTextHeight;
  INT4 i4RowHeight;         // the larger of the two row heights below
  INT4 i4DataRowHeight;
  INT4 i4LabelRowHeight;
  // Layout and scrolling.
  INT4 i4FullColSlots;      // wholly visible column slots, row labels included
  INT4 i4FullRowSlots;      // wholly visible row slots, the two heading rows included
  INT4 i4ActiveColSlot;     // -1 when the active cell is off screen
  INT4 i4ActiveRowSlot;     // 1 for the names row, -1 off screen
  INT4 i4CornerRowSlot;
  INT4 i4CornerColSlot;
  INT4 i4LeftCol;           // leftmost data column shown
  INT4 i4HScrollMax;
  INT4 i4CellMarginX;
  INT4 i4CellMarginY;
  INT4 i4TopRow;            // first data row shown
  INT4 i4VScrollPos;
  INT4 i4VScrollMax;
  INT4 i4DefaultColWidth;   // characters given to columns without a width of their own
  // The data extent, a cache refilled at every layout: -1 when not known or none.
  INT4 i4LastRow;
  INT4 i4LastCol;
  INT4 i4FirstCol;
  INT4 i4ColsInUse;
  // Font settings: style bits 1 underline, 2 bold, 4 italic, 8 strikeout; sizes in points.
  INT4 i4DataFontStyle;
  INT4 i4LabelFontStyle;
  INT4 i4DataFontSize;
  INT4 i4LabelFontSize;
  INT4 i4HScrollPos;
  INT4 i4VScrollRows;       // rows the vertical scroll bar spans
  INT4 i4VScrollScale;      // rows per vertical scroll unit
  INT4 i4ColSlots;          // column slots in use, partly visible ones included
  INT4 i4RowSlots;
  // Editing and display flags.
  MBOOL bIsCellActive;
  MBOOL bCellChangePending;
  MBOOL bEditMode;
  MBOOL bIsCompressed;
  MBOOL bWindowActive;
  MBOOL bEditBusy;
  MBOOL bPasteBusy;
  MBOOL bAutoWidthPending;
  MBOOL bBlockExtended;
  MBOOL bBlockingByRows;
  MBOOL bBlockingByCols;
  MBOOL bCollapseOnMove;
  INT4 i4EntryDirection;    // Enter moves 1 across, 0 down
  MBOOL bPlaceholderText;
  MBOOL bNotYetDeactivated;
  // Clipboard and undo bookkeeping: the record owns the undo blocks, and the two
  // clipboard blocks while their owned flags are set.
  MHANDLE hClipOwnData;
  MHANDLE hClipTextData;
  MHANDLE hUndoData1;
  MHANDLE hUndoData2;
  MBOOL bTempClipQvx;
  MBOOL bOwnClipOwnData;
  MBOOL bOwnClipTextData;
  // A paste's conversion bookkeeping: one bit per column record of the block being
  // pasted (bit i is bit i mod 8 of byte i / 8), set for the columns whose data type
  // the block could not bring in, and the values converted to missing (0 text into
  // a numeric column, 2 text into a date/time column).
  uint8_t abConvertColumns[kDEMaxColumns / 8 + 1];
  INT4 ai4ConvertCount[3];
  // The Move Columns dialog's state.
  MBOOL bMoveBeforeFirstOff;
  MBOOL bMoveAfterLastOff;
  MBOOL bMoveBeforeFirst;
  MBOOL bMoveAfterLast;
  INT4 i4MoveFirstCol;
  INT4 i4MoveLastCol;
  INT4 i4MoveBeforeCol;
  // The undo record of the last structural or clipboard operation (0: nothing).
  INT4 i4UndoKind;
  INT4 i4UndoArg[7];        // i4UndoArg1 to i4UndoArg7
  // Screen rectangles, recomputed on every size change.
  DERect rcClient;
  DERect rcCells;
  DERect rcNamesAndCells;
  DERect rcRowLabels;
  DERect rcColLabels;
  DERect rcRightOfRowLabels;
  // Selection and active cell.
  INT4 i4AnchorCol, i4AnchorRow;
  INT4 i4CornerCol, i4CornerRow;
  INT4 i4ActiveCol, i4ActiveRow;
  DESlot slotCols[kDEColumnSlots];
  // Texts.
  char szClipMissing[kDEClipMissingChars + 1];
  char szDataFontFace[kDEFontFaceChars + 1];
  char szLabelFontFace[kDEFontFaceChars + 1];
  // Font objects of the Data window (GDI font handles), deleted by the window.
  MHANDLE hDataFont;
  MHANDLE hLabelFont;
  MHANDLE hPrintDataFont;
  MHANDLE hPrintLabelFont;
  // Print options: justify 1 left, 2 centred, 3 right, 0 numeric right and text left.
  INT4 i4PrintJustify;
  MBOOL bPrintColLabels;
  MBOOL bPrintColNames;
  MBOOL bPrintRowLabels;
  MBOOL bPrintGridLines;
  // Brushing-indicator settings of the worksheet.
  MBOOL bIndicatorVarOn;
  char szIndicatorVarColumn[kDEIndicatorNameChars + 1];
  INT4 i4IndicatorRowCount;
  MBOOL bIndicatorAutoUpdate;
  MBOOL bIndicatorCodeReversed;
  MHANDLE hIndicatorCommandText;  // owned
  // Per-column flags of the DDE server (entries 1 to 1000).
  INT4 abDdeColChanged[kDEMaxColumns + 1];
  MHWND hCellEdit;          // the in-cell edit control
  // The worksheet model's own marks: set around loading the worksheet's values and
  // after a completed switch; a change the data window has not caught up with.
  MBOOL reload;
  MBOOL pendingChange;
};

// Gives every field its starting value: those the Data window's set-up starts from,
// and 0 (or empty) for the fields that the window always writes before reading.
void mDEInit(DE* state);
// Frees, in this order, the indicator command text, the clipboard blocks the editor still owns and the two
// undo blocks. A clipboard block whose owned flag is 0 belongs to the clipboard and
// is only left alone.
void mDEFree(DE* state);
// Frees one of the record's blocks: 0 the first undo block, 1 the second, 2 the
// own-format clipboard block, 3 the text clipboard block (these two are only
// forgotten when the clipboard owns them); the field is then 0. Any other index is
// a programming error: an assertion, and nothing is freed (result null). Result:
// the field's address.
MHANDLE* mFreeClipHandle(DE* state, INT4 index);

// The data editor's part of the workbook.
class DEBase {
 public:
  DEBase();
  virtual ~DEBase();
  UINT4 clipboardFormat = 0;  // id of the data editor's registered clipboard format
  INT4 layoutA = 64;          // two layout numbers the data editor reads
  INT4 layoutB = 84;
  // The paste questions' remembered answers for the rest of the run (0: ask), and
  // the choice each question shows checked: insert or replace, too many columns on
  // the clipboard, too few.
  INT4 pasteAnswer[3] = {0, 0, 0};
  INT4 pasteChoice[3] = {13058, 13087, 13090};
};
