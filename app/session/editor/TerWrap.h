// Word-wrap mode: an editor created with WordWrap keeps its text as paragraphs
// (runs of lines of which the last ends with the paragraph mark) and reflows a
// paragraph to the width of the text area when typing makes a line too wide.
#pragma once
#include "session/editor/TerState.h"

// Reflows from `first` for at most `count` lines, by the wrap request: 1 after a
// typed character (only when the caret's line reached the width, or to realign a
// centred or right-aligned paragraph), 2 the caret's paragraph, 3 every paragraph
// met until `count` lines are passed. The caret, a character selection and the
// modification mark are kept. TerPaint calls it before painting.
void TerWrap(INT4 first, INT4 count);
// The most lines one reflow may visit: the screen's height in I/O lines, plus 5.
INT4 TerMaxWrapLines();
