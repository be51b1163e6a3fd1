// The editor's objects on the clipboard (see EditorClipboard.h).
#define QVX_MODULE "GEClip"  // the source name the base library's assertions show
#include "editor/EditorClipboard.h"

#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "EditorObjectsBlock.h"
#include "GraphLibraryState.h"
#include "GraphWindowTable.h"
#include "editor/EditorBook.h"
#include "editor/EditorDelete.h"
#include "editor/EditorObjects.h"
#include "editor/EditorSelection.h"
#include "editor/EditorShapes.h"
#include "editor/EditorTextBox.h"
#include "editor/EditorTools.h"
#include "editor/EditorUndo.h"
#include "qvxbase.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
EditorState& E() { return mEditorState(); }

constexpr UINT4 kWarning = MB_OK | MB_ICONEXCLAMATION;
constexpr float kDuplicatePixels = 20;

// The records of the selected objects, in selection order, with the owner flags
// that Duplicate carries over.
struct Selected {
  std::vector<EditorObjectRecord> records;
  std::vector<INT2> isData;
};
Selected RecordSelection(const GEBOOK& book) {
  Selected s;
  for (INT4 i = 0; i < book.nSelCt; ++i) {
    const SELENTRY& entry = book.pSel[i];
    mDLOpenSegmentByKey(entry.kOwner);
    EditorObjectRecord r = mGERecordObject(entry);
    const INT2 isData = mShowUserInteger("IsData");
    mDLCloseSegment();
    if (!r.kind) continue;
    s.records.push_back(std::move(r));
    s.isData.push_back(isData);
  }
  return s;
}

HGLOBAL GlobalOf(const void* bytes, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return nullptr;
  std::memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  return block;
}

std::vector<uint8_t> BytesOf(HANDLE data) {
  std::vector<uint8_t> bytes;
  if (!data) return bytes;
  const size_t size = GlobalSize(data);
  if (const void* p = GlobalLock(data)) {
    bytes.assign(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + size);
    GlobalUnlock(data);
  }
  return bytes;
}

// Replaces the clipboard's contents by the objects block and, when given, the
// plain text; false when the clipboard could not be opened.
bool PutOnClipboard(HWND owner, const std::vector<uint8_t>& block, const std::string* text) {
  const BOOL open = OpenClipboard(owner);
  if (!open) {
    mAssert("bOpen", QVX_MODULE, __LINE__, MFALSE, 0);
    return false;
  }
  EmptyClipboard();
  if (HGLOBAL data = GlobalOf(block.data(), block.size()))
    if (!SetClipboardData(mGetGEClipboardFmtID(), data)) GlobalFree(data);
  if (text)
    if (HGLOBAL data = GlobalOf(text->c_str(), text->size() + 1))
      if (!SetClipboardData(CF_TEXT, data)) GlobalFree(data);
  CloseClipboard();
  return true;
}

// The clipboard's data of the format, copied; nothing when it has none.
std::optional<std::vector<uint8_t>> ClipboardData(HWND owner, UINT format) {
  if (!IsClipboardFormatAvailable(format) || !OpenClipboard(owner)) return std::nullopt;
  std::vector<uint8_t> bytes = BytesOf(GetClipboardData(format));
  CloseClipboard();
  return bytes;
}

// The plain text that goes with copied objects: the texts of the text objects
// among them, one per line; nothing when there is none.
std::optional<std::string> TextsOf(const std::vector<EditorObjectRecord>& records) {
  std::optional<std::string> text;
  for (const EditorObjectRecord& r : records) {
    if (r.kind != 6 && r.kind != 9) continue;
    text = text ? *text + "\r\n" + r.text : r.text;
  }
  return text;
}

// Makes the records again as new annotation objects moved by (dx, dy), selected,
// as one "Create" step; the first new object's first point.
void MakeAgain(const std::vector<EditorObjectRecord>& records, const std::vector<INT2>& isData, float dx, float dy) {
  const auto count = static_cast<INT4>(records.size());
  UNDOENTRY* undo = mGEBeginUndo(count, kUndoStringCreate, kUndoCreate);
  if (!undo) return;
  mStartNewSelection(count);
  for (INT4 i = 0; i < count; ++i) {
    EditorObjectPlace place;
    if (static_cast<size_t>(i) < isData.size()) place.isData = isData[static_cast<size_t>(i)];
    INT2 kind = 0;
    const INT4 key = mGERecreateObject(records[static_cast<size_t>(i)], dx, dy, place, &kind);
    undo[i] = {key, kind, {}};
    if (key) mAddToSelection(key, kind);
  }
  mEndNewSelection();
  mGECommitUndo();
  mGESetEdited(1);
}

void PasteObjects(HWND owner, std::vector<uint8_t> block) {
  const MHWND window = E().pgeb->hWnd;
  EditorBlockError error = EditorBlockError::kNone;
  const std::optional<EditorObjectsBlock> objects = mGEParseObjectsBlock(block, &error);
  if (!objects) {
    // A block of another version, or one that does not hold what it says.
    mGraphPrompts().message(window, "Incompatible clipboard format.", "GEdit", MB_OK);
    return;
  }
  const auto count = static_cast<INT4>(objects->objects.size());
  if (count == 0 || !mGECheckObjectLimit(count)) return;
  MakeAgain(objects->objects, {}, -objects->centre[0], -objects->centre[1]);
  // A later paste of the same data keeps the positions the objects were copied at.
  if (mGEClearBlockCentre(block)) {
    const std::optional<std::vector<uint8_t>> text = ClipboardData(owner, CF_TEXT);
    std::string plain;
    if (text) {
      const auto* chars = reinterpret_cast<const char*>(text->data());
      plain.assign(chars, strnlen(chars, text->size()));
    }
    PutOnClipboard(owner, block, text ? &plain : nullptr);
  }
}

void PasteText(const std::string& text) {
  const MHWND window = E().pgeb->hWnd;
  if (text.size() > kPastedTextLimit) {
    mGraphPrompts().message(window, "Text length must be no more than 250 characters.", "QUORVEX", kWarning);
    return;
  }
  if (text.empty() || !mGECheckObjectLimit(1)) return;
  // Laid out from the origin, then centred on it as pasted objects are.
  float right = 0, bottom = 0;
  INT4 key = mGENewTextBox(text, 0, 0, 1.0F, true, &right, &bottom);
  const INT4 owner = mDLShowOwnerByKey(key);
  mDLOpenSegmentByKey(owner);
  const float dx = -right / 2, dy = -bottom / 2;
  mGEOffsetTextLines(dx, dy);
  std::vector<GEPOINT> frame = mGetObjectPoints(key, 3);
  for (GEPOINT& p : frame) p.x += dx, p.y += dy;
  key = mGEReplaceGeometry(key, 3, frame);
  mDLCloseSegment();
  mGERecordCreate(key, 6);
  mStartNewSelection(1);
  mAddToSelection(key, 6);
  mEndNewSelection();
}
}  // namespace

bool mGECopySelection() {
  if (!E().pgeb || E().pgeb->nSelCt == 0) return false;
  const Selected s = RecordSelection(*E().pgeb);
  if (s.records.empty()) return false;
  const std::vector<uint8_t> block = mGEBuildObjectsBlock(s.records);
  if (block.empty()) return false;
  const std::optional<std::string> text = TextsOf(s.records);
  return PutOnClipboard(static_cast<HWND>(E().pgeb->hWnd), block, text ? &*text : nullptr);
}

void mGECutSelection() {
  if (mGECopySelection()) mGEDeleteSelection();
}

void mGEPasteObjects() {
  if (!E().pgeb) return;
  HWND owner = static_cast<HWND>(E().pgeb->hWnd);
  mUnselectAll();
  if (std::optional<std::vector<uint8_t>> block = ClipboardData(owner, mGetGEClipboardFmtID())) {
    PasteObjects(owner, std::move(*block));
  } else if (std::optional<std::vector<uint8_t>> text = ClipboardData(owner, CF_TEXT)) {
    const auto* chars = reinterpret_cast<const char*>(text->data());
    PasteText(std::string(chars, strnlen(chars, text->size())));
  }
  mSetTool(kToolArrow);
  E().pgeb->nTool = kToolArrow;
  mGEResetFocus();
  mDLUpdateDisplay();
}

void mGEDuplicateSelection() {
  if (!E().pgeb || E().pgeb->nSelCt == 0) return;
  GEBOOK& book = *E().pgeb;
  if (!mGECheckObjectLimit(book.nSelCt)) return;
  const MHANDLE cursors = mGraphLibraryState().host.hCursorStack;
  if (cursors) mCursorPush(cursors, 32514);
  const Selected s = RecordSelection(book);
  if (s.records.empty() || s.records[0].points.size() < 3) {
    if (cursors) mCursorPop(cursors);
    return;
  }
  const GEPOINT first{s.records[0].points[0], s.records[0].points[1], s.records[0].points[2]};
  float dx = 0, dy = 0;
  if (book.bPasted) {
    // The selection is the last duplicate: the next one repeats the offset it
    // has from the object it was made from.
    dx = first.x - book.ptPaste[0];
    dy = first.y - book.ptPaste[1];
  } else {
    char owner[1024] = {};
    mDLShowSegment(book.pSel[0].kOwner, owner, sizeof owner);
    float pixel[3] = {}, moved[3] = {};
    mDLComputeCoordinates(owner, "object", &first.x, "outer pixels", pixel);
    pixel[0] += kDuplicatePixels;
    pixel[1] += kDuplicatePixels;
    mDLComputeCoordinates(owner, "outer pixels", pixel, "object", moved);
    dx = moved[0] - first.x;
    dy = moved[1] - first.y;
  }
  mUnselectAll();
  MakeAgain(s.records, s.isData, dx, dy);
  book.bPasted = 1;
  book.ptPaste[0] = first.x;
  book.ptPaste[1] = first.y;
  book.ptPaste[2] = first.z;
  mIndicateSelection();
  mDLUpdateDisplay();
  if (cursors) mCursorPop(cursors);
}
