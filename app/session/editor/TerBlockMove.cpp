// Copying and moving the selection to the caret (commands 6023 and 6024), by the
// selection's kind: whole lines go below the caret's line, columns into the lines
// from the caret's line down at the caret's column, characters at the caret. A
// copy that would pass the line capacity is refused whole.
#include <algorithm>
#include <cstring>

#include "session/editor/TerBlocks.h"
#include "session/editor/TerEditor.h"

namespace {

void Refuse() { mMessageBox("Max lines exceeded..Copy NOT excecuted.", "Block Size Error", MB_OK); }

void Finish() {
  TerWindowState& t = Ter();
  t.BlockKind = BLOCK_NONE;
  t.CaretColumn = std::max(t.CaretColumn, 0);
  TerKeepCaretInView();
  TerRepaint();
}

// The lines first..last copied below `after`, each with its text, font and
// paragraph; the insertion is recorded for undo. The caret stays.
void CopyLines(INT4 first, INT4 last, INT4 after) {
  TerWindowState& t = Ter();
  const INT4 count = last - first + 1;
  const INT4 opened = TerMoveLines(after, count, 'A');
  for (INT4 i = 0; i < opened; ++i) {
    // Source lines below the opening point moved down by the lines opened.
    const INT4 source = first + i > after ? first + i + opened : first + i;
    const INT4 target = after + 1 + i;
    const INT4 n = t.LineLength[source];
    if (n > 0 && LineAlloc(target, 0, n)) std::memcpy(t.LinePtr[target], t.LinePtr[source], static_cast<size_t>(n));
    t.LineFontId[target] = t.LineFontId[source];
    t.LineParaId[target] = t.LineParaId[source];
  }
  if (opened > 0) {
    t.UndoPairPending = 0;
    TerDropUndo();
    t.UndoKind = 'I';
    t.UndoStartPos = TerLineToPos(after + 1, 0);
    t.UndoEndPos = TerLineToPos(after + opened, t.LineLength[after + opened]);
    t.UndoAvailable = 1;
  }
  TerSetModified();
}

// Whether (line, column) lies inside the character selection.
bool InsideCharBlock(INT4 line, INT4 column) {
  const TerWindowState& t = Ter();
  const INT4 at = TerLineToPos(line, column);
  return at > TerLineToPos(t.BlockFirstLine, t.BlockStartColumn) && at < TerLineToPos(t.BlockLastLine, t.BlockEndColumn);
}

// Copies the selection; with `move` the source goes afterwards. Result 1.
INT4 CopyOrMove(bool move) {
  TerWindowState& t = Ter();
  if (!TerCheckBlock()) return 1;
  const INT4 first = t.BlockFirstLine, last = t.BlockLastLine;
  const INT4 lines = last - first + 1;
  if (t.BlockKind == BLOCK_LINES) {
    if (t.TerArg.LineCapacity < lines + t.LineCount) {
      Refuse();
      return 1;
    }
    const bool inside = t.CaretLine >= first && t.CaretLine <= last;
    const INT4 after = inside ? last : t.CaretLine;
    CopyLines(first, last, after);
    if (move && !inside) {
      const INT4 source = after < first ? first + lines : first;
      TerMoveLines(source, lines, 'D');
      if (t.CaretLine > source) t.CaretLine -= lines;
    }
    Finish();
    return 1;
  }
  if (t.BlockKind == BLOCK_COLUMNS) {
    const INT4 width = t.BlockEndColumn - t.BlockStartColumn;
    const TerBlockText block = TerCollectBlockText(BLOCK_COLUMNS, first, last, t.BlockStartColumn, t.BlockEndColumn);
    if (t.CaretLine + lines > t.TerArg.LineCapacity) {
      Refuse();
      return 1;
    }
    if (move) {
      // The source goes first; a caret right of it on one of its lines moves left with
      // the text it stood in.
      const bool onSource = t.CaretLine >= first && t.CaretLine <= last;
      const INT4 caretLine = t.CaretLine, caretColumn = t.CaretColumn;
      TerDeleteBlock();
      t.CaretLine = caretLine;
      t.CaretColumn = onSource && caretColumn >= t.BlockStartColumn + width ? caretColumn - width : caretColumn;
    }
    TerPutColumnText(block.text.c_str(), block.fonts.data(), static_cast<INT4>(block.fonts.size()));
    t.CaretLine = std::min(t.CaretLine, t.LineCount - 1);
    Finish();
    return 1;
  }
  // Characters: nothing when the caret lies inside the selection.
  if (InsideCharBlock(t.CaretLine, t.CaretColumn)) {
    Finish();
    return 1;
  }
  if (t.TerArg.LineCapacity < lines + t.LineCount) {
    Refuse();
    return 1;
  }
  const TerBlockText block =
      TerCollectBlockText(BLOCK_CHARS, first, last, t.BlockStartColumn, t.BlockEndColumn);
  // A caret past its line's end first pads the line, so that text positions hold.
  if (t.CaretColumn > t.LineLength[t.CaretLine]) LineAlloc(t.CaretLine, t.LineLength[t.CaretLine], t.CaretColumn);
  const INT4 sourceStart = TerLineToPos(first, t.BlockStartColumn);
  const INT4 sourceEnd = TerLineToPos(last, t.BlockEndColumn);
  INT4 caret = TerLineToPos(t.CaretLine, t.CaretColumn);
  const bool sourceFirst = move && caret >= sourceEnd;  // the source lies before the caret: it goes first
  if (sourceFirst) {
    TerDeleteBlock();
    caret -= sourceEnd - sourceStart;
    TerPosToLine(caret, t.CaretLine, t.CaretColumn);
  }
  const INT4 before = TerLineToPos(t.CaretLine, t.CaretColumn);
  TerInsertText(block.text.c_str(), block.fonts.data(), nullptr, static_cast<INT4>(block.fonts.size()));
  if (move && !sourceFirst) {
    // The source lies after the copy: it moved on by the inserted text.
    const INT4 shift = TerLineToPos(t.CaretLine, t.CaretColumn) - before;
    const INT4 caretLine = t.CaretLine, caretColumn = t.CaretColumn;
    TerPosToLine(sourceStart + shift, t.BlockFirstLine, t.BlockStartColumn);
    TerPosToLine(sourceEnd + shift, t.BlockLastLine, t.BlockEndColumn);
    t.BlockKind = BLOCK_CHARS;
    TerDeleteBlock();
    t.CaretLine = caretLine;
    t.CaretColumn = caretColumn;
  }
  Finish();
  return 1;
}

}  // namespace

INT4 TerCopyBlock() { return CopyOrMove(false); }
INT4 TerMoveBlock() { return CopyOrMove(true); }
