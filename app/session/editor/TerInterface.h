// The editor's programming interface for the program outside it: appending output,
// collecting the typed input, line marks, line texts and style fonts. Each routine
// works on the current editor window (TerSelectWindow makes a window current).
#pragma once
#include <string>

#include "session/editor/TerState.h"

// Appends output at the end of the text, whatever the caret and selection: tabs
// become blanks up to the next multiple of the tab width counted from the start of
// the accumulated line, a line feed opens a new line (running the overflow rule
// when the text nears its capacity), and characters after the last line feed stay
// on the last line. An empty text repaints the whole window. `full` asks for a full
// repaint. Result 0.
INT4 TerAppendText(const char* text, INT4 full);

// The user's input after the prompt: from InputStartColumn of PromptLine (or the
// last line when there is none) to the end of the text, lines joined by line feeds,
// without a final line feed. Result the number of input lines (LineCount - first -
// 1); 0 with the command language off (the text is then left empty). When lines
// after the prompt line held text, the collected text is deleted from the window
// up to the start of the last line, so that its lines can be echoed one by one.
INT4 TerCollectInput(std::string& text);

// Marks the caret's line: 0 clears its marks, 1 adds LM_TITLE, 2 makes it the
// prompt line (with the command language off only PromptLine becomes -1), 4 moves
// LM_COMMAND to it from the line that had it. Result the caret line's marks.
INT4 TerMarkLine(INT4 kind);
// The last line carrying LM_COMMAND; CaretLine when none does.
INT4 TerFindCommandLine();
// Sets InputStartColumn; -1 means the length of the caret's line. Result the column.
INT4 TerSetInputStart(INT4 column);

// Copies characters start..end (end 0: the line's end) of a line into buffer,
// preceded by `start` blanks so that the text keeps its column, and terminated;
// at most size - 1 characters are written in all. Result the characters copied
// after the blanks; 0 for a line past the last.
INT4 TerGetLineText(INT4 line, INT4 start, INT4 end, char* buffer, INT4 size);
// The selected lines' text, whole lines joined by line feeds (no final one); false
// when nothing is selected.
bool TerGetSelectedText(std::string& text);
// What the Edit menu asks of the editor: whether text is selected (a selection of no
// characters is none), whether the selection may be changed now (cut or deleted:
// where the caret stands text may change, and the selection does not take in the
// prompt), and whether the last edit can be undone.
struct TerEditState {
  bool selection = false, selectionEditable = false, canUndo = false;
};
TerEditState TerGetEditState();
// Copies the last line's text into buffer (terminated, at most size - 1
// characters); result its length, 0 when the editor has no lines table.
INT4 TerGetLastLine(char* buffer, INT4 size);

// Gives the caret's line, or every line of the selection, the style font; LM_TITLE
// is set for the title style and cleared otherwise; repaints.
void TerApplyStyle(INT4 styleId);
// Opens lines below `line` holding the texts, each with its font id and marks; the
// caret goes to the end of the text. Lines past the capacity are not opened.
// Result the number of lines opened.
INT4 TerInsertLines(INT4 line, const std::string* texts, const BYTE* fonts, const BYTE* marks, INT4 count);
// Selects all text, sets PromptLine to -1 and deletes it.
void TerClearAll();
