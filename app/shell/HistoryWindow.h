// The History window: an MDI child of class "History" whose read-only edit control
// lists the command lines read so far, one a line, and whose lines decide whether
// a saved project becomes changed (shell/HistoryText.h holds the rules).
#pragma once
#include <windows.h>

#include <memory>

#include "qvxbase.h"
#include "shell/HistoryText.h"

// The control's identifier inside the History and Info windows.
inline constexpr int kTextControlId = 300;

LRESULT CALLBACK mHistoryWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK mHistoryEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

// The statistical side's entry: at most 512 characters of the blank-padded text,
// without trailing blanks, go to mHistoryAppendCommand.
void mFHistoryAppend(FSTRING text, const INT4& length);
// Appends one line (or a block of lines) with CR LF and applies the change rule to
// the workspace's saved flag; nothing for a missing text or a length below 1. A
// text longer than the window's limit is not inserted (the rule still runs).
void mHistoryAppendCommand(const char* text, INT4 length);
// The same for a note that is no command (the worksheet the next command line
// works on): appended without the change rule.
void mHistoryAppendNote(const char* text, INT4 length);
// Builds a global movable, zero-filled block with the whole lines the selection
// touches, each ended by CR LF, freeing the block built last time; 0 when built, 1
// when nothing is selected (the previous block stays).
INT4 mHistoryGetSelectedText();
// The block mHistoryGetSelectedText built last (0 when none).
HGLOBAL mHistorySelectedBlock();
// Removes the selection.
void mHistoryClearSelection();
// Trims the text when the control is full (extra room wanted, forced or not); 1 when
// something was cut.
MBOOL mHistoryTrimText(HWND edit, size_t extra, bool force);
// Scrolls back so that no empty space shows below the last line.
void mHistoryScrollToEnd(HWND edit);

// The edit control's window style and the creation shared with the Info window:
// read-only, multi-line, both scroll bars, the fixed-pitch font, the largest text
// limit and a formatting rectangle 6 pixels in from the left.
HWND mCreateTextControl(HWND parent, int y);
// The edit control's messages shared by the History and Info windows: F1, the
// context menus (right button, the menu key, Shift+F10); the rest goes to the
// control's original procedure.
LRESULT mTextControlMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC original);
// The window messages shared by the History and Info windows: closing ignored, the
// editor menu on activation, F1 and the common dialogs' help, the caption's
// right-button menus and the edit commands on the control. True when the message
// was taken (result then holds the answer).
bool mTextWindowMessage(HWND window, HWND edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
void mResetTextRectangle(HWND edit);

// The state record of the History window: whether it was just restored from an
// icon, what its lines tell of the project's saved state and the block holding the
// lines selected last (freed when replaced or when the record is set back).
struct GlobalBlockFree {
  void operator()(HGLOBAL block) const { GlobalFree(block); }
};
struct HistoryState {
  bool restoredFromIcon = false;
  HistoryChangeState changeState;
  std::unique_ptr<void, GlobalBlockFree> selectedBlock;
};
HistoryState& mHistoryState();
