// Paste and Paste/Replace of the Data window (see PasteCommands.h).
#define QVX_MODULE "PasteCommands"

#include "dataedit/PasteCommands.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "compute/VariableAccess.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ClipBlockFormat.h"
#include "dataedit/ClipText.h"
#include "dataedit/ColumnCommands.h"
#include "dataedit/DataWindow.h"
#include "dataedit/PasteQuestions.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkBookWindows.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr INT4 kPasteInserting = 3, kPasteReplacing = 4;

void Message(UINT4 id) { mMessageBox(mProgramString(id), mProgramTitle(), MB_OK | MB_ICONEXCLAMATION); }

// A movable block holding the bytes (null when memory fails).
MHANDLE BlockOf(const std::vector<char>& bytes) {
  if (bytes.empty()) return nullptr;
  MHANDLE block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  void* p = block ? GlobalLock(block) : nullptr;
  if (!p) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// The block a paste applies: the clipboard's own block (copied), or one made from
// its text for a destination. The paste owns it and frees it at the end.
class PasteSource {
 public:
  explicit PasteSource(const DEClipContents& contents) : contents_(contents) {
    if (contents.hasOwn) {
      block_ = BlockOf(contents.own);
      fromOwn_ = block_ != nullptr;
    }
    ReadShape();
  }
  ~PasteSource() { Release(); }
  PasteSource(const PasteSource&) = delete;
  PasteSource& operator=(const PasteSource&) = delete;

  // Makes the block from the text for the destination; false when the user
  // cancelled or memory failed (`cancelled` tells which).
  bool FromText(const DECellRect& destination, bool& cancelled) {
    Release();
    fromOwn_ = false;
    block_ = mDETextToBlock(contents_.text, destination, false, cancelled);
    converted_ = block_ != nullptr;
    ReadShape();
    return converted_;
  }

  MHANDLE block() const { return block_; }
  bool fromOwn() const { return fromOwn_; }
  bool converted() const { return converted_; }
  bool hasText() const { return contents_.hasText; }
  const std::string& text() const { return contents_.text; }
  INT4 columns() const { return columns_; }
  INT4 rows() const { return rows_; }
  bool names() const { return names_; }
  bool namesOnly() const { return names_ && rows_ == 0; }

 private:
  void Release() {
    if (block_) GlobalFree(block_);
    block_ = nullptr;
  }
  // The header's column count, row count and name-row flag (0 when the block has no
  // readable header; applying it then refuses it).
  void ReadShape() {
    columns_ = rows_ = 0;
    names_ = false;
    const std::vector<char> bytes = clipblock::CopyOf(block_);
    if (bytes.size() < 8 + sizeof(clipblock::Header)) return;
    clipblock::Header header{};
    std::memcpy(&header, bytes.data() + 8, sizeof header);
    columns_ = std::max(header.columns, 0);
    rows_ = std::max(header.rows, 0);
    names_ = header.names != 0;
  }

  const DEClipContents& contents_;
  MHANDLE block_ = nullptr;
  bool fromOwn_ = false, converted_ = false;
  INT4 columns_ = 0, rows_ = 0;
  bool names_ = false;
};

// The paste's bookkeeping around its work: undo blocks freed first, the space
// answer forgotten at the end, the worksheet's own undo reset.
class PasteRun {
 public:
  PasteRun() {
    mDEFreeClipHandle(0);
    mDEFreeClipHandle(1);
    DE* de = mCurrentDE();
    de->i4UndoArg[0] = 0;
    de->i4UndoArg[1] = 0;
    de->i4UndoKind = 0;
  }
  ~PasteRun() {
    if (DE* de = mCurrentDE()) de->i4UndoArg[1] = 0;
    mResetWorksheetUndo();
  }
  PasteRun(const PasteRun&) = delete;
  PasteRun& operator=(const PasteRun&) = delete;

 private:
  const WaitCursor wait_;
};

// Makes a text-only clipboard's block for the destination; false to end the paste.
bool Prepare(PasteSource& source, const DECellRect& destination) {
  if (source.block() || !source.hasText()) return source.block() != nullptr;
  bool cancelled = false;
  return source.FromText(destination, cancelled);
}

// The text pass over the columns the block could not bring in, its undo merged into
// hUndoData2. False when the paste ends (cancelled, or the merge failed).
bool TextPass(const PasteSource& source, INT4 mode, const DECellRect* destination, bool& mergeFailed) {
  if (!source.hasText() || !mDEBitSetOp(5, kDEMaxColumns)) return true;
  bool cancelled = false;
  const MHANDLE undo = mDEPasteText(source.text(), mode, source.fromOwn(), cancelled, destination);
  if (cancelled) return false;
  if (!undo) return true;
  if (mReadCurrentDE().hUndoData2) {
    mergeFailed = mDEMergeUndoBlocks(undo) != MFALSE;
    GlobalFree(undo);
  } else {
    mCurrentDE()->hUndoData2 = undo;
  }
  return true;
}

void Finish(INT4 kind, bool done) {
  DE* de = mCurrentDE();
  de->i4UndoKind = done ? kind : 0;
  if (done) mDECollapseSelection();
  if (HWND window = mDEWindow()) InvalidateRect(window, nullptr, TRUE);
}

void PasteInserting(const DEClipContents& contents) {
  const PasteRun run;
  const DECellRect selection = mDEGetSelectionRect();
  PasteSource source(contents);
  if (!Prepare(source, selection)) return;
  mDEBitSetOp(3, kDEMaxColumns);
  if (selection.c0 + source.columns() - 1 > kDEMaxColumns &&
      mMessageBox(mProgramString(IDS_DE_EXTRA_COLUMNS), mProgramTitle(), MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL)
    return;
  bool cancelled = false;
  if (source.namesOnly() && source.hasText() && !source.FromText(selection, cancelled)) return;
  if (source.block())
    mCurrentDE()->hUndoData2 = mDEApplyBlock(source.block(), insertOp, MTRUE, MFALSE, MFALSE, MFALSE, nullptr);
  bool mergeFailed = false;
  if (!TextPass(source, insertOp, nullptr, mergeFailed)) return;
  Finish(kPasteInserting, mReadCurrentDE().hUndoData2 && !mergeFailed);
}

// The names-row rules of a replacing paste onto name cells only; false cancels.
bool NamesRowAllowed(PasteSource& source, const DECellRect& selection) {
  if (source.fromOwn() && !source.names() && source.rows() > 1) {
    Message(IDS_DE_NAMES_ROW_ROWS);
    return false;
  }
  if (source.converted() && source.rows() >= 1) {
    Message(IDS_DE_NAMES_ROW_ROWS);
    return false;
  }
  if (source.fromOwn() && source.names() && source.rows() >= 1) {
    Message(IDS_DE_NAMES_AND_DATA);
    return false;
  }
  if (source.fromOwn() && !source.names() && source.rows() == 1 && source.hasText()) {
    // The one row's values become the names.
    bool cancelled = false;
    return source.FromText(DECellRect{selection.c0, 0, selection.c1, 0}, cancelled);
  }
  return true;
}

// The number of destination columns after the column questions; 0 cancels.
INT4 ColumnsToReplace(const PasteSource& source, INT4 selected) {
  if (selected < source.columns()) {
    const INT4 answer = mDEAskPasteQuestion(PasteQuestion::TooManyColumns);
    if (answer == kPasteExpand) return source.columns();
    return answer == kPasteIgnoreExtra ? selected : 0;
  }
  if (selected > source.columns()) {
    const INT4 answer = mDEAskPasteQuestion(PasteQuestion::TooFewColumns);
    if (answer == kPasteShrink) return source.columns();
    return answer == kPasteFillEmpty ? selected : 0;
  }
  return selected;
}

bool AnyInUse(INT4 c0, INT4 count) {
  for (INT4 c = c0; c < c0 + count && c <= kDEMaxColumns; ++c)
    if (mIsRCInUse(VT_COL, c)) return true;
  return false;
}

void PasteReplacing(const DEClipContents& contents) {
  const PasteRun run;
  const DE& de = mReadCurrentDE();
  const bool byCols = de.bBlockingByCols != 0;
  const DECellRect selection = mDEGetSelectionRect();
  PasteSource source(contents);
  if (!Prepare(source, selection)) return;
  INT4 width = selection.c1 - selection.c0 + 1;
  bool changed = false;
  // One name cell before unused columns grows to the block's columns.
  if (width == 1 && selection.r1 == 0 && !byCols && !AnyInUse(selection.c0, source.columns())) {
    changed = width != source.columns();
    width = source.columns();
  }
  if (selection.r1 == 0 && !byCols && !changed && !NamesRowAllowed(source, selection)) return;
  const INT4 columns = ColumnsToReplace(source, width);
  if (columns == 0) return;
  changed = changed || columns != width;
  width = columns;
  bool cancelled = false;
  if (source.namesOnly() && source.hasText() && selection.r1 >= 1 &&
      !source.FromText(DECellRect{selection.c0, std::max(selection.r0, 1), selection.c1, selection.r1}, cancelled))
    return;
  DECellRect destination = selection;
  if (changed) {
    destination.c1 = destination.c0 + width - 1;
    if (destination.c1 > kDEMaxColumns) {
      Message(IDS_DE_PAST_LAST_COLUMN);
      return;
    }
  }
  const MHANDLE shape = mDEBuildShapeBlock(destination.c0, destination.r0, destination.c1, destination.r1);
  mCurrentDE()->hUndoData1 = mDEApplyBlock(shape, deleteOp, MFALSE, MFALSE, MFALSE, MTRUE, nullptr);
  if (shape) GlobalFree(shape);
  mDEBitSetOp(3, kDEMaxColumns);
  if (source.block())
    mCurrentDE()->hUndoData2 = mDEApplyBlock(source.block(), 3, changed ? MFALSE : MTRUE, MFALSE, changed ? MTRUE : MFALSE,
                                             MFALSE, &destination);
  bool mergeFailed = false;
  if (!TextPass(source, 3, &destination, mergeFailed)) return;
  Finish(kPasteReplacing, mReadCurrentDE().hUndoData1 && mReadCurrentDE().hUndoData2 && !mergeFailed);
}

}  // namespace

DEClipContents mDEReadClipboard() {
  DEClipContents contents;
  const UINT format = mGetWorkBook()->clipboardFormat;
  if (!OpenClipboard(mDEWindow())) return contents;
  // Copies are taken while the clipboard is open; no handle is used after it closed.
  if (format && IsClipboardFormatAvailable(format)) {
    contents.own = clipblock::CopyOf(GetClipboardData(format));
    contents.hasOwn = !contents.own.empty();
  }
  if (IsClipboardFormatAvailable(CF_TEXT)) {
    const std::vector<char> bytes = clipblock::CopyOf(GetClipboardData(CF_TEXT));
    contents.text.assign(bytes.data(), strnlen(bytes.data(), bytes.size()));
    contents.hasText = !bytes.empty();
  }
  CloseClipboard();
  return contents;
}

void mDEPasteContents(const DEClipContents& contents, bool replace) {
  if (!mCurrentDE() || (!contents.hasOwn && !contents.hasText)) return;
  if (replace) {
    PasteReplacing(contents);
    return;
  }
  const DE& de = mReadCurrentDE();
  const bool single = de.i4AnchorCol == de.i4CornerCol && de.i4AnchorRow == de.i4CornerRow && !de.bBlockingByRows &&
                      !de.bBlockingByCols;
  if (!single || de.i4AnchorRow < 1) {
    PasteReplacing(contents);
    return;
  }
  if (de.i4AnchorRow <= mGetRCRowCt(VT_COL, de.i4AnchorCol)) {
    const INT4 answer = mDEAskPasteQuestion(PasteQuestion::InsertOrReplace);
    if (answer == kPasteReplace) {
      PasteReplacing(contents);
      return;
    }
    if (answer != kPasteInsert) return;
  }
  PasteInserting(contents);
}

void mDEPaste() { mDEPasteContents(mDEReadClipboard(), false); }
void mDEPasteReplace() { mDEPasteContents(mDEReadClipboard(), true); }
