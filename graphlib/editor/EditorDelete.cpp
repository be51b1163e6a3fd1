// Deleting the selection and its undo (see EditorDelete.h).
#define QVX_MODULE "GEDelete"  // the source name the base library's assertions show
#include "editor/EditorDelete.h"

#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "EditorObjectsBlock.h"
#include "GraphLibraryState.h"
#include "editor/EditorArrows.h"
#include "editor/EditorAttributes.h"
#include "editor/EditorBook.h"
#include "editor/EditorSelection.h"
#include "editor/EditorShapes.h"
#include "editor/EditorTextBox.h"
#include "editor/EditorTools.h"
#include "editor/EditorUndo.h"
#include "graph/elements/DrawWrappers.h"
#include "qvxbase.h"
#include "qvxgraf.h"

namespace {
EditorState& E() { return mEditorState(); }

constexpr INT2 kUndoStringDelete = 8049;

template <typename Record>
std::vector<uint8_t> Bytes(const Record& r) {
  std::vector<uint8_t> bytes(sizeof r);
  std::memcpy(bytes.data(), &r, sizeof r);
  return bytes;
}
template <typename Record>
Record FromBytes(const std::vector<uint8_t>& bytes) {
  Record r{};
  if (bytes.size() == sizeof r) std::memcpy(&r, bytes.data(), sizeof r);
  return r;
}

// The record of a selected object (its owner open); kind 0 when it cannot be kept.
EditorObjectRecord RecordOf(const SELENTRY& entry) {
  EditorObjectRecord r;
  r.ownerKey = static_cast<uint32_t>(entry.kOwner);
  r.kind = static_cast<uint16_t>(entry.nKind);
  for (const GEPOINT& p : mGetObjectPoints(entry.kGeom, entry.nKind)) r.points.insert(r.points.end(), {p.x, p.y, p.z});
  if (mDLShowExistence("window") > 0) mDLShowWindow(&r.window[0], &r.window[1], &r.window[2], &r.window[3]);
  switch (entry.nKind) {
    case 1: {
      MARKERATTR m{};
      mGEReadMarkerAttr(&m);
      r.attributes = Bytes(m);
      break;
    }
    case 3:
    case 5: {
      FILLATTR f{};
      mGEReadFillAttr(&f);
      r.attributes = Bytes(f);
      break;
    }
    case 4: {
      LINEATTR l{};
      mGEReadLineAttr(0, &l);
      r.attributes = Bytes(l);
      break;
    }
    case 6: {
      TEXTATTR t{};
      mGEReadTextAttr(&t);
      r.attributes = Bytes(t);
      r.text = mGEReadRawText();
      break;
    }
    default:
      r.kind = 0;  // meshes and 3-D texts are not kept
      break;
  }
  return r;
}

// Makes the object again in a new annotation segment; its key and kind.
INT4 Recreate(const EditorObjectRecord& r, INT2* kind) {
  std::vector<GEPOINT> points;
  for (size_t i = 0; i + 2 < r.points.size(); i += 3) points.push_back({r.points[i], r.points[i + 1], r.points[i + 2]});
  *kind = static_cast<INT2>(r.kind);
  if (points.empty()) return 0;
  mGENewAnnotationSegment();
  if (r.window[0] != r.window[1] && r.window[2] != r.window[3])
    mDLSetWindow(r.window[0], r.window[1], r.window[2], r.window[3]);
  INT4 key = 0;
  switch (r.kind) {
    case 1: {
      const MARKERATTR m = FromBytes<MARKERATTR>(r.attributes);
      mGEWriteMarkerAttr(&m);
      key = mGEInsertGeometry(1, points);
      break;
    }
    case 3:
    case 5: {
      const FILLATTR f = FromBytes<FILLATTR>(r.attributes);
      mGEWriteFillAttr(&f);
      key = mGEInsertGeometry(*kind, points);
      break;
    }
    case 4: {
      const LINEATTR l = FromBytes<LINEATTR>(r.attributes);
      mGEWriteLineAttr(0, &l);
      key = mGEInsertGeometry(4, points);
      mGEBuildArrows(key, l);
      break;
    }
    case 6: {
      const TEXTATTR t = FromBytes<TEXTATTR>(r.attributes);
      mDLSetVisibility("polygons=off");
      mDLSetSelectability("polygons=on!,text=off");
      mGEWriteTextAttr(&t);
      mDLSetTextAlignment("<v");
      mDLOpenSegment("raw");
      mDLSetVisibility("off");
      mDLRenumberKey(mDLInsertTextKey(0, 0, 0, r.text.c_str()), 1, "local");
      mDLCloseSegment();
      key = mGEInsertGeometry(3, points);
      key = mGERelayoutTextBox(key, 6, 0);
      break;
    }
    default:
      break;
  }
  mDLCloseSegment();
  return key;
}

// Whether the segment is one of the editor's annotation objects.
bool IsAnnotationObject(INT4 owner) {
  char path[1024] = {}, annotation[1024] = {};
  if (!mDLShowSegment(owner, path, sizeof path)) return false;
  const INT4 annotationKey = mDLOpenSegmentKey("?Current/annotation");
  mDLCloseSegment();
  if (!mDLShowSegment(annotationKey, annotation, sizeof annotation)) return false;
  const std::string p = path, a = std::string(annotation) + "/";
  return p.size() > a.size() && p.compare(0, a.size(), a) == 0 && p.find('/', a.size()) == std::string::npos;
}
}  // namespace

void mGEDeleteSelection() {
  if (!E().pgeb || E().pgeb->nSelCt == 0) return;
  GEBOOK& book = *E().pgeb;
  const MHANDLE cursors = mGraphLibraryState().host.hCursorStack;
  if (cursors) mCursorPush(cursors, 32514);
  mGESetEdited(1);
  std::vector<EditorObjectRecord> records;
  std::vector<SELENTRY> entries(book.pSel, book.pSel + book.nSelCt);
  for (const SELENTRY& entry : entries) {
    mDLOpenSegmentByKey(entry.kOwner);
    EditorObjectRecord r = RecordOf(entry);
    mDLCloseSegment();
    if (r.kind) records.push_back(std::move(r));
  }
  // The book's undo copy of the objects, replacing the one before.
  const std::vector<uint8_t> block = mGEBuildObjectsBlock(records);
  if (book.hUndoPicture) GlobalFree(static_cast<HGLOBAL>(book.hUndoPicture));
  book.hUndoPicture = nullptr;
  if (HGLOBAL copy = block.empty() ? nullptr : GlobalAlloc(GMEM_MOVEABLE, block.size())) {
    std::memcpy(GlobalLock(copy), block.data(), block.size());
    GlobalUnlock(copy);
    book.hUndoPicture = copy;
  }
  if (mGEBeginUndo(1, kUndoStringDelete, kUndoClipboard)) mGECommitUndo();
  mUnselectAll();
  for (const SELENTRY& entry : entries) {
    if (IsAnnotationObject(entry.kOwner)) {
      // An annotation object's segment goes whole, its text and arrowheads too.
      mDLDeleteByKey(entry.kOwner);
      mGEAddObjectCount(-1);
      continue;
    }
    mDLOpenSegmentByKey(entry.kOwner);
    mDLDeleteByKey(entry.kGeom);
    const bool ownWindow = mDLShowExistence("window") > 0;
    mDLCloseSegment();
    if (entry.nKind == 7) {
      mDLDeleteByKey(entry.kOwner);
      continue;
    }
    mDLOpenSegmentByKey(entry.kOwner);
    mDLFlushContents(".", "everything, no subsegment");
    if (ownWindow) mDLSetWindowPattern("clear");
    mDLCloseSegment();
  }
  mDLUpdateDisplay();
  if (cursors) mCursorPop(cursors);
}

void mGEUndoDelete() {
  if (!E().pgeb || !E().pgeb->hUndoPicture) return;
  GEBOOK& book = *E().pgeb;
  HGLOBAL copy = static_cast<HGLOBAL>(book.hUndoPicture);
  const size_t size = GlobalSize(copy);
  std::vector<uint8_t> block(size);
  std::memcpy(block.data(), GlobalLock(copy), size);
  GlobalUnlock(copy);
  EditorBlockError error = EditorBlockError::kNone;
  const std::optional<EditorObjectsBlock> objects = mGEParseObjectsBlock(block, &error);
  if (!objects || !mGECheckObjectLimit(static_cast<INT4>(objects->objects.size()))) return;
  mUnselectAll();
  const auto count = static_cast<INT4>(objects->objects.size());
  UNDOENTRY* undo = mGEBeginUndo(count, kUndoStringCreate, kUndoCreate);
  if (!undo) return;
  mStartNewSelection(count);
  for (INT4 i = 0; i < count; ++i) {
    INT2 kind = 0;
    const INT4 key = Recreate(objects->objects[static_cast<size_t>(i)], &kind);
    undo[i] = {key, kind, {}};
    if (key) mAddToSelection(key, kind);
  }
  mEndNewSelection();
  mGECommitUndo();
  mDLUpdateDisplay();
}

void mGEUndoCreate() {
  if (!E().pgeb || !E().pgeb->pUndo) return;
  GEBOOK& book = *E().pgeb;
  mUnselectAll();
  mStartNewSelection(book.nUndoCt);
  for (INT4 i = 0; i < book.nUndoCt; ++i)
    if (mDLShowOwnerByKey(book.pUndo[i].kObject)) mAddToSelection(book.pUndo[i].kObject, book.pUndo[i].nKind);
  mEndNewSelection();
  mGEDeleteSelection();
}
