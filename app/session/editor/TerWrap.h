// Word-wrap mode: an editor created with WordWrap keeps its text as paragraphs
// (runs of lines of which the last ends with the paragraph mark) and reflows a
// paragraph to the width of the text area when typing makes a line too wide.
#pragma once
#include <windows.h>

#include <string>

#include "session/editor/TerState.h"

// Reflows from `first` for at most `count` lines, by the wrap request: 1 after a
// typed character (only when the caret's line reached the width, or to realign a
// centred or right-aligned paragraph), 2 the caret's paragraph, 3 every paragraph
// met until `count` lines are passed. The caret, a character selection and the
// modification mark are kept. TerPaint calls it before painting.
void TerWrap(INT4 first, INT4 count);
// The most lines one reflow may visit: the screen's height in I/O lines, plus 5.
INT4 TerMaxWrapLines();

// Prints the range (first line and column to last line and column) in word-wrap
// mode from (x, y), lines filled to `width` printer pixels less the paragraph's
// indents word by word, a page begun when a line would pass lastY. Centred and
// right-aligned paragraphs are shifted by blanks. The y after the last line, -1
// when printing stopped (a page could not be begun or the job was cancelled).
INT4 TerPrintWrapped(HDC printer, INT4 firstLine, INT4 firstColumn, INT4 lastLine, INT4 lastColumn, INT4 x, INT4 y,
                     INT4 width, INT4 lastY);
// Spreads blanks over the gaps of a printed line so that it fills `available`
// (trailing blanks removed first).
void TerJustify(std::string& line, INT4 font, INT4 used, INT4 available);
// Puts blanks in front of a line to centre it (PF_CENTER) or set it right.
void TerAlignLine(std::string& line, INT4 used, INT4 available, INT4 flags);
