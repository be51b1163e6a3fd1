// Selections: by Shift and the cursor keys, by lines, by word; putting a selection
// in order, the prompt's protection from it, and deleting it.
#include <algorithm>
#include <cstring>
#include <utility>

#include "session/editor/TerEditor.h"
#include "session/editor/TerServices.h"

namespace {

// Keeps one selection per window in the Block fields of the state, as a kind, two line and column
// ends and a flag for a selection still being extended. The routines that start a selection may
// leave its ends in either order, so TerCheckBlock has to sort and clamp them before text is
// touched, as TerDeleteBlock does. End columns are exclusive. Deleting clears the selection, puts
// the caret where the text was taken out and scrolls if that place is out of view. TerClearInput
// reuses that path by selecting the typed input first.
void RemoveSelection() {
  TerWindowState& t = Ter();
  t.BlockKind = BLOCK_NONE;
  t.BlockFirstLine = t.BlockLastLine = t.BlockStartColumn = t.BlockEndColumn = 0;
  t.BlockExtending = 0;
}

}  // namespace

// Has to run before the caret moves, because the caret's present place becomes the fixed end of a
// new selection. With Shift up an existing selection is dropped, even one that was already
// finished.
void TerShiftState() {
  TerWindowState& t = Ter();
  if (mEditorPlatform().keyDown(VK_SHIFT)) {
    if (t.BlockKind == BLOCK_NONE) {
      t.BlockKind = BLOCK_CHARS;
      t.BlockFirstLine = t.BlockLastLine = t.CaretLine;
      t.BlockStartColumn = t.BlockEndColumn = t.CaretColumn;
    }
    t.BlockExtending = 1;
  } else if (t.BlockKind != BLOCK_NONE) {
    RemoveSelection();
    TerRepaint();
  }
}

// Successive calls go through three states: start a line selection at the caret, stop extending
// it, remove it. A selection of another kind enters at the second or third step.
INT4 TerLineBlock() {
  TerWindowState& t = Ter();
  if (t.BlockKind != BLOCK_NONE) {
    if (t.BlockExtending)
      t.BlockExtending = 0;
    else
      RemoveSelection();
  } else {
    t.BlockKind = BLOCK_LINES;
    t.BlockFirstLine = t.BlockLastLine = t.CaretLine;
    t.BlockStartColumn = t.BlockEndColumn = 0;
    t.BlockExtending = 1;
  }
  TerRepaint();
  return 1;
}

// Only the space character separates words, and the blanks after a word belong to it. In "ab cd
// ef" with the caret at 4 the selection is 3 to 7. A caret on a blank takes the word to its left.
INT4 TerSelectWord() {
  TerWindowState& t = Ter();
  const INT4 line = t.CaretLine;
  const INT4 length = t.LineLength[line];
  if (length == 0) return 0;
  const char* text = t.LinePtr[line];
  const INT4 caret = std::min(t.CaretColumn, length - 1);
  INT4 start = -1;
  bool seen = false;
  for (INT4 c = caret; c >= 0 && start < 0; --c) {
    if (text[c] != ' ')
      seen = true;
    else if (seen)
      start = c + 1;
  }
  // No blank was met before a word, so the word reaches back to column 0.
  if (start < 0) {
    if (seen) {
      start = 0;
    } else {  // only blanks left of the caret: the word right of it
      for (INT4 c = caret; c < length && start < 0; ++c)
        if (text[c] != ' ') start = c;
      if (start < 0) return 0;
    }
  }
  INT4 end = length;
  bool blank = false;
  for (INT4 c = start; c < length; ++c) {
    if (text[c] == ' ') {
      blank = true;
    } else if (blank) {
      end = c;
      break;
    }
  }
  t.BlockKind = BLOCK_CHARS;
  t.BlockFirstLine = t.BlockLastLine = line;
  t.BlockStartColumn = start;
  t.BlockEndColumn = end;
  t.BlockExtending = 0;
  t.CaretColumn = end;
  TerRepaint();
  return 1;
}

INT4 TerCheckBlock() {
  TerWindowState& t = Ter();
  if (t.BlockKind == BLOCK_NONE) return 0;
  if (t.BlockKind == BLOCK_CHARS) {
    if (t.BlockFirstLine == t.BlockLastLine && t.BlockStartColumn == t.BlockEndColumn) {
      RemoveSelection();
      return 0;
    }
    if (t.BlockLastLine < t.BlockFirstLine) {
      std::swap(t.BlockFirstLine, t.BlockLastLine);
      std::swap(t.BlockStartColumn, t.BlockEndColumn);
    } else if (t.BlockFirstLine == t.BlockLastLine && t.BlockEndColumn < t.BlockStartColumn) {
      std::swap(t.BlockStartColumn, t.BlockEndColumn);
    }
  } else {
    if (t.BlockKind == BLOCK_COLUMNS && t.BlockStartColumn == t.BlockEndColumn) return 0;
    if (t.BlockLastLine < t.BlockFirstLine) std::swap(t.BlockFirstLine, t.BlockLastLine);
    if (t.BlockEndColumn < t.BlockStartColumn) std::swap(t.BlockStartColumn, t.BlockEndColumn);
  }
  t.BlockFirstLine = std::clamp(t.BlockFirstLine, 0, t.LineCount - 1);
  t.BlockLastLine = std::clamp(t.BlockLastLine, 0, t.LineCount - 1);
  if (t.BlockKind == BLOCK_CHARS) {
    // The start may stand at the end of its line (a selection that begins with the
    // line end); cutting it one shorter would take the line's last character too.
    t.BlockStartColumn = std::max(std::min(t.BlockStartColumn, t.LineLength[t.BlockFirstLine]), 0);
    t.BlockEndColumn = std::max(std::min(t.BlockEndColumn, t.LineLength[t.BlockLastLine]), 0);
  }
  t.BlockExtending = 0;
  return 1;
}

INT4 TerBlockHasPrompt() {
  const TerWindowState& t = Ter();
  if (t.BlockKind == BLOCK_NONE || t.PromptLine < 0) return 0;
  const INT4 first = std::min(t.BlockFirstLine, t.BlockLastLine);
  const INT4 last = std::max(t.BlockFirstLine, t.BlockLastLine);
  const INT4 start = t.BlockFirstLine <= t.BlockLastLine ? t.BlockStartColumn : t.BlockEndColumn;
  // True when the selection comes down from the output into the prompt line, or begins on that
  // line left of the input. With input starting at column 3, a start at 2 counts and a start at 3
  // does not.
  return (first < t.PromptLine && last >= t.PromptLine) ||
         (first == t.PromptLine && start < t.InputStartColumn);
}

INT4 TerDeleteBlock() {
  TerWindowState& t = Ter();
  TerSetModified();
  if (!TerCheckBlock()) return 1;
  if (t.PromptLine >= 0 && t.BlockFirstLine < t.PromptLine && t.BlockLastLine >= t.PromptLine) {
    t.BlockLastLine = t.PromptLine - 1;
    t.BlockEndColumn = t.LineLength[t.BlockLastLine];
  }
  const INT4 first = t.BlockFirstLine, last = t.BlockLastLine;
  if (t.BlockKind == BLOCK_LINES) {
    if (t.LineCount >= 2) {
      TerSaveUndo(first, 0, last, t.LineLength[last] - 1, 'D');
      TerMoveLines(first, last - first + 1, 'D');
      t.CaretLine = std::min(first, t.LineCount - 1);
      t.CaretColumn = 0;
    }
  } else if (t.BlockKind == BLOCK_COLUMNS) {
    for (INT4 line = first; line <= last; ++line) {
      const INT4 length = t.LineLength[line];
      if (length <= t.BlockStartColumn) continue;
      // Short lines lose only what they have: columns 5 to 10 of a line of 8 remove 3 characters.
      TerMoveChars(line, t.BlockStartColumn, std::min(t.BlockEndColumn, length) - t.BlockStartColumn, 'D');
    }
    t.CaretLine = first;
    t.CaretColumn = t.BlockStartColumn;
  } else {
    const INT4 start = t.BlockStartColumn, end = t.BlockEndColumn;
    if (first == last) {
      // Clamping can empty a range that was not empty before: 10 to 12 on a line of 8 becomes 8 to
      // 8.
      if (end > start) {
        TerSaveUndo(first, start, first, end - 1, 'D');
        TerMoveChars(first, start, end - start, 'D');
      }
    } else {
      // A selection that ends at column 0 of its last line takes the line end
      // above it and nothing of that line.
      TerSaveUndo(first, start, last, end - 1, 'D');
      // The first line keeps its head and receives the last line's tail: start 4, and a last line
      // of 10 cut at 6, give 4 + 4 = 8 characters. The tail must be copied before TerMoveLines
      // removes the lines below.
      const INT4 keep = std::min(start, t.LineLength[first]);
      const INT4 tail = std::max(t.LineLength[last] - end, 0);
      if (LineAlloc(first, t.LineLength[first], keep + tail)) {
        if (tail > 0) std::memcpy(t.LinePtr[first] + keep, t.LinePtr[last] + end, static_cast<size_t>(tail));
        t.LineMarks[first] = t.LineMarks[last];
        TerMoveLines(first + 1, last - first, 'D');
      }
    }
    t.CaretLine = first;
    t.CaretColumn = start;
  }
  RemoveSelection();
  t.CaretRow = t.CaretLine - t.TopLine;
  if (t.CaretRow < 0 || t.CaretRow >= t.WindowRows) {
    t.TopLine = std::max(0, t.CaretLine - t.WindowRows / 2);
    t.CaretRow = t.CaretLine - t.TopLine;
  }
  TerRepaint();
  return 1;
}

void TerClearInput() {
  TerWindowState& t = Ter();
  if (!mEditorSessionLink().commandsEnabled() || t.PromptLine < 0) return;
  if (t.PromptLine == t.LineCount - 1 && t.LineLength[t.PromptLine] <= t.InputStartColumn) {
    mTerMoveToEnd();  // nothing typed after the prompt
    return;
  }
  // Starting on the prompt line itself keeps TerDeleteBlock from trimming the range, and starting
  // at the input column spares the prompt.
  t.BlockKind = BLOCK_CHARS;
  t.BlockFirstLine = t.PromptLine;
  t.BlockStartColumn = t.InputStartColumn;
  t.BlockLastLine = t.LineCount - 1;
  t.BlockEndColumn = t.LineLength[t.LineCount - 1];
  TerDeleteBlock();
  mTerMoveToEnd();
}

void TerSelectAll() {
  TerWindowState& t = Ter();
  t.BlockKind = BLOCK_CHARS;
  t.BlockFirstLine = 0;
  t.BlockStartColumn = 0;
  t.BlockLastLine = t.LineCount - 1;
  t.BlockEndColumn = t.LineLength[t.LineCount - 1];
  t.BlockExtending = 0;
  TerRepaint();
}
