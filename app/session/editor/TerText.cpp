// The primitives that change the line table: a line's text block, opening and
// closing lines and places inside a line, the prompt line, text positions, the undo
// record and the text dump.
#include <cstdio>
#include <cstring>

#include "session/editor/TerEditor.h"
#include "session/editor/TerServices.h"

// Keeps the line table, which is a set of parallel arrays (text block, length, font id, paragraph
// id and marks) indexed by line. TerMoveLines shifts all of them together, LineAlloc resizes one
// line's block, and TerMoveChars uses LineAlloc to open or close places within a line. The prompt
// line's index is kept beside the table and must follow as lines are opened or deleted.
// TerSaveUndo reads the text and lengths from the table, so a deletion has to be recorded before
// it is carried out.
void TerSetModified() { Ter().TextModified = 1; }

// Overwrites the pointer without freeing it, so the entry's old block must already have been moved
// elsewhere or released.
void TerInitLine(INT4 line) {
  TerWindowState& t = Ter();
  t.LinePtr[line] = nullptr;
  t.LineLength[line] = 0;
  t.LineFontId[line] = static_cast<BYTE>(t.TypingFontId);
  t.LineMarks[line] = 0;
  // A new line takes the paragraph id of the line above. TerMoveLines sets up opened lines from
  // the top down, so the id passes through the whole run.
  if (line > 0) t.LineParaId[line] = t.LineParaId[line - 1];
  if (t.LineParaId[line] >= t.ParaCount) t.LineParaId[line] = 0;
}

// Gives a line room for newLength characters plus a terminator and records the length. oldLength
// must be the line's present length, since padding starts there. Length 0 is held as a null
// pointer, not as an empty block.
INT4 LineAlloc(INT4 line, INT4 oldLength, INT4 newLength) {
  TerWindowState& t = Ter();
  TerSetModified();
  if (newLength == 0) {
    TerHeapFree(t.LinePtr[line]);
    t.LinePtr[line] = nullptr;
    t.LineLength[line] = 0;
    // An emptied line loses its marks except the prompt mark, which TerFindPromptLine searches
    // for.
    t.LineMarks[line] &= LM_PROMPT;
    return 1;
  }
  if (oldLength != newLength || t.LinePtr[line] == nullptr) {
    char* block = t.LinePtr[line] ? TerHeapRealloc(t.LinePtr[line], static_cast<size_t>(newLength) + 1)
                                  : TerHeapAlloc(static_cast<size_t>(newLength) + 1);
    if (!block) {
      // The line keeps its old text and length.
      TerError("Ran out of memory (LineAlloc)", 0);
      return 0;
    }
    // Added places are filled with spaces: "abc" grown from 3 to 5 becomes "abc" and two spaces.
    // When shrinking, the terminator below cuts the text instead.
    if (newLength > oldLength) std::memset(block + oldLength, ' ', static_cast<size_t>(newLength - oldLength));
    block[newLength] = 0;
    t.LinePtr[line] = block;
  }
  t.LineLength[line] = newLength;
  return 1;
}

// Mode 'D' deletes lines starting at the given one, 'A' opens lines after it, and other modes open
// them before it. The count is cut to what the table allows, and the result is the number really
// moved, so callers must compare it with what they asked for.
INT4 TerMoveLines(INT4 line, INT4 count, char mode) {
  TerWindowState& t = Ter();
  if (count <= 0) return 0;
  if (mode == 'D') {
    if (line < 0 || line >= t.LineCount) return 0;
    if (count > t.LineCount - line) count = t.LineCount - line;
    for (INT4 i = line; i < line + count; ++i) TerHeapFree(t.LinePtr[i]);
    const size_t tail = static_cast<size_t>(t.LineCount - line - count);
    std::memmove(t.LinePtr + line, t.LinePtr + line + count, tail * sizeof(char*));
    std::memmove(t.LineLength + line, t.LineLength + line + count, tail * sizeof(INT4));
    // The font, paragraph and mark arrays hold one byte per line, so the tail count serves as the
    // byte count.
    std::memmove(t.LineFontId + line, t.LineFontId + line + count, tail);
    std::memmove(t.LineParaId + line, t.LineParaId + line + count, tail);
    std::memmove(t.LineMarks + line, t.LineMarks + line + count, tail);
    const INT4 oldCount = t.LineCount;
    t.LineCount -= count;
    for (INT4 i = t.LineCount; i < oldCount; ++i) {
      t.LinePtr[i] = nullptr;
      t.LineLength[i] = 0;
      t.LineMarks[i] = 0;
    }
    // The table keeps at least one line; other code indexes LineCount - 1 without a test.
    if (t.LineCount == 0) {
      t.LineCount = 1;
      TerInitLine(0);
    }
  } else {
    // The table never grows: lines past its capacity are not opened.
    const INT4 room = t.TerArg.LineCapacity + 1 - t.LineCount;
    if (count > room) count = room;
    if (count <= 0) return 0;
    const INT4 at = mode == 'A' ? line + 1 : line;
    const size_t tail = static_cast<size_t>(t.LineCount - at);
    std::memmove(t.LinePtr + at + count, t.LinePtr + at, tail * sizeof(char*));
    std::memmove(t.LineLength + at + count, t.LineLength + at, tail * sizeof(INT4));
    std::memmove(t.LineFontId + at + count, t.LineFontId + at, tail);
    std::memmove(t.LineParaId + at + count, t.LineParaId + at, tail);
    std::memmove(t.LineMarks + at + count, t.LineMarks + at, tail);
    t.LineCount += count;
    for (INT4 i = at; i < at + count; ++i) TerInitLine(i);
    // The opened lines carry no marks: the prompt line moves with the lines below
    // them, found again only when the switch changed since the last search (a
    // search from the end on every opened line would cost the lines output since
    // the prompt each time).
    if (mEditorSessionLink().commandsEnabled() == t.PromptScanCommands) {
      if (t.PromptScanCommands && t.PromptScanFound && t.PromptLine >= at) {
        t.PromptLine += count;
        t.PromptRepaint = 1;
      }
      return count;
    }
  }
  TerFindPromptLine();
  return count;
}

// Deletes count characters from column, or opens that many spaces before it, or after it with mode
// 'A'. Opening 2 places before column 1 of "abcd" gives "a", two spaces, "bcd". A deletion
// reaching outside the line does nothing.
void TerMoveChars(INT4 line, INT4 column, INT4 count, char mode) {
  TerWindowState& t = Ter();
  const INT4 length = t.LineLength[line];
  if (count <= 0) return;
  if (mode == 'D') {
    if (column < 0 || column + count > length) return;
    char* text = t.LinePtr[line];
    std::memmove(text + column, text + column + count, static_cast<size_t>(length - column - count));
    // The shift has to come first, because shrinking cuts off the end of the line.
    LineAlloc(line, length, length - count);
    return;
  }
  const INT4 at = mode == 'A' ? column + 1 : column;
  if (at > length) return;
  if (!LineAlloc(line, length, length + count)) return;
  // Fetched after LineAlloc, since growing the block may have moved it.
  char* text = t.LinePtr[line];
  std::memmove(text + at + count, text + at, static_cast<size_t>(length - at));
  std::memset(text + at, ' ', static_cast<size_t>(count));
}

// Searches from the end, so the last marked line wins. With commands enabled and no mark found,
// PromptLine keeps its former value and PromptScanFound is 0, which stops TerMoveLines from
// shifting it. With commands disabled it becomes -1.
void TerFindPromptLine() {
  TerWindowState& t = Ter();
  const INT4 old = t.PromptLine;
  t.PromptScanCommands = mEditorSessionLink().commandsEnabled();
  t.PromptScanFound = 0;
  if (t.PromptScanCommands) {
    for (INT4 i = t.LineCount - 1; i >= 0; --i) {
      if (t.LineMarks[i] & LM_PROMPT) {
        t.PromptLine = i;
        t.PromptScanFound = 1;
        break;
      }
    }
  } else {
    t.PromptLine = -1;
  }
  if (t.PromptLine != old) t.PromptRepaint = 1;
}

INT4 TerSetTypingFont(INT4 fontId) {
  const INT4 previous = Ter().TypingFontId;
  Ter().TypingFontId = fontId;
  return previous;
}

// ------------------------------------------------------------------- positions
INT4 TerLineToPos(INT4 line, INT4 column) {
  const TerWindowState& t = Ter();
  const INT4 lineEnd = t.TerArg.WordWrap ? 0 : 1;
  INT4 pos = 0;
  for (INT4 i = 0; i < line && i < t.LineCount; ++i) pos += t.LineLength[i] + lineEnd;
  return pos + column;
}

void TerPosToLine(INT4 pos, INT4& line, INT4& column) {
  const TerWindowState& t = Ter();
  const INT4 lineEnd = t.TerArg.WordWrap ? 0 : 1;
  for (line = 0; line < t.LineCount; ++line) {
    const INT4 span = t.LineLength[line] + lineEnd;
    // Without wrap, a column equal to the line's length stands for its line end. With wrap, such a
    // position belongs to column 0 of the next line, and the last line alone accepts it as the end
    // of the text.
    if (pos < span || (lineEnd == 0 && pos == span && line == t.LineCount - 1)) {
      column = pos;
      return;
    }
    pos -= span;
  }
  line = t.LineCount - 1;
  column = t.LineLength[line];
}

// ------------------------------------------------------------------ undo record
namespace {

// Makes the undo buffers at least the sizes asked, reusing them when they are.
bool UndoBuffers(size_t textSize, size_t fontSize, char*& text, BYTE*& fonts) {
  // On success both buffers are locked and the caller must unlock them. Growing frees the old pair
  // first, so the previous undo content is lost even if the new allocation fails.
  TerWindowState& t = Ter();
  const bool fits = t.UndoText && t.UndoFonts && mSize(t.UndoText) >= textSize && mSize(t.UndoFonts) >= fontSize;
  if (!fits) {
    if (t.UndoText) mFree(t.UndoText);
    if (t.UndoFonts) mFree(t.UndoFonts);
    t.UndoText = mAlloc(0, textSize, MEM_MAY_FAIL);
    t.UndoFonts = mAlloc(0, fontSize, MEM_MAY_FAIL);
    if (!t.UndoText || !t.UndoFonts) {
      mMessageBox("This edit cannot be Undone.", "Ran out of memory", MB_OK);
      t.UndoAvailable = 0;
      return false;
    }
  }
  text = static_cast<char*>(mLock(t.UndoText));
  fonts = static_cast<BYTE*>(mLock(t.UndoFonts));
  if (!text || !fonts) {
    if (text) mUnlock(t.UndoText);
    if (fonts) mUnlock(t.UndoFonts);
    mMessageBox("This delete cannot be Undone.", "Ran out of memory", MB_OK);
    t.UndoAvailable = 0;
    return false;
  }
  return true;
}

}  // namespace

// Records the range from l1, c1 to l2, c2, with c2 included, before an edit. Kind 'D' saves the
// text of the range, 'R' the single character at its start, and 'I' no text; the positions are
// stored for each, and the fonts of the lines too unless a paired 'R' returns early.
void TerSaveUndo(INT4 l1, INT4 c1, INT4 l2, INT4 c2, char kind) {
  TerWindowState& t = Ter();
  if (t.UndoSuspended) return;
  t.UndoKind = kind;
  // A range whose last column is -1 on a later line ends with the line end of the
  // line above it; otherwise a range from column 0 to the end of its last line
  // covers whole lines and is recorded with a final line end.
  bool wholeLines = false;
  if (c1 == 0 && c2 >= t.LineLength[l2] - 1 && !(l2 > l1 && c2 < 0)) {
    wholeLines = true;
    c2 = t.LineLength[l2] - 1;
    if (c2 < 0) c2 = 0;
  }
  // The second half of a pair updates the positions and leaves the saved text and fonts as they
  // are.
  if (kind == 'R' && t.UndoPairPending) {
    t.UndoStartPos = TerLineToPos(l1, c1);
    t.UndoEndPos = TerLineToPos(l2, c2);
    t.UndoAvailable = 1;
    return;
  }
  size_t textSize = kind == 'I' ? 1 : 2;
  if (kind == 'D') {
    if (l1 == l2) {
      textSize = static_cast<size_t>(c2 - c1 + 1) + 1;
    } else {
      textSize = 1;
      // An upper bound: the first and last lines count in full although only part of them may be
      // copied, and each line adds 2 for CR LF.
      for (INT4 i = l1; i <= l2; ++i) textSize += static_cast<size_t>(t.LineLength[i]) + 2;
    }
    if (wholeLines) textSize += 2;
  }
  const size_t fontSize = static_cast<size_t>(l2 - l1) + 2;
  char* text = nullptr;
  BYTE* fonts = nullptr;
  if (!UndoBuffers(textSize, fontSize, text, fonts)) return;

  size_t n = 0;
  const auto copy = [&](INT4 line, INT4 from, INT4 to) {  // columns from..to, within the line
    // The length test lets a range run past the end of a line without reading beyond its block.
    for (INT4 c = from; c <= to && c < t.LineLength[line]; ++c) text[n++] = t.LinePtr[line][c];
  };
  if (kind == 'D') {
    if (l1 == l2) {
      copy(l1, c1, c2);
    } else {
      copy(l1, c1, t.LineLength[l1] - 1);
      text[n++] = 13;
      text[n++] = 10;
      for (INT4 i = l1 + 1; i < l2; ++i) {
        copy(i, 0, t.LineLength[i] - 1);
        text[n++] = 13;
        text[n++] = 10;
      }
      // With c2 at -1 nothing is copied here, and the saved text ends with the CR LF of the line
      // above.
      if (t.LineLength[l2] > 0) copy(l2, 0, c2);
    }
    if (wholeLines) {
      text[n++] = 13;
      text[n++] = 10;
    }
  } else if (kind == 'R') {
    text[n++] = c1 < t.LineLength[l1] ? t.LinePtr[l1][c1] : ' ';
  }
  text[n] = 0;
  INT4 k = 0;
  for (INT4 i = l1; i <= l2; ++i) fonts[k++] = t.LineFontId[i];
  fonts[k] = 0;
  mUnlock(t.UndoText);
  mUnlock(t.UndoFonts);
  t.UndoStartPos = TerLineToPos(l1, c1);
  t.UndoEndPos = TerLineToPos(l2, c2);
  t.UndoAvailable = 1;
}

// Appends to ter.out in the working directory. Each line is written as its length, at least two
// characters wide, and then its text with no line break, so "abc" appears as " 3abc".
INT4 TerDumpText() {
  FILE* file = std::fopen("ter.out", "a");
  if (!file) return 0;
  const TerWindowState& t = Ter();
  for (INT4 i = 0; i < t.LineCount; ++i) {
    std::fprintf(file, "%2d", static_cast<int>(t.LineLength[i]));
    if (t.LineLength[i] > 0) std::fwrite(t.LinePtr[i], 1, static_cast<size_t>(t.LineLength[i]), file);
  }
  std::fclose(file);
  return 1;
}
