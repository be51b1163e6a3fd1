// Copy and Cut of the Data window: the selected cells placed on the clipboard in
// the data editor's own format and as text (see ClipboardCommands.h).
#define QVX_MODULE "ClipboardCommands"

#include "dataedit/ClipboardCommands.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "files/store/ProjectSaved.h"
#include "links/DdeBinding.h"
#include "links/DdePrefs.h"
#include "resources/ProgramStrings.h"
#include "compute/VariableAccess.h"
#include "dataedit/ClipBlocks.h"
#include "dataedit/ColumnCommands.h"
#include "dataedit/DataWindow.h"
#include "qvxbase.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableNames.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkBookWindows.h"

namespace {

constexpr size_t kLinkBlockSize = 512;

constexpr INT4 kCategory = 16, kNoClipboardMemory = 29;
constexpr INT4 kCutKind = 1;

// A column as the text format writes its cells.
struct TextColumn {
  INT4 column;
  bool text;
  INT4 rows;
};

void AppendCell(std::string& out, const TextColumn& c, INT4 row) {
  char buffer[kDEMessageSize];
  mDECellClipText(c.column, c.text, c.rows, row, buffer, sizeof buffer);
  out += buffer;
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
bool Place(HWND window, MHANDLE own, MHANDLE text, MHANDLE link) {
  const UINT format = mGetWorkBook() ? mGetWorkBook()->clipboardFormat : 0;
  if (!OpenClipboard(window)) {
    if (own) GlobalFree(own);
    if (text) GlobalFree(text);
    if (link) GlobalFree(link);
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
  // The link data are an extra: a clipboard that refuses them keeps the cells.
  const UINT linkFormat = mDdeLinkFormat();
  if (link && !(linkFormat && SetClipboardData(linkFormat, link))) GlobalFree(link);
  CloseClipboard();
  return taken;
}

// Builds both blocks of the selection and places them; false (with the message
// when memory failed) when not both are on the clipboard.
bool CopySelection(bool withLink) {
  const MHANDLE cursor = mWorkBookWindows().showWaitCursor();
  const DECellRect r = mDEGetSelectionRect();
  MHANDLE link = nullptr;
  if (withLink && mDDEProcessesRequests() && !(GetKeyState(VK_SHIFT) & 0x8000)) {
    const std::string bytes = mDEBuildLinkBlock(r);
    link = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (link) {
      std::memcpy(GlobalLock(link), bytes.data(), bytes.size());
      GlobalUnlock(link);
    }
  }
  const MHANDLE text = TextBlock(mDEBuildTextBlock(r));
  const MHANDLE own = mDEBuildDataBlock(r.c0, r.r0, r.c1, r.r1);
  mWorkBookWindows().restoreCursor(cursor);
  if (!text && !own) {
    if (link) GlobalFree(link);
    mDESetMessageArgs(nullptr, nullptr, nullptr, nullptr);
    mDEShowMessage(kCategory, kNoClipboardMemory);
    return false;
  }
  DE* de = mCurrentDE();
  de->hClipTextData = text;
  de->bOwnClipTextData = MFALSE;
  de->hClipOwnData = own;
  de->bOwnClipOwnData = MFALSE;
  const bool placed = Place(mDEWindow(), own, text, link) && own && text;
  if (!placed) {
    de = mCurrentDE();
    de->hClipTextData = de->hClipOwnData = nullptr;
  }
  return placed;
}

}  // namespace

void mDECellClipText(INT4 column, bool text, INT4 rows, INT4 row, char* buffer, INT4 size) {
  buffer[0] = '\0';
  if (text) {
    mGetColCellText(column, row, nullptr, buffer, size);
  } else if (row <= rows) {
    INT4 length = 0;
    mDEFormatNumericCell(column, row, 1, buffer, &length, size);
  }
}

std::string mDEGetLinkTopic(const char* title, const char* fileName) {
  std::string name = fileName ? fileName : "";
  if (name.empty()) name = mGetProjectFileName();
  if (name.empty()) name = "Untitled";
  return "[" + name + "]" + (title ? title : "");
}

std::string mDEBuildLinkBlock(const DECellRect& r) {
  const unsigned long r0 = static_cast<unsigned long>(std::max<INT4>(r.r0, 0));
  const unsigned long c0 = static_cast<unsigned long>(std::max<INT4>(r.c0, 0));
  const unsigned long r1 = std::max(static_cast<unsigned long>(std::max<INT4>(r.r1, 0)), r0);
  const unsigned long c1 = std::max(static_cast<unsigned long>(std::max<INT4>(r.c1, 0)), c0);
  char item[64];
  if (r0 > 0) {
    if (r0 == r1 && c0 == c1) std::snprintf(item, sizeof item, "R%luC%lu", r0, c0);
    else std::snprintf(item, sizeof item, "R%luC%lu:R%luC%lu", r0, c0, r1, c1);
  } else if (c0 == c1) {
    std::snprintf(item, sizeof item, "C%lu", c0);
  } else {
    std::snprintf(item, sizeof item, "C%lu:C%lu", c0, c1);
  }
  std::string block = mProgramString(IDS_PRODUCT_NAME);
  block += '\0';
  block += mDEGetLinkTopic(mGetCurrentWorksheetTitle(), mGetCurrentWorksheetFileName());
  block += '\0';
  block += item;
  block += '\0';
  // A zero-filled block of 512 bytes; texts that would not fit leave the final
  // empty text in place.
  if (block.size() > kLinkBlockSize - 1) block.resize(kLinkBlockSize - 1);
  block.resize(kLinkBlockSize, '\0');
  return block;
}

std::string mDEBuildTextBlock(const DECellRect& r) {
  std::string text;
  // Room for every line at once: each cell at its display width and a tab, the
  // line end, and a tenth more, so that the text is not moved while it grows.
  size_t lineBytes = 2;
  for (INT4 c = r.c0; c >= 1 && c <= r.c1; c = mDENextColumn(c, 1))
    lineBytes += static_cast<size_t>(std::max<INT4>(mGetRCDisplayWidth(VT_COL, c), 1)) + 1;
  const size_t rows = static_cast<size_t>(std::max(r.r1 - std::max(r.r0, 1) + 1, 0)) + (r.r0 == 0 ? 1 : 0);
  text.reserve(rows * lineBytes + rows * lineBytes / 10);
  std::vector<TextColumn> columns;
  for (INT4 c = r.c0; c >= 1 && c <= r.c1; c = mDENextColumn(c, 1))
    columns.push_back(TextColumn{c, mIsRCText(VT_COL, c) != MFALSE, mGetRCRowCt(VT_COL, c)});
  const auto endLine = [&text] {
    if (!text.empty() && text.back() == '\t') text.pop_back();
    text += "\r\n";
  };
  if (r.r0 == 0) {
    for (const TextColumn& c : columns) {
      text += mGetRCName(VT_COL, c.column);
      text += '\t';
    }
    endLine();
  }
  for (INT4 row = std::max(r.r0, 1); row <= r.r1; ++row) {
    for (const TextColumn& c : columns) {
      AppendCell(text, c, row);
      text += '\t';
    }
    endLine();
  }
  return text;
}


void mDECopy() { CopySelection(true); }

void mDECut() {
  DE* de = mCurrentDE();
  if (!de) return;
  mDEFreeClipHandle(0);
  mDEFreeClipHandle(1);
  // Nothing is deleted unless the cells are safely on the clipboard.
  if (!CopySelection(false)) {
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
