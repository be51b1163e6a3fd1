// Cursor movements: by character, line, page, word and title, to the ends of the
// line and the text, and the scrolls that carry the caret with the window.
#include <algorithm>

#include "session/editor/TerEditor.h"

namespace {

// The column of `line` under the caret's present x (the middle of its column).
INT4 ColumnUnderCaret(INT4 line) {
  // The x is taken from the caret's present line and column, so this must be called before either
  // is changed. The result is held to the line's length, so a shorter line puts the caret at its
  // end.
  const TerWindowState& t = Ter();
  const INT4 x = TerColumnX(t.CaretColumn, t.CaretLine, 1);
  return std::min(TerColumnAtX(x, line), t.LineLength[line]);
}

// A move that scrolled the window draws everything anew.
void Scrolled() {
  // Paints nothing itself; callers follow it with Done(3).
  Ter().PaintCacheEnabled = 0;
  Ter().PaintScope = 3;
}

// Paints and returns 1, so that a move can end in one statement. A move that returns 0 instead has
// found nowhere to go and paints nothing.
INT4 Done(INT4 scope) {
  Ter().PaintScope = scope;
  TerPaint();
  return 1;
}

// Only the space character counts as blank. The column must lie inside the line, which the word
// searches ensure before they ask.
bool IsBlank(INT4 line, INT4 column) { return Ter().LinePtr[line][column] == ' '; }

// The caret goes to the line above (delta -1) or below (+1); on the top (bottom)
// row the window scrolls with it.
INT4 StepLine(INT4 delta) {
  // Checks neither end of the text and leaves the column alone; callers do both first. CaretRow
  // stays equal to CaretLine minus TopLine: with 20 rows and the caret on row 19, a step down
  // raises TopLine and the row stays 19, while from row 5 only the row changes, to 6.
  TerWindowState& t = Ter();
  t.CaretLine += delta;
  const bool edge = delta < 0 ? t.CaretRow == 0 : t.CaretRow >= t.WindowRows - 1;
  if (edge) {
    t.TopLine += delta;
    Scrolled();
    return Done(3);
  }
  t.CaretRow += delta;
  return Done(1);
}

}  // namespace

INT4 TerCharLeft() {
  TerWindowState& t = Ter();
  TerShiftState();
  if (t.CaretColumn > 0) {
    --t.CaretColumn;
    return Done(1);
  }
  if (t.CaretLine == 0) return 0;
  const INT4 above = t.LineLength[t.CaretLine - 1];
  t.CaretColumn = t.CaretRow == 0 ? std::max(above - 1, 0) : above;
  return StepLine(-1);
}

INT4 TerCharRight() {
  TerWindowState& t = Ter();
  TerShiftState();
  const INT4 length = t.LineLength[t.CaretLine];
  if (t.CaretColumn >= TerGlobals().MaxLineLength - 1) return 0;
  if (t.CaretColumn >= length && t.CaretLine == t.LineCount - 1) return 0;
  if (t.CaretColumn < length) {
    ++t.CaretColumn;
    return Done(1);
  }
  t.CaretColumn = 0;
  return StepLine(1);
}

INT4 TerLineUp() {
  TerWindowState& t = Ter();
  TerShiftState();
  if (t.CaretLine == 0) return 0;
  // The column is found before StepLine, which changes the line it is measured from.
  t.CaretColumn = ColumnUnderCaret(t.CaretLine - 1);
  return StepLine(-1);
}

INT4 TerLineDown() {
  TerWindowState& t = Ter();
  TerShiftState();
  if (t.CaretLine >= t.LineCount - 1) return 0;
  t.CaretColumn = ColumnUnderCaret(t.CaretLine + 1);
  return StepLine(1);
}

INT4 TerPageUp() {
  TerWindowState& t = Ter();
  TerShiftState();
  if (t.TopLine == 0 || t.LineCount <= t.WindowRows) return 0;
  // Some rows of the old page stay in view: 25 rows with an overlap of 2 move by 23. The lower
  // bound of 1 keeps the page moving even if the overlap is as large as the window.
  const INT4 step = std::max(t.WindowRows - TerGlobals().PageOverlap, 1);
  t.TopLine -= step;
  if (t.TopLine < 0) t.TopLine = 0;
  // The caret keeps its row in the window, so its line follows from the new top line.
  const INT4 newLine = t.TopLine + t.CaretRow;
  t.CaretColumn = ColumnUnderCaret(newLine);
  t.CaretLine = newLine;
  Scrolled();
  return Done(3);
}

INT4 TerPageDown() {
  TerWindowState& t = Ter();
  TerShiftState();
  if (t.TopLine + t.WindowRows >= t.LineCount) return 0;
  const INT4 step = std::max(t.WindowRows - TerGlobals().PageOverlap, 1);
  // The top stops where the last page is still full. With 100 lines, 30 rows, an overlap of 2 and
  // the top at 60, the step of 28 would give 88, but the top becomes 70.
  t.TopLine = std::min(t.TopLine + step, std::max(t.LineCount - t.WindowRows, 0));
  const INT4 newLine = std::min(t.TopLine + t.CaretRow, t.LineCount - 1);
  t.CaretColumn = ColumnUnderCaret(newLine);
  t.CaretLine = newLine;
  // Worked out anew because the line may have been held to the last one, which would leave the old
  // row wrong.
  t.CaretRow = t.CaretLine - t.TopLine;
  Scrolled();
  return Done(3);
}

INT4 TerLineBegin() {
  TerShiftState();
  Ter().CaretColumn = 0;
  return Done(1);
}

INT4 TerLineEnd() {
  TerWindowState& t = Ter();
  TerShiftState();
  const INT4 length = t.LineLength[t.CaretLine];
  if (length == 0) return 0;
  INT4 column = std::min(length, TerGlobals().MaxLineLength - 1);
  // Under word wrap the caret stops on the last character of a line that has another below it: a
  // length of 40 gives column 39, but 40 on the last line. The early return for an empty line
  // keeps this from going below 0.
  if (t.TerArg.WordWrap && t.CaretLine < t.LineCount - 1) --column;
  t.CaretColumn = column;
  return Done(1);
}

INT4 TerTextBegin() {
  TerShiftState();
  Ter().CaretColumn = 0;
  // TerGotoLine counts lines from 1, so callers that hold an index add one.
  TerGotoLine(1);
  return 1;
}

INT4 TerTextEnd() {
  TerWindowState& t = Ter();
  TerShiftState();
  t.CaretColumn = t.LineLength[t.LineCount - 1];
  TerGotoLine(t.LineCount);
  return 1;
}

// The search starts one past the caret, so a word the caret already stands on is not found again.
// In "ab cd" from column 0 it passes 'b' and the blank and stops at 3. Column 0 counts as
// following a blank, so a line that begins with a letter begins a word. With no word left the
// caret goes to the end of the text.
INT4 TerNextWord() {
  TerWindowState& t = Ter();
  TerShiftState();
  for (INT4 line = t.CaretLine; line < t.LineCount; ++line) {
    const INT4 from = line == t.CaretLine ? t.CaretColumn + 1 : 0;
    for (INT4 c = std::max(from, 0); c < t.LineLength[line]; ++c) {
      const bool afterBlank = c == 0 || IsBlank(line, c - 1);
      if (!IsBlank(line, c) && afterBlank) {
        t.CaretColumn = c;
        TerGotoLine(line + 1);
        return 1;
      }
    }
  }
  return TerTextEnd();
}

// Walks back over blanks until it meets a word, then on to the blank before it; the word starts
// one column after that blank. In "ab cd" from column 4 it sees 'c' at 3 and the blank at 2, and
// stops at 3. From 3 it crosses the blank, sees "ab" and runs off the line's start, which gives
// column 0.
INT4 TerPrevWord() {
  TerWindowState& t = Ter();
  TerShiftState();
  INT4 line = t.CaretLine;
  const INT4 length = t.LineLength[line];
  INT4 c = t.CaretColumn >= length ? length - 2 : t.CaretColumn - 1;
  while (line >= 0) {
    bool seen = false;
    for (; c >= 0; --c) {
      if (!IsBlank(line, c)) {
        seen = true;
      } else if (seen) {
        t.CaretColumn = c + 1;
        TerGotoLine(line + 1);
        return 1;
      }
    }
    if (seen) {
      t.CaretColumn = 0;
      TerGotoLine(line + 1);
      return 1;
    }
    if (--line >= 0) c = t.LineLength[line] - 2;
  }
  return 0;
}

namespace {

// The title is placed in the top row, so the caret's row must be 0 to agree with TopLine.
INT4 ToTitle(INT4 line) {
  TerWindowState& t = Ter();
  t.TopLine = line;
  t.CaretLine = line;
  t.CaretRow = 0;
  t.CaretColumn = 0;
  Scrolled();
  return Done(3);
}

}  // namespace

// Starts below the caret's line, so repeating the command goes on to the following title.
INT4 TerNextTitle() {
  TerShiftState();
  for (INT4 line = Ter().CaretLine + 1; line < Ter().LineCount; ++line)
    if (Ter().LineMarks[line] & LM_TITLE) return ToTitle(line);
  return 0;
}

INT4 TerPrevTitle() {
  TerShiftState();
  for (INT4 line = Ter().CaretLine - 1; line >= 0; --line)
    if (Ter().LineMarks[line] & LM_TITLE) return ToTitle(line);
  return 0;
}

INT4 TerScrollUp() {
  TerWindowState& t = Ter();
  if (t.CaretLine == 0) return 0;
  --t.CaretLine;
  // At the top of the text the window cannot move, so only the caret does, and its row is worked
  // out again below.
  if (t.TopLine > 0) --t.TopLine;
  t.CaretRow = t.CaretLine - t.TopLine;
  t.CaretColumn = std::min(t.CaretColumn, t.LineLength[t.CaretLine]);
  Scrolled();
  return Done(3);
}

INT4 TerScrollDown() {
  TerWindowState& t = Ter();
  if (t.CaretLine >= t.LineCount - 1) return 0;
  ++t.CaretLine;
  ++t.TopLine;
  t.CaretRow = t.CaretLine - t.TopLine;
  t.CaretColumn = std::min(t.CaretColumn, t.LineLength[t.CaretLine]);
  Scrolled();
  return Done(3);
}

INT4 TerScrollRight() {
  TerWindowState& t = Ter();
  const INT4 line = t.CaretLine;
  if (t.CaretColumn >= t.LineLength[line]) return 0;
  // Bytes above 127 can be negative as plain char and would index before the width table, hence
  // the cast. The character is read before the caret moves past it.
  const unsigned char passed = static_cast<unsigned char>(t.LinePtr[line][t.CaretColumn]);
  ++t.CaretColumn;
  // The origin shifts by the width of the character just passed, so the text slides left under a
  // caret that advances by the same amount.
  t.HorzOrigin += t.TerFont[t.LineFontId[line]].CharWidth[passed];
  TerGlobals().LeftStrip = 1;
  Scrolled();
  return Done(3);
}

INT4 TerScrollLeft() {
  TerWindowState& t = Ter();
  const INT4 line = t.CaretLine;
  if (t.CaretColumn == 0) return 0;
  // At or past the line's end there is no character to measure, so the width of a space in the
  // FONT_IO font is used instead.
  const INT4 width = t.CaretColumn < t.LineLength[line]
                         ? t.TerFont[t.LineFontId[line]].CharWidth[static_cast<unsigned char>(t.LinePtr[line][t.CaretColumn])]
                         : t.TerFont[FONT_IO].CharWidth[' '];
  --t.CaretColumn;
  t.HorzOrigin = std::max(t.HorzOrigin - width, 0);
  Scrolled();
  return Done(3);
}

INT4 mTerMoveToEnd() {
  TerWindowState& t = Ter();
  // The selection is cleared along with the move; Paste relies on this, since a selection left
  // standing would be deleted by the paste.
  t.BlockKind = BLOCK_NONE;
  t.BlockFirstLine = t.BlockLastLine = t.BlockStartColumn = t.BlockEndColumn = 0;
  t.BlockExtending = 0;
  t.CaretLine = t.LineCount - 1;
  t.CaretColumn = std::min(t.LineLength[t.CaretLine], TerGlobals().MaxLineLength - 1);
  t.CaretRow = t.CaretLine - t.TopLine;
  t.PaintScope = 3;
  TerPaint();
  return 1;
}
