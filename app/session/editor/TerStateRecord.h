// The record through which the program reads and sets the editor's caret, window
// position, colours, selection, the caret's line and the overflow options, and the
// smaller calls beside it: the style fonts, the selection summary, the private
// clipboard format, the prompt lines' colour and the help for the editor's dialogs.
#pragma once
#include <windows.h>

#include "session/editor/TerState.h"

struct TerStateRecord {
  INT4 CaretRow, CaretColumn, CaretLine, TopLine;
  INT4 PaintEnabled;
  INT4 WrapScope;  // the display's second scope word; 0 without word wrap
  // Colours: text-area background, status-line background, selection background,
  // text-area text, status-line text, selection text.
  COLORREF TextBkColor, StatusBkColor, HiliteBkColor, TextColor, StatusTextColor, HiliteTextColor;
  INT4 BlockKind, BlockFirstLine, BlockLastLine, BlockStartColumn, BlockEndColumn;
  INT4 MouseSelection;
  char LineText[300];  // the caret's line, terminated
  BYTE FontId;         // 0 for an empty line or a picture
  BYTE ParaId;
  INT4 LineLength;
  // TerSetState only: 0 none, 1 replace the caret's line, 2 insert a line before
  // it, 3 insert one after it, each taking LineText, FontId and ParaId.
  INT4 LineUpdate;
  INT4 OverflowOptions;
  // Read only.
  HWND hWnd;
  HDC hDC;
  RECT TextRect, ClientRect;
  INT4 LineCount, ParaCount, FontCount, WindowColumns, WindowRows, TerWinWidth, TextHeight, HorzOrigin;
  INT4 TextModified;
};

INT4 TerGetState(HWND window, TerStateRecord& record);
INT4 TerSetState(HWND window, const TerStateRecord& record);

// The selection summary: kind, first and last line, start and end column, whether
// text may change at the caret and whether an UNDO is available.
struct TerSelectionRecord {
  INT4 BlockKind, BlockFirstLine, BlockLastLine, BlockStartColumn, BlockEndColumn;
  INT4 CanEdit, UndoAvailable;
};
INT4 TerGetSelection(TerSelectionRecord& record);

// Style font 0, 1 or 2: face (up to 31 characters), point size and style bits; 1,
// or 0 with the internal error "Error Creating Font(TerSetFont)".
INT4 TerSetFont(INT4 styleId, const char* face, INT4 pointSize, BYTE style);
INT4 TerGetFont(INT4 styleId, TerStyleFont& font);

UINT TerGetClipFormat();
// Paints the whole window again as if for the first time.
void TerRepaintAll();
// The text colour of lines carrying LM_PROMPT; 2 only asks. The colour after the call.
COLORREF mTerSessionOption(COLORREF colour);
// The help the editor's dialogs call when their Help button sends `message`.
void mTerSetHelpFile(UINT message, const char* file, ULONG_PTR context);
// Answers the frame's close notification: nothing to do, 0.
INT4 TerNotifyClosed(HWND window, void* record);
