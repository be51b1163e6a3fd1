// The text editor's routines, which work on the current window's state (TerState.h).
// Key, line and cursor routines work at the caret, give 1 when done and 0 when
// refused (with the asterisk beep where a refusal is a user's mistake), and end by
// setting the repaint scope and painting.
#pragma once
#include "session/editor/TerState.h"

// ---------------------------------------------------------------- window procedure
// The window procedure of class "TerClass".
LRESULT CALLBACK TerWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Turns a window the caller created into an editor window; 1, or 0 when refused.
INT4 mTerCreate(TerCreateParams& params);
// Closes the editor of the window: frees its lines, tables, fonts and slot; 1, or
// 0 when no editor was ever created.
INT4 TerCloseEditor(HWND hWnd);
// Translates a key message through "TERACCTABLE"; 1 when it was translated.
INT4 TerTranslateAccel(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// --------------------------------------------------------------------- creation
INT4 TerCreateWindow(TerCreateParams& params);
void TerInitVars();
INT4 AllocArrayMem();
INT4 TerInitDisplay();
void TerInitLine(INT4 line);

// ---------------------------------------------------------------------- display
void TerSetWindowGeometry();
void TerOnPaint();
void TerPaint();
void TerPaintRows(INT4 first, INT4 last);
INT4 TerColumnX(INT4 column, INT4 line, INT4 half);
INT4 TerColumnAtX(INT4 x, INT4 line);
INT4 TerRowAtY(INT4 y);
INT4 TerRowY(INT4 row);
INT4 TerLineHeight(INT4 line, INT4* baseLine = nullptr);
INT4 TerLineWidth(INT4 line);
// Sets the mouse line and column of a client point.
void TerMousePosition(INT4 x, INT4 y, INT4& line, INT4& column);
void TerScrollToCaret();
void TerUpdateScrollBars();
void TerDrawStatusLine();
void TerToggleInsert();
void TerGotoLine(INT4 line);
void TerShowCaret(INT4 height);
void TerPlaceCaret();
void TerEmptyPaintCache();
// Repaints the whole window now (scope 3).
void TerRepaint();
// Counts the text pieces the display drew (the paint cache skips the others).
INT4 TerDrawnTextCount();

// --------------------------------------------------------------------- editing
INT4 TerCanEdit();
INT4 TerInsertChar(INT4 c);
INT4 TerInsertString(const char* text);
INT4 TerReturn(INT4 submit);
INT4 TerBackSpace();
INT4 TerDelete();
INT4 TerTab();
INT4 TerBackTab();
INT4 TerInsertLineAfter();
INT4 TerInsertLineBefore();
INT4 TerDeleteLine();
INT4 TerSplitLine(INT4 indent);
INT4 TerJoinLine();
void TerBeep();

// ------------------------------------------------------------- cursor movement
INT4 TerCharLeft();
INT4 TerCharRight();
INT4 TerLineUp();
INT4 TerLineDown();
INT4 TerPageUp();
INT4 TerPageDown();
INT4 TerLineBegin();
INT4 TerLineEnd();
INT4 TerTextBegin();
INT4 TerTextEnd();
INT4 TerNextWord();
INT4 TerPrevWord();
INT4 TerNextTitle();
INT4 TerPrevTitle();
INT4 TerScrollUp();
INT4 TerScrollDown();
INT4 TerScrollLeft();
INT4 TerScrollRight();
INT4 mTerMoveToEnd();

// -------------------------------------------------------------------- selection
void TerShiftState();
INT4 TerLineBlock();
INT4 TerSelectWord();
INT4 TerCheckBlock();
INT4 TerBlockHasPrompt();
INT4 TerDeleteBlock();
void TerClearInput();
void TerSelectAll();

// ------------------------------------------------------------------- primitives
INT4 LineAlloc(INT4 line, INT4 oldLength, INT4 newLength);
INT4 TerMoveLines(INT4 line, INT4 count, char mode);
void TerMoveChars(INT4 line, INT4 column, INT4 count, char mode);
void TerFindPromptLine();
void TerSaveUndo(INT4 l1, INT4 c1, INT4 l2, INT4 c2, char kind);
INT4 TerDumpText();
INT4 TerSetTypingFont(INT4 fontId);
// The text position of (line, column), and back.
INT4 TerLineToPos(INT4 line, INT4 column);
void TerPosToLine(INT4 pos, INT4& line, INT4& column);
// Sets the modification mark.
void TerSetModified();

// ------------------------------------------------------------- fonts and formats
INT4 TerFindOrCreateFont(INT4 fontId, const char* face, INT4 pointSize, BYTE style);
INT4 TerAllocFontSlot();
INT4 TerCreateFont(HDC hDC, INT4 fontId);
INT4 TerRecreateFonts(HDC hDC);
INT4 TerRestyleFont(INT4 fontId, BYTE bits, INT4 on);
INT4 TerWithChosenFace(INT4 fontId);
void TerFreeFontEntry(INT4 fontId);
void TerClearFontEntry(INT4 fontId);
INT4 TerCreatePicture(HBITMAP bitmap);
INT4 TerRealizePicture(HDC hDC, INT4 fontId);
INT4 mFontFamilyExists(HDC hDC, const char* face, BYTE* pitchAndFamily);
INT4 TerSelectStyleFont(INT4 fontId);
INT4 TerSetCharStyle(BYTE bits, INT4 on);
INT4 TerParaRange(INT4& first, INT4& last);
INT4 TerFindOrCreatePara(INT4 paraId, INT4 leftIndent, INT4 rightIndent, INT4 flags);
INT4 TerClearParaFormat();
INT4 TerSetParaFlags(INT4 set, INT4 clear);
INT4 TerWidenLeftIndent();
INT4 TerWidenRightIndent();
// Selects a font entry into the context with the colours of a kind: 'T' text,
// 'H' highlight, 'S' status line, 'N' none.
void TerSelectFont(HDC hDC, INT4 fontId, char kind, bool promptLine = false);
