// Copy and Cut of the Data window: the selected cells placed on the clipboard in
// the data editor's own format and as text (see ClipboardCommands.h).
#define QVX_MODULE "ClipboardCommands"

#include "dataedit/ClipboardCommands.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "dataedit/ClipBlocks.h"
#include "dataedit/ColumnCommands.h"
#include "dataedit/DataWindow.h"
#include "qvxbase.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/VariableNames.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkBookWindows.h"

namespace {

constexpr INT4 kCategory = 16, kNoClipboardMemory = 29;
constexpr INT4 kCutKind = 1;

// One cell as the text format writes it: a text cell without trailing blanks, a
// numeric cell in the column's display format with the clipboard's missing-value
// text; empty past the column's end.
std::string CellText(INT4 column, INT4 row) {
  char buffer[kDEMessageSize] = {};
  if (mIsRCText(VT_COL, column)) {
    mGetColCellText(column, row, nullptr, buffer, sizeof buffer);
  } else if (row <= mGetRCRowCt(VT_COL, column)) {
    INT4 length = 0;
    mDEFormatNumericCell(column, row, 1, buffer, &length, sizeof buffer);
  }
  return buffer;
}

MHANDLE TextBlock(const std::string& text) {
  MHANDLE block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
  if (!block) return nullptr;
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  return block;
}

// Places the two blocks on the clipboard for the window; true when the clipboard
// took every block offered. A block it did not take is freed here.
bool Place(HWND window, MHANDLE own, MHANDLE text) {
  const UINT format = mGetWorkBook() ? mGetWorkBook()->clipboardFormat : 0;
  if (!OpenClipboard(window)) {
    if (own) GlobalFree(own);
    if (text) GlobalFree(text);
    return false;
  }
  EmptyClipboard();
  bool taken = true;
  if (own && !(format && SetClipboardData(format, own))) {
    GlobalFree(own);
    taken = false;
  }
  if (text && !SetClipboardData(CF_TEXT, text)) {
    GlobalFree(text);
    taken = false;
  }
  CloseClipboard();
  return taken;
}

// Builds both blocks of the selection and places them; false (with the message
// when memory failed) when not both are on the clipboard.
bool CopySelection() {
  const MHANDLE cursor = mWorkBookWindows().showWaitCursor();
  const DECellRect r = mDEGetSelectionRect();
  const MHANDLE text = TextBlock(mDEBuildTextBlock(r));
  const MHANDLE own = mDEBuildDataBlock(r.c0, r.r0, r.c1, r.r1);
  mWorkBookWindows().restoreCursor(cursor);
  if (!text && !own) {
    mDESetMessageArgs(nullptr, nullptr, nullptr, nullptr);
    mDEShowMessage(kCategory, kNoClipboardMemory);
    return false;
  }
  DE* de = mCurrentDE();
  de->hClipTextData = text;
  de->bOwnClipTextData = MFALSE;
  de->hClipOwnData = own;
  de->bOwnClipOwnData = MFALSE;
  const bool placed = Place(mDEWindow(), own, text) && own && text;
  if (!placed) {
    de = mCurrentDE();
    de->hClipTextData = de->hClipOwnData = nullptr;
  }
  return placed;
}

}  // namespace

std::string mDEBuildTextBlock(const DECellRect& r) {
  std::string text;
  const auto line = [&](auto cell) {
    for (INT4 c = r.c0; c >= 1 && c <= r.c1; c = mDENextColumn(c, 1)) text += cell(c) + "\t";
    if (!text.empty() && text.back() == '\t') text.pop_back();
    text += "\r\n";
  };
  if (r.r0 == 0) line([](INT4 c) { return std::string(mGetRCName(VT_COL, c)); });
  for (INT4 row = std::max(r.r0, 1); row <= r.r1; ++row) line([row](INT4 c) { return CellText(c, row); });
  return text;
}


void mDECopy() { CopySelection(); }

void mDECut() {
  DE* de = mCurrentDE();
  if (!de) return;
  mDEFreeClipHandle(0);
  mDEFreeClipHandle(1);
  // Nothing is deleted unless the cells are safely on the clipboard.
  if (!CopySelection()) {
    mDEClearUndoKind();
    return;
  }
  if (mReadCurrentDE().bBlockingByCols) {
    mDEDeleteColumns();
    return;
  }
  mDEDeleteCells();
  de = mCurrentDE();
  if (de->i4UndoKind != 0) de->i4UndoKind = kCutKind;
}
MBOOL mDECanClear() { return MTRUE; }
