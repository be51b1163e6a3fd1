// The typing keys and the line commands: where text may change, typing and
// overtyping, Enter, Backspace, Delete, Tab, and inserting, deleting, splitting and
// joining lines.
#include <algorithm>
#include <cstring>

#include "session/editor/TerEditor.h"
#include "session/editor/TerServices.h"

namespace {

// The editing commands share one course: check whether the caret's place may change, alter the
// line or the line table, move the caret, and set PaintScope just before TerPaint, which puts it
// back to a full paint. The caret's row has to stay equal to its line less the top line, and the
// selection's lines are shifted whenever a line is added or removed above them. Where undo is
// recorded here, it is done before the old text is overwritten or removed. Typing in a protected
// place moves to the end of the text, while deleting there is refused with a beep.
INT4 CommandsOn() { return mEditorSessionLink().commandsEnabled(); }
INT4 ReadOnly() { return mEditorSessionLink().outputReadOnly(); }

// Typing keys are refused while the command language is off and output is read-only.
bool TypingRefused() {
  if (!CommandsOn() && ReadOnly()) {
    TerBeep();
    return true;
  }
  return false;
}

// Before a line is added: the overflow rule when the text nears its capacity.
void OverflowMarginCheck() {
  TerWindowState& t = Ter();
  // With a capacity of 5000 the rule is called from 4901 lines on.
  if (t.LineCount > t.TerArg.LineCapacity - 100) mEditorSessionLink().saveOverflow(0);
}

// Selection lines at or after `line` move by `delta` lines.
void ShiftBlockLines(INT4 line, INT4 delta) {
  TerWindowState& t = Ter();
  if (t.BlockKind == BLOCK_NONE) return;
  if (t.BlockFirstLine >= line) t.BlockFirstLine = std::max(0, t.BlockFirstLine + delta);
  if (t.BlockLastLine >= line) t.BlockLastLine = std::max(0, t.BlockLastLine + delta);
}

bool LineChangesRefused() {
  if (!TerCanEdit()) {
    TerBeep();
    return true;
  }
  return false;
}

// Removes a line, recording it for undo with its line end.
void DeleteLineAt(INT4 line) {
  TerWindowState& t = Ter();
  // Saved while the text is still there. For an empty line the last column is -1, which leaves
  // only the line end to record.
  TerSaveUndo(line, 0, line, t.LineLength[line] - 1, 'D');
  // Worked out before the removal, because the line count changes with it.
  const bool wasLast = line == t.LineCount - 1;
  TerMoveLines(line, 1, 'D');
  TerSetModified();
  if (wasLast && t.CaretLine == line && line > 0) {
    t.CaretLine = line - 1;
    t.CaretColumn = 0;
  } else if (t.CaretLine > line) {
    --t.CaretLine;
  }
  if (t.CaretLine >= t.LineCount) t.CaretLine = t.LineCount - 1;
  ShiftBlockLines(line + 1, -1);
  t.CaretRow = t.CaretLine - t.TopLine;
}

}  // namespace

void TerBeep() { mEditorPlatform().beep(); }

// With read-only output, changes are allowed only from the input's start on the prompt line and on
// the lines after it, and only while commands are on. Otherwise just the prompt itself is
// protected: with InputStartColumn 2, columns 0 and 1 of the prompt line refuse and column 2
// accepts. A selection that takes in a prompt is refused in either case.
INT4 TerCanEdit() {
  const TerWindowState& t = Ter();
  if (TerBlockHasPrompt()) return 0;
  const INT4 commands = CommandsOn();
  if (ReadOnly()) {
    if (!commands) return 0;
    return (t.CaretLine == t.PromptLine && t.CaretColumn >= t.InputStartColumn) || t.CaretLine > t.PromptLine;
  }
  return !(commands && t.CaretLine == t.PromptLine && t.CaretColumn < t.InputStartColumn);
}

INT4 TerInsertChar(INT4 c) {
  TerWindowState& t = Ter();
  const TerShared& g = TerGlobals();
  if (TypingRefused()) return 0;
  if (!TerCanEdit()) mTerMoveToEnd();
  if (t.BlockKind == BLOCK_CHARS) TerDeleteBlock();
  const INT4 commands = CommandsOn();
  // Read only now, since the move to the end and the block's deletion may both change the caret's
  // line.
  const INT4 line = t.CaretLine;
  t.CaretColumn = std::clamp(t.CaretColumn, 0, g.MaxLineLength - 1);
  // A line has one font for all its characters, so it is chosen while the line is still empty.
  if ((line < t.PromptLine || !commands) && t.LineLength[line] == 0) t.LineFontId[line] = FONT_COMMENT;
  if ((t.LineMarks[line] & LM_PROMPT) && commands && t.CaretColumn < t.InputStartColumn) {
    TerBeep();
    return 0;
  }
  const INT4 length = t.LineLength[line];
  if (g.InsertMode && t.CaretColumn < length) {
    if (length >= g.MaxLineLength) {  // a full line drops the character
      TerSetTypingFont(FONT_IO);
      return 0;
    }
    TerMoveChars(line, t.CaretColumn, 1, 'B');
    // The length shows whether the gap was made; without it the character under the caret would be
    // overwritten.
    if (t.LineLength[line] == length) return 0;  // the line could not grow
  } else if (length < t.CaretColumn + 1) {
    // A caret beyond the end first extends the line: length 5 with the caret at column 8 grows to
    // 9.
    if (!LineAlloc(line, length, t.CaretColumn + 1)) return 0;  // grows with blanks
  }
  // Comes before the store below, because a replacement has to record the character it overwrites.
  TerSaveUndo(line, t.CaretColumn, line, t.CaretColumn, g.InsertMode ? 'I' : 'R');
  t.LinePtr[line][t.CaretColumn] = static_cast<char>(c);
  if (c != g.ParaMarkChar) t.WrapRequest = 1;
  t.PaintScope = 4;
  if (t.CaretColumn < g.MaxLineLength - 1) ++t.CaretColumn;
  // In word-wrap mode a caret at the end of a line belongs at the start of the next one, if there
  // is one.
  if (t.TerArg.WordWrap && t.CaretColumn >= t.LineLength[line] && line + 1 < t.LineCount) {
    ++t.CaretLine;
    ++t.CaretRow;
    t.CaretColumn = 0;
    t.PaintScope = 3;
  }
  TerSetModified();
  TerSetTypingFont(FONT_IO);
  TerPaint();
  return 1;
}

INT4 TerInsertString(const char* text) {
  TerWindowState& t = Ter();
  const TerShared& g = TerGlobals();
  const INT4 line = t.CaretLine;
  // A line never grows past its limit: text beyond it is dropped.
  const INT4 n = std::min(static_cast<INT4>(std::strlen(text)), std::max(0, g.MaxLineLength - t.CaretColumn));
  const INT4 length = t.LineLength[line];
  if (n == 0) return 1;
  if (length < t.CaretColumn + n && !LineAlloc(line, length, t.CaretColumn + n)) return 0;
  // An empty line or a picture line takes on the typing font for its new text; other lines keep
  // theirs.
  if (length == 0 || (t.TerFont[t.LineFontId[line]].style & FS_PICTURE))
    t.LineFontId[line] = static_cast<BYTE>(t.TypingFontId);
  // The text replaces what stands from the caret on, and nothing is pushed to the right.
  std::memcpy(t.LinePtr[line] + t.CaretColumn, text, static_cast<size_t>(n));
  t.PaintScope = 4;
  if (t.CaretColumn + n < g.MaxLineLength) t.CaretColumn += n;
  if (t.TerArg.WordWrap && t.CaretColumn >= t.LineLength[line] && line + 1 < t.LineCount) {
    ++t.CaretLine;
    ++t.CaretRow;
    t.CaretColumn = 0;
  }
  TerSetModified();
  TerPaint();
  return 1;
}

INT4 TerReturn(INT4 submit) {
  TerWindowState& t = Ter();
  if (!CommandsOn() && ReadOnly() && t.CaretLine != t.LineCount - 1) {
    TerBeep();
    return 0;
  }
  if (!TerCanEdit()) mTerMoveToEnd();
  if (submit && t.CaretLine >= t.PromptLine && CommandsOn()) {
    // Moving to the end first keeps the input line whole, as the split further down happens at the
    // caret.
    mTerMoveToEnd();
    mEditorSessionLink().setInputReady();
  }
  // With the Comment font in word-wrap mode, Enter types a paragraph mark, and the line is not
  // split here.
  if (t.TerArg.WordWrap && t.TypingFontId == FONT_COMMENT) return TerInsertChar(TerGlobals().ParaMarkChar);
  INT4 indent = 0;
  const char* text = t.LinePtr[t.CaretLine];
  const INT4 length = t.LineLength[t.CaretLine];
  while (indent < length && text[indent] == ' ') ++indent;
  if (indent == length) indent = 0;  // only blanks: no indent
  return TerSplitLine(indent);
}

INT4 TerSplitLine(INT4 indent) {
  TerWindowState& t = Ter();
  const TerShared& g = TerGlobals();
  OverflowMarginCheck();
  TerSetModified();
  const INT4 line = t.CaretLine;
  if (TerMoveLines(line, 1, 'A') == 0) {  // the table is full
    TerBeep();
    return 0;
  }
  ShiftBlockLines(line + 1, 1);
  const INT4 length = t.LineLength[line];
  if (t.CaretColumn < length) {
    // The indent is given up if the new line would reach the limit: with a limit of 300, length
    // 300, caret 10 and indent 20 give 310, so the text moves without it.
    if (length + indent - t.CaretColumn >= g.MaxLineLength) indent = 0;
    const INT4 moved = length - t.CaretColumn;
    // The tail is copied before the old line is cut, so if the new line gets no memory the text
    // stays whole where it was.
    if (LineAlloc(line + 1, 0, indent + moved)) {
      std::memset(t.LinePtr[line + 1], ' ', static_cast<size_t>(indent));
      std::memcpy(t.LinePtr[line + 1] + indent, t.LinePtr[line] + t.CaretColumn, static_cast<size_t>(moved));
      t.LineFontId[line + 1] = t.LineFontId[line];
      t.LineMarks[line + 1] = t.LineMarks[line];
      LineAlloc(line, length, t.CaretColumn);
    }
  }
  t.CaretLine = line + 1;
  t.CaretColumn = 0;
  ++t.CaretRow;
  // The caret is already one row down, so painting from the row above it takes in the shortened
  // line.
  t.PaintScope = 5;
  TerPaint();
  return 1;
}

INT4 TerJoinLine() {
  TerWindowState& t = Ter();
  const INT4 line = t.CaretLine;
  if (line >= t.LineCount - 1) return 0;
  // A prompt line is never pulled up into the line before it.
  if (line + 1 == t.PromptLine) {
    TerBeep();
    return 0;
  }
  const INT4 length = t.LineLength[line];
  const INT4 nextLength = t.LineLength[line + 1];
  if (length + nextLength > TerGlobals().MaxLineLength) {
    mMessageBox("Line Too Long. Cannot Join.", nullptr, MB_OK);
    return 0;
  }
  const char* next = t.LinePtr[line + 1];
  INT4 skip = 0;
  while (skip < nextLength && next[skip] == ' ') ++skip;
  // Leading blanks of the next line are dropped: "abc" and "  def" join as "abcdef".
  const INT4 added = nextLength - skip;
  if (added > 0) {
    if (!LineAlloc(line, length, length + added)) return 0;
    std::memcpy(t.LinePtr[line] + length, t.LinePtr[line + 1] + skip, static_cast<size_t>(added));
    t.LineFontId[line] = t.LineFontId[line + 1];
  }
  // The caret is kept at the join, whatever the deletion does to the caret and the top line.
  const INT4 caretLine = t.CaretLine, caretColumn = t.CaretColumn, topLine = t.TopLine;
  DeleteLineAt(line + 1);
  t.CaretLine = caretLine;
  t.CaretColumn = caretColumn;
  t.TopLine = topLine;
  t.CaretRow = t.CaretLine - t.TopLine;
  t.PaintScope = 5;
  TerPaint();
  return 1;
}

INT4 TerBackSpace() {
  TerWindowState& t = Ter();
  if (TypingRefused()) return 0;
  // The character before the caret is the one removed, so at InputStartColumn itself the prompt
  // would lose its last character; hence "<=".
  if (!TerCanEdit() ||
      ((t.LineMarks[t.CaretLine] & LM_PROMPT) && CommandsOn() && t.CaretColumn <= t.InputStartColumn)) {
    TerBeep();
    return 0;
  }
  if (t.BlockKind != BLOCK_NONE) return TerDeleteBlock();
  const INT4 line = t.CaretLine;
  if (t.CaretColumn == 0) {
    if (line == 0) return 0;
    const INT4 oldRow = t.CaretRow;
    // The caret goes up first because TerJoinLine joins the caret's line with the one after it.
    t.CaretLine = line - 1;
    t.CaretColumn = t.LineLength[line - 1];
    t.CaretRow = t.CaretLine - t.TopLine;
    // The second call removes the last character of the line above. If that line is empty, it goes
    // up once more.
    if (t.TerArg.WordWrap) return TerBackSpace();
    if (TerGlobals().JoinAtEdges && TerJoinLine()) return 1;
    t.CaretLine = line;  // the join was refused: the caret goes back
    t.CaretColumn = 0;
    t.CaretRow = oldRow;
    return 0;
  }
  if (t.CaretColumn <= t.LineLength[line]) {
    TerSaveUndo(line, t.CaretColumn - 1, line, t.CaretColumn - 1, 'D');
    TerMoveChars(line, t.CaretColumn - 1, 1, 'D');
    --t.CaretColumn;
    t.PaintScope = 4;
    t.WrapRequest = 1;
  } else {
    // Beyond the end of the line there is nothing to remove, so only the caret moves and no text
    // row is painted.
    --t.CaretColumn;
    t.PaintScope = 1;
  }
  TerPaint();
  return 1;
}

INT4 TerDelete() {
  TerWindowState& t = Ter();
  if (TypingRefused()) return 0;
  if (!TerCanEdit()) {
    TerBeep();
    return 0;
  }
  if (t.BlockKind != BLOCK_NONE) return TerDeleteBlock();
  const INT4 line = t.CaretLine;
  if (t.CaretColumn >= t.LineLength[line]) {
    // At the end of a line the next one is pulled up, but only outside word-wrap mode and with
    // JoinAtEdges set.
    if (t.TerArg.WordWrap || !TerGlobals().JoinAtEdges) return 0;
    return TerJoinLine();
  }
  TerSaveUndo(line, t.CaretColumn, line, t.CaretColumn, 'D');
  TerMoveChars(line, t.CaretColumn, 1, 'D');
  t.PaintScope = 4;
  t.WrapRequest = 1;
  TerPaint();
  return 1;
}

INT4 TerTab() {
  TerWindowState& t = Ter();
  const TerShared& g = TerGlobals();
  if (TypingRefused()) return 0;
  if (!TerCanEdit()) {
    TerBeep();
    return 0;
  }
  TerShiftState();
  const auto stopAfter = [&g](INT4 column) {
    // Stops lie one column before each multiple of the tab width: with a width of 8, column 0 goes
    // to 7 and column 7 to 15.
    return std::min(((column + 1) / g.TabWidth + 1) * g.TabWidth - 1, g.MaxLineLength - 1);
  };
  const INT4 line = t.CaretLine;
  const INT4 length = t.LineLength[line];
  if (!g.InsertMode || t.CaretColumn >= length) {
    INT4 stop = stopAfter(t.CaretColumn);
    if (stop == t.CaretColumn) stop = std::min(stop + g.TabWidth, g.MaxLineLength - 1);
    t.CaretColumn = stop;
    t.PaintScope = 1;
  } else {
    INT4 column = t.CaretColumn;
    while (column < length - 1 && t.LinePtr[line][column] == ' ') ++column;
    // Blanks are added before the next nonblank character, as many as reach the stop and still fit
    // the line: from column 3 with stops of 8, that is 4.
    const INT4 n = std::min(stopAfter(column) - column, g.MaxLineLength - length);
    if (n > 0) {
      TerMoveChars(line, column, n, 'B');
      // The caret follows only if the line really grew by that many characters.
      if (t.LineLength[line] == length + n) t.CaretColumn = column + n;
    }
    t.PaintScope = 2;
  }
  TerPaint();
  return 1;
}

INT4 TerBackTab() {
  TerWindowState& t = Ter();
  const INT4 width = TerGlobals().TabWidth;
  // Goes back to the same stops: with a width of 8, column 10 goes to 7. On a stop it takes the
  // one before, so 15 goes to 7, and 7 goes to 0.
  INT4 stop = std::max(((t.CaretColumn + 1) / width) * width - 1, 0);
  if (stop == t.CaretColumn) stop = std::max(stop - width, 0);
  t.CaretColumn = stop;
  t.PaintScope = 1;
  TerPaint();
  return 1;
}

INT4 TerInsertLineAfter() {
  TerWindowState& t = Ter();
  if (LineChangesRefused()) return 0;
  OverflowMarginCheck();
  TerSetModified();
  if (TerMoveLines(t.CaretLine, 1, 'A') == 0) return 0;
  // The caret's line keeps its number, so only selection ends after it move down.
  ShiftBlockLines(t.CaretLine + 1, 1);
  t.PaintScope = 3;
  TerPaint();
  return 1;
}

INT4 TerInsertLineBefore() {
  TerWindowState& t = Ter();
  if (LineChangesRefused()) return 0;
  OverflowMarginCheck();
  TerSetModified();
  if (TerMoveLines(t.CaretLine, 1, 'B') == 0) return 0;
  // The new line takes the caret's number, so selection ends on that line move too, and the caret
  // goes down one to stay with its text.
  ShiftBlockLines(t.CaretLine, 1);
  ++t.CaretLine;
  t.CaretRow = t.CaretLine - t.TopLine;
  if (t.CaretRow >= t.WindowRows) {
    t.TopLine = std::max(0, t.CaretLine - t.WindowRows / 2);
    t.CaretRow = t.CaretLine - t.TopLine;
  }
  t.PaintScope = 3;
  TerPaint();
  return 1;
}

INT4 TerDeleteLine() {
  TerWindowState& t = Ter();
  if (LineChangesRefused()) return 0;
  DeleteLineAt(t.CaretLine);
  t.PaintScope = 5;
  TerPaint();
  return 1;
}
