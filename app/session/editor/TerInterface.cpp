// The editor's programming interface (see TerInterface.h).
#define QVX_MODULE "TER_w"
#include "session/editor/TerInterface.h"

#include <algorithm>
#include <cstring>

#include "session/editor/TerEditor.h"
#include "session/editor/TerServices.h"

namespace {

// Lets the session write output into the text, read what was typed, and mark or style lines.
// TerAppendText cuts output into lines and buffers, inserting them at the end of the text with
// painting held back until FullPaint. TerMarkLine and TerSetInputStart fix the prompt line and the
// column where input begins, and TerCollectInput reads from there. Routines that add lines must
// also shift the block, and CaretRow has to stay CaretLine minus TopLine.
constexpr size_t kAccumulatorSize = 520;

// The caret after the last character of the text, without painting.
void CaretToEnd() {
  TerWindowState& t = Ter();
  t.CaretLine = t.LineCount - 1;
  // The column is capped so that it stays a valid index even when the last line has the full
  // length. The row may lie below the window, as TopLine is not moved here.
  t.CaretColumn = std::min(t.LineLength[t.CaretLine], TerGlobals().MaxLineLength - 1);
  t.CaretRow = t.CaretLine - t.TopLine;
}

// Opens a new line after the caret's line and puts the caret on it, as Enter does
// at the end of a line without submitting. false when the table is full.
bool OpenLine() {
  TerWindowState& t = Ter();
  if (TerMoveLines(t.CaretLine, 1, 'A') == 0) return false;
  if (t.BlockKind != BLOCK_NONE && t.BlockLastLine > t.CaretLine) {
    if (t.BlockFirstLine > t.CaretLine) ++t.BlockFirstLine;
    ++t.BlockLastLine;
  }
  ++t.CaretLine;
  t.CaretColumn = 0;
  t.CaretRow = t.CaretLine - t.TopLine;
  TerSetModified();
  return true;
}

void FullPaint() {
  TerWindowState& t = Ter();
  // Painting has to be enabled before the repaint, because TerAppendText may have left it off.
  TerGlobals().PaintEnabled = 1;
  t.LinesSinceFullPaint = 0;
  TerRepaint();
}

}  // namespace

INT4 TerAppendText(const char* text, INT4 full) {
  TerWindowState& t = Ter();
  TerShared& g = TerGlobals();
  // An empty text works as a flush: it draws what earlier calls left unpainted.
  if (text == nullptr || text[0] == '\0') {
    FullPaint();
    return 0;
  }
  CaretToEnd();
  g.PaintEnabled = 0;
  // The accumulator holds at most 519 characters; a longer line is inserted in
  // pieces, the tab column counting on across them.
  char accumulated[kAccumulatorSize];
  size_t n = 0;
  size_t column = 0;  // characters accumulated since the last line feed
  const auto insertAccumulated = [&] {
    if (n == 0) return;
    accumulated[n] = '\0';
    TerInsertString(accumulated);
    n = 0;
  };
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') {
      // Pending characters belong to the line being left, so they go in before OpenLine moves the
      // caret.
      insertAccumulated();
      column = 0;
      OpenLine();
      ++t.LinesSinceFullPaint;
      // Overflow is handled 100 lines before the table is full: with a capacity of 1000, from line
      // count 901 on. Painting is on during that call, and CaretToEnd afterwards works from
      // whatever line count remains.
      if (t.LineCount > t.TerArg.LineCapacity - 100) {
        g.PaintEnabled = 1;
        mEditorSessionLink().saveOverflow(0);
        g.PaintEnabled = 0;
      }
      CaretToEnd();
      continue;
    }
    // A tab fills up to the next multiple of TabWidth: with width 8, column 3 gives 5 blanks and
    // column 8 gives 8. TabWidth must not be zero.
    const size_t blanks = *p == '\t' ? static_cast<size_t>(g.TabWidth) - column % static_cast<size_t>(g.TabWidth) : 1;
    for (size_t i = 0; i < blanks; ++i) {
      if (n == kAccumulatorSize - 1) insertAccumulated();
      accumulated[n++] = *p == '\t' ? ' ' : *p;
      ++column;
    }
  }
  insertAccumulated();
  CaretToEnd();
  // Paints when asked to, when more lines than a window holds have gathered, or while the caret is
  // still above the last row. Otherwise PaintEnabled stays 0 after the return, until a later
  // FullPaint.
  if (full || t.LinesSinceFullPaint > t.WindowRows || t.CaretRow < t.WindowRows - 1) {
    FullPaint();
  } else {
    t.PaintScope = 4;  // the caret alone; the new text is drawn by the next full paint
  }
  return 0;
}

INT4 TerCollectInput(std::string& text) {
  TerWindowState& t = Ter();
  text.clear();
  if (!mEditorSessionLink().commandsEnabled()) return 0;
  TerFindPromptLine();
  const INT4 first = t.PromptLine >= 0 ? t.PromptLine : t.LineCount - 1;
  bool laterText = false;
  for (INT4 line = first; line < t.LineCount; ++line) {
    const INT4 from = line == t.PromptLine ? std::min(t.InputStartColumn, t.LineLength[line]) : 0;
    if (t.LineLength[line] > from) {
      text.append(t.LinePtr[line] + from, static_cast<size_t>(t.LineLength[line] - from));
      text.push_back('\n');
      if (line > first) laterText = true;
    }
  }
  if (!text.empty()) text.pop_back();
  // Counted before the deletion below, which changes LineCount.
  const INT4 count = t.LineCount - first - 1;
  if (laterText) {
    t.BlockKind = BLOCK_CHARS;
    t.BlockFirstLine = first;
    t.BlockStartColumn = first == t.PromptLine ? std::min(t.InputStartColumn, t.LineLength[first]) : 0;
    t.BlockLastLine = t.LineCount - 1;
    t.BlockEndColumn = 0;
    TerDeleteBlock();
    mTerMoveToEnd();
  }
  return count;
}

INT4 TerMarkLine(INT4 kind) {
  TerWindowState& t = Ter();
  const INT4 line = t.CaretLine;
  switch (kind) {
    case 0: t.LineMarks[line] = 0; break;
    case 1: t.LineMarks[line] |= LM_TITLE; break;
    case 2:
      if (mEditorSessionLink().commandsEnabled()) {
        // The old prompt mark is taken off first, so that TerFindPromptLine does not meet two of
        // them.
        if (t.PromptLine >= 0 && t.PromptLine < t.LineCount) t.LineMarks[t.PromptLine] &= ~LM_PROMPT;
        t.LineMarks[line] |= LM_PROMPT;
        TerFindPromptLine();
      } else {
        t.PromptLine = -1;
      }
      break;
    case 4: {
      // The last command mark in the text is removed before the new one is set, so the mark moves
      // rather than multiplies.
      for (INT4 i = t.LineCount - 1; i >= 0; --i)
        if (t.LineMarks[i] & LM_COMMAND) {
          t.LineMarks[i] &= ~LM_COMMAND;
          break;
        }
      t.LineMarks[line] |= LM_COMMAND;
      break;
    }
    default: break;
  }
  return t.LineMarks[line];
}

// Falls back to the caret's line, so the caller gets a usable line number and no failure value.
INT4 TerFindCommandLine() {
  const TerWindowState& t = Ter();
  for (INT4 i = t.LineCount - 1; i >= 0; --i)
    if (t.LineMarks[i] & LM_COMMAND) return i;
  return t.CaretLine;
}

INT4 TerSetInputStart(INT4 column) {
  TerWindowState& t = Ter();
  // -1 means the end of the caret's line, as after a prompt has been written; other negative
  // columns become 0. A column past the end is kept, and TerCollectInput caps it when reading.
  t.InputStartColumn = column == -1 ? t.LineLength[t.CaretLine] : std::max(column, 0);
  return t.InputStartColumn;
}

// Copies the characters from start up to end behind as many blanks as start, so they keep their
// column. Start 3 and end 8 in a large buffer give 3 blanks and 5 characters; the result is 5,
// without the blanks. An end of 0 means the end of the line.
INT4 TerGetLineText(INT4 line, INT4 start, INT4 end, char* buffer, INT4 size) {
  const TerWindowState& t = Ter();
  if (buffer == nullptr || size < 1) return 0;
  std::memset(buffer, 0, static_cast<size_t>(size));
  if (line < 0 || line >= t.LineCount) return 0;
  const INT4 length = t.LineLength[line];
  if (length == 0) return 0;
  if (start < 0) {
    mAssert("StartChar >= 0", QVX_MODULE, __LINE__, MFALSE, 0);
    start = 0;
  }
  if (end < 0) {
    mAssert("EndChar >= 0", QVX_MODULE, __LINE__, MFALSE, 0);
    end = 0;
  }
  if (end == 0 || end > length) end = length;
  start = std::min(start, length);
  // The blanks and the characters together stay below size: the buffer keeps its
  // terminating zero.
  const INT4 blanks = std::min(start, size - 1);
  INT4 count = std::max(end - start, 0);
  // Characters give way to the blanks when space is short: size 6 with start 3 and 5 characters
  // leaves room for 2.
  if (blanks + count > size - 1) {
    if (count > size - 1) mAssert("iSizeOfLine > EndChar - StartChar", QVX_MODULE, __LINE__, MFALSE, 0);
    count = size - 1 - blanks;
  }
  std::memset(buffer, ' ', static_cast<size_t>(blanks));
  std::memcpy(buffer + blanks, t.LinePtr[line] + start, static_cast<size_t>(count));
  return count;
}

// Copies whole lines, whatever columns the block has. The block may have been drawn upwards, so
// its ends are ordered first.
bool TerGetSelectedText(std::string& text) {
  const TerWindowState& t = Ter();
  text.clear();
  if (t.BlockKind == BLOCK_NONE) return false;
  const INT4 first = std::clamp(std::min(t.BlockFirstLine, t.BlockLastLine), 0, t.LineCount - 1);
  const INT4 last = std::clamp(std::max(t.BlockFirstLine, t.BlockLastLine), 0, t.LineCount - 1);
  for (INT4 line = first; line <= last; ++line) {
    if (t.LineLength[line] > 0) text.append(t.LinePtr[line], static_cast<size_t>(t.LineLength[line]));
    if (line < last) text.push_back('\n');
  }
  return true;
}

TerEditState TerGetEditState() {
  const TerWindowState& t = Ter();
  TerEditState state;
  switch (t.BlockKind) {
    case BLOCK_NONE: break;
    case BLOCK_CHARS:
      // A character block that starts and ends at the same place selects nothing, and a column
      // block without width likewise.
      state.selection = t.BlockFirstLine != t.BlockLastLine || t.BlockStartColumn != t.BlockEndColumn;
      break;
    case BLOCK_COLUMNS: state.selection = t.BlockStartColumn != t.BlockEndColumn; break;
    default: state.selection = true; break;  // whole lines
  }
  state.selectionEditable = state.selection && TerCanEdit() != 0;
  state.canUndo = t.UndoAvailable != 0;
  return state;
}

INT4 TerGetLastLine(char* buffer, INT4 size) {
  const TerWindowState& t = Ter();
  if (buffer == nullptr || size < 1) return 0;
  buffer[0] = '\0';
  // The window may have no line table yet; the caller then gets an empty string.
  if (t.LinePtr == nullptr) return 0;
  const INT4 last = t.LineCount - 1;
  const INT4 n = std::min(t.LineLength[last], size - 1);
  if (n > 0) std::memcpy(buffer, t.LinePtr[last], static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

void TerApplyStyle(INT4 styleId) {
  TerWindowState& t = Ter();
  INT4 first = t.CaretLine, last = t.CaretLine;
  if (t.BlockKind != BLOCK_NONE) {
    first = std::min(t.BlockFirstLine, t.BlockLastLine);
    last = std::max(t.BlockFirstLine, t.BlockLastLine);
  }
  for (INT4 line = std::max(first, 0); line <= last && line < t.LineCount; ++line) {
    // The style number is itself the entry in the font table. The title mark follows it, so giving
    // a title line another style also removes the mark.
    t.LineFontId[line] = static_cast<BYTE>(styleId);
    if (styleId == FONT_TITLE) t.LineMarks[line] |= LM_TITLE;
    else t.LineMarks[line] &= ~LM_TITLE;
  }
  TerSetModified();
  TerRepaint();
}

INT4 TerInsertLines(INT4 line, const std::string* texts, const BYTE* fonts, const BYTE* marks, INT4 count) {
  TerWindowState& t = Ter();
  line = std::clamp(line, 0, t.LineCount - 1);
  const INT4 opened = TerMoveLines(line, count, 'A');
  for (INT4 i = 0; i < opened; ++i) {
    const INT4 at = line + 1 + i;
    const INT4 n = std::min(static_cast<INT4>(texts[i].size()), TerGlobals().MaxLineLength);
    if (n > 0 && LineAlloc(at, 0, n)) std::memcpy(t.LinePtr[at], texts[i].data(), static_cast<size_t>(n));
    t.LineFontId[at] = fonts[i];
    t.LineMarks[at] = marks[i];
  }
  if (t.BlockKind != BLOCK_NONE) {
    if (t.BlockFirstLine > line) t.BlockFirstLine += opened;
    if (t.BlockLastLine > line) t.BlockLastLine += opened;
  }
  // The new lines may have pushed the prompt down or brought a prompt mark of their own, so its
  // number is looked up again.
  TerFindPromptLine();
  TerSetModified();
  mTerMoveToEnd();
  return opened;
}

void TerClearAll() {
  TerWindowState& t = Ter();
  TerSelectAll();
  // The prompt is forgotten along with the text, so no number of a deleted line stays behind.
  t.PromptLine = -1;
  TerDeleteBlock();
}
