// Text with line ends moved into the line table: the selection's text as a block
// (the copy, the stream and the private clipboard format share it), the scanner of
// a text with line ends, inserting such a text at the caret, the column paste, the
// prompt texts kept out of pasted text, and the one-level UNDO.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "session/editor/TerBlocks.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerServices.h"

namespace {

// The prompts of the command language, the forms with "%" first so that
// "%QVX > " is found whole.
constexpr std::string_view kPromptTexts[] = {"%QVX > ", "%SUBC> ", "%CONT> ", "%STOR> ", "%DATA> ",
                                             "QVX > ",  "SUBC> ",  "CONT> ",  "STOR> ",  "DATA> "};

bool FontInUse(INT4 id) {
  const TerWindowState& t = Ter();
  return id >= 0 && id < t.FontCount && t.TerFont[id].InUse;
}

}  // namespace

void TerKeepCaretInView() {
  TerWindowState& t = Ter();
  t.CaretLine = std::clamp(t.CaretLine, 0, t.LineCount - 1);
  if (t.CaretLine < t.TopLine || t.CaretLine >= t.TopLine + t.WindowRows)
    t.TopLine = std::max(0, t.CaretLine - t.WindowRows / 2);
  t.CaretRow = t.CaretLine - t.TopLine;
}

TerBlockText TerCollectBlockText(INT4 kind, INT4 first, INT4 last, INT4 startColumn, INT4 endColumn) {
  const TerWindowState& t = Ter();
  TerBlockText block;
  const auto append = [&](INT4 line, INT4 from, INT4 to) {
    to = std::min(to, t.LineLength[line]);
    if (from < to) block.text.append(t.LinePtr[line] + from, static_cast<size_t>(to - from));
  };
  for (INT4 line = first; line <= last; ++line) {
    if (kind == BLOCK_COLUMNS) {
      append(line, startColumn, endColumn);
    } else {
      const INT4 from = line == first ? startColumn : 0;
      const INT4 to = line == last ? endColumn : t.LineLength[line];
      append(line, from, to);
    }
    if (line < last) block.text += "\r\n";
    block.fonts.push_back(t.LineFontId[line]);
    block.flags.push_back(static_cast<BYTE>(((t.LineMarks[line] & LM_TITLE) ? 0x80 : 0) | (t.LineParaId[line] & 0x7F)));
  }
  return block;
}

void TerNextTextChunk(TerTextScan& scan) {
  scan.start += scan.count;
  if (scan.lineEnd) {
    scan.start += 2;
    ++scan.textLine;
  }
  scan.count = 0;
  scan.lineEnd = false;
  const char paraMark = TerGlobals().ParaMarkChar;
  for (;;) {
    const size_t at = scan.start + scan.count;
    if (at >= scan.length) break;
    if (scan.text[at] == '\r' && at + 1 < scan.length && scan.text[at + 1] == '\n') {
      scan.lineEnd = true;
      break;
    }
    if (scan.count >= static_cast<size_t>(scan.room)) break;
    if (scan.text[at] == paraMark) scan.paraMarkSeen = true;
    ++scan.count;
  }
  scan.atEnd = !scan.lineEnd && scan.start + scan.count >= scan.length;
}

namespace {

// The font id a text line of a block gives its editor line: its own when it names
// a font in use, else the typing font.
INT4 BlockFont(const TerTextScan& scan) {
  const INT4 id = scan.fonts[scan.textLine];
  return FontInUse(id) ? id : Ter().TypingFontId;
}

bool HasEntry(const BYTE* entries, const TerTextScan& scan) {
  return entries != nullptr && scan.textLine < scan.entries;
}

// Puts `count` characters at the caret of the caret line, padding the line with
// blanks up to the caret first; false when the line could not grow.
bool PutAtCaret(const char* chars, INT4 count) {
  TerWindowState& t = Ter();
  const INT4 line = t.CaretLine;
  INT4 length = t.LineLength[line];
  if (t.CaretColumn > length) {
    if (!LineAlloc(line, length, t.CaretColumn)) return false;
    length = t.CaretColumn;
  }
  if (count <= 0) return true;
  if (!LineAlloc(line, length, length + count)) return false;
  char* text = t.LinePtr[line];
  std::memmove(text + t.CaretColumn + count, text + t.CaretColumn, static_cast<size_t>(length - t.CaretColumn));
  std::memcpy(text + t.CaretColumn, chars, static_cast<size_t>(count));
  return true;
}

void CapacityReached() {
  mMessageBox("Max lines exceeded in session window..Copy NOT complete.", "Block Size Error", MB_OK);
}

TerTextScan ScanOf(const char* text, const BYTE* fonts, INT4 entries) {
  TerTextScan scan;
  scan.text = text;
  scan.length = std::strlen(text);
  scan.fonts = fonts;
  scan.entries = entries;
  return scan;
}

// After an insertion in word-wrap mode the inserted lines' ends are marked again,
// unless the text brought its own fonts or paragraph marks.
void RemarkLineEnds(INT4 first, INT4 last, const BYTE* fonts, bool paraMarkSeen) {
  TerWindowState& t = Ter();
  if (!t.TerArg.WordWrap || fonts != nullptr || paraMarkSeen) return;
  TerMarkLineEnds(std::max(t.WindowColumns - 1, 1), first, last);
}

}  // namespace

INT4 TerInsertText(const char* text, const BYTE* fonts, const BYTE* flags, INT4 entries) {
  TerWindowState& t = Ter();
  const TerShared& g = TerGlobals();
  TerTextScan scan = ScanOf(text, fonts, entries);
  const INT4 firstLine = t.CaretLine;
  t.CaretColumn = std::max(t.CaretColumn, 0);
  for (;;) {
    const INT4 line = t.CaretLine;
    scan.room = std::max(0, g.MaxLineLength - std::max(t.LineLength[line], t.CaretColumn) - 1);
    TerNextTextChunk(scan);
    if (scan.count == 0 && scan.atEnd) break;
    if (!PutAtCaret(text + scan.start, static_cast<INT4>(scan.count))) break;
    if (HasEntry(fonts, scan)) t.LineFontId[line] = static_cast<BYTE>(BlockFont(scan));
    if (HasEntry(flags, scan)) {
      const BYTE flag = flags[scan.textLine];
      if (flag & 0x80) t.LineMarks[line] |= LM_TITLE;
      const INT4 para = flag & 0x7F;
      t.LineParaId[line] = static_cast<BYTE>(para < t.ParaCount ? para : 0);
    }
    t.CaretColumn += static_cast<INT4>(scan.count);
    if (scan.atEnd) break;
    if (!scan.lineEnd && scan.room != 0) continue;  // the rest of a text line goes on this line
    if (t.LineCount >= t.TerArg.LineCapacity) {
      CapacityReached();
      break;
    }
    if (TerMoveLines(line, 1, 'A') == 0) break;
    const INT4 tail = t.LineLength[line] - t.CaretColumn;
    if (tail > 0 && LineAlloc(line + 1, 0, tail)) {
      std::memcpy(t.LinePtr[line + 1], t.LinePtr[line] + t.CaretColumn, static_cast<size_t>(tail));
      t.LineFontId[line + 1] = t.LineFontId[line];
      LineAlloc(line, t.LineLength[line], t.CaretColumn);
    }
    t.CaretLine = line + 1;
    t.CaretColumn = 0;
  }
  TerSetModified();
  RemarkLineEnds(firstLine, t.CaretLine, fonts, scan.paraMarkSeen);
  return 1;
}

INT4 TerInsertColumnText(const char* text, const BYTE* fonts, INT4 entries) {
  if (mMessageBox("You won't be able to undo this block paste.  Continue with the paste?", "Quorvex", MB_YESNO) !=
      IDYES)
    return 0;
  return TerPutColumnText(text, fonts, entries);
}

INT4 TerPutColumnText(const char* text, const BYTE* fonts, INT4 entries) {
  TerWindowState& t = Ter();
  const TerShared& g = TerGlobals();
  TerTextScan scan = ScanOf(text, fonts, entries);
  const INT4 firstLine = t.CaretLine;
  const INT4 column = std::clamp(t.CaretColumn, 0, g.MaxLineLength - 1);
  for (;;) {
    const INT4 line = t.CaretLine;
    t.CaretColumn = column;
    scan.room = std::max(0, g.MaxLineLength - std::max(t.LineLength[line], column) - 1);
    TerNextTextChunk(scan);
    if (scan.count == 0 && scan.atEnd) break;
    if (!PutAtCaret(text + scan.start, static_cast<INT4>(scan.count))) break;
    if (HasEntry(fonts, scan)) t.LineFontId[line] = static_cast<BYTE>(BlockFont(scan));
    if (scan.atEnd) break;
    // The next piece goes to the same column of the line below; lines are added at
    // the end of the text up to its capacity.
    if (line == t.LineCount - 1) {
      if (t.LineCount >= t.TerArg.LineCapacity) {
        CapacityReached();
        break;
      }
      if (TerMoveLines(line, 1, 'A') == 0) break;
    }
    t.CaretLine = line + 1;
  }
  TerSetModified();
  RemarkLineEnds(firstLine, t.CaretLine, fonts, scan.paraMarkSeen);
  return 1;
}

// ---------------------------------------------------------------- prompt texts

INT4 TerFindPromptText(const char* text, INT4& offset) {
  const std::string_view whole(text);
  for (std::string_view prompt : kPromptTexts) {
    const size_t at = whole.find(prompt);
    if (at != std::string_view::npos) {
      offset = static_cast<INT4>(at);
      return static_cast<INT4>(prompt.size());
    }
  }
  offset = 0;
  return 0;
}

INT4 TerStripPromptTexts(char* text) {
  // Removing the first prompt text of the table wherever it occurs, again and again,
  // gives what removing every occurrence of it in one pass gives, and then of the
  // next text; a removal can join the two sides into a text found again, so the
  // passes start over from the first text until one round removes nothing. Each
  // pass is linear in the text.
  size_t length = std::strlen(text);
  for (bool removed = true; removed;) {
    removed = false;
    for (std::string_view prompt : kPromptTexts) {
      size_t write = 0;
      size_t read = 0;
      while (read < length) {
        if (length - read >= prompt.size() && std::memcmp(text + read, prompt.data(), prompt.size()) == 0) {
          read += prompt.size();
          removed = true;
          continue;
        }
        text[write++] = text[read++];
      }
      text[write] = 0;
      length = write;
      if (removed) break;
    }
  }
  return static_cast<INT4>(length);
}

// Word-wrap mode: a line that, with the next line's first word, stays shorter than
// the width ended a paragraph and gets a paragraph mark; a line ending neither with
// a blank nor with a mark gets a blank, its end being a soft break.
void TerMarkLineEnds(INT4 width, INT4 first, INT4 last) {
  TerWindowState& t = Ter();
  const TerShared& g = TerGlobals();
  last = std::min(last, t.LineCount - 1);
  for (INT4 line = std::max(first, 0); line <= last; ++line) {
    INT4 nextWord = 0;
    if (line + 1 < t.LineCount) {
      const INT4 n = t.LineLength[line + 1];
      while (nextWord < n && t.LinePtr[line + 1][nextWord] != ' ') ++nextWord;
    }
    INT4 length = t.LineLength[line];
    // A line that already ends a paragraph keeps its one mark (a second would make
    // an empty paragraph).
    const bool marked = length > 0 && t.LinePtr[line][length - 1] == g.ParaMarkChar;
    if (!marked && length + nextWord < width && length < g.MaxLineLength - 1 && LineAlloc(line, length, length + 1)) {
      t.LinePtr[line][length++] = g.ParaMarkChar;
      t.LineFontId[line] = static_cast<BYTE>(t.TypingFontId);
    }
    const char end = length > 0 ? t.LinePtr[line][length - 1] : 0;
    if (end != ' ' && end != g.ParaMarkChar && length < g.MaxLineLength && LineAlloc(line, length, length + 1))
      t.LinePtr[line][length] = ' ';
  }
}

// ------------------------------------------------------------------------ undo

void TerSetUndoPair() { Ter().UndoPairPending = 1; }
void TerClearUndoPair() { Ter().UndoPairPending = 0; }
INT4 TerUndoPairPending() { return Ter().UndoPairPending; }

void TerDropUndo() {
  TerWindowState& t = Ter();
  if (t.UndoText) mFree(t.UndoText);
  if (t.UndoFonts) mFree(t.UndoFonts);
  t.UndoText = t.UndoFonts = nullptr;
  t.UndoAvailable = 0;
}

void TerRecordInsertion(INT4 startLine, INT4 startColumn) {
  TerWindowState& t = Ter();
  if (t.UndoSuspended) return;
  const INT4 start = TerLineToPos(startLine, startColumn);
  const INT4 end = TerLineToPos(t.CaretLine, t.CaretColumn) - 1;
  // A paste over a selection keeps the buffers of the deletion just recorded, so
  // that the pair rule can put the selection back.
  if (!t.UndoPairPending) {
    TerDropUndo();
    t.UndoKind = 'I';
  } else {
    t.UndoKind = 'R';
  }
  t.UndoStartPos = start;
  t.UndoEndPos = end;
  t.UndoAvailable = 1;
}

namespace {

// Deletes the text from one text position up to another (not included) as a
// character selection; recorded for undo unless recording is suspended.
void DeleteRange(INT4 from, INT4 to) {
  TerWindowState& t = Ter();
  if (to <= from) return;
  TerPosToLine(from, t.BlockFirstLine, t.BlockStartColumn);
  TerPosToLine(to, t.BlockLastLine, t.BlockEndColumn);
  t.BlockKind = BLOCK_CHARS;
  TerDeleteBlock();
  t.BlockKind = BLOCK_NONE;
}

}  // namespace

INT4 TerUndo() {
  TerWindowState& t = Ter();
  if (!t.UndoAvailable) {
    mMessageBox("UNDO Buffer Empty", "UNDO Not Available", MB_OK);
    return 0;
  }
  const char* text = t.UndoText ? static_cast<const char*>(mLock(t.UndoText)) : "";
  const BYTE* fonts = t.UndoFonts ? static_cast<const BYTE*>(mLock(t.UndoFonts)) : nullptr;
  if (text == nullptr || (t.UndoFonts && fonts == nullptr)) {
    if (text && t.UndoText) mUnlock(t.UndoText);
    mMessageBox("Please try this UNDO later", "Ran Out of Memory", MB_OK);
    return 0;
  }
  const auto unlock = [&] {
    if (t.UndoText) mUnlock(t.UndoText);
    if (t.UndoFonts) mUnlock(t.UndoFonts);
  };
  t.BlockKind = BLOCK_NONE;
  TerPosToLine(t.UndoStartPos, t.CaretLine, t.CaretColumn);
  switch (t.UndoKind) {
    case 'D': {
      // One font id per recorded line (the ids themselves may be 0).
      INT4 entries = 1;
      for (const char* p = std::strstr(text, "\r\n"); p; p = std::strstr(p + 2, "\r\n")) ++entries;
      TerInsertText(text, fonts, nullptr, fonts ? entries : 0);
      unlock();
      TerDropUndo();
      break;
    }
    case 'R':
      if (!t.UndoPairPending) {
        // Overtyping: the replaced character and the line's font come back.
        const INT4 line = t.CaretLine;
        if (t.CaretColumn < t.LineLength[line] && text[0] != 0) t.LinePtr[line][t.CaretColumn] = text[0];
        if (fonts != nullptr && FontInUse(fonts[0])) t.LineFontId[line] = fonts[0];
        unlock();
        TerSetModified();
        TerDropUndo();
        break;
      }
      // A paste over a selection: the pasted text goes without a record, so that the
      // deletion's record stays for the second step of the pair rule.
      unlock();
      ++t.UndoSuspended;
      DeleteRange(t.UndoStartPos, t.UndoEndPos + 1);
      --t.UndoSuspended;
      break;
    default:  // 'I': the deletion is recorded, so a second UNDO puts the text back
      unlock();
      DeleteRange(t.UndoStartPos, t.UndoEndPos + 1);
      break;
  }
  t.BlockKind = BLOCK_NONE;
  TerKeepCaretInView();
  TerRepaint();
  return 1;
}

INT4 TerUndoCommand() {
  TerWindowState& t = Ter();
  TerUndo();
  if (t.UndoPairPending) {
    t.UndoKind = 'D';
    TerUndo();
    t.UndoPairPending = 0;
  }
  return 1;
}
