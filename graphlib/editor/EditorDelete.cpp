// Deleting the selection and its undo (see EditorDelete.h).
#define QVX_MODULE "GEDelete"  // the source name the base library's assertions show
#include "editor/EditorDelete.h"

#include <windows.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EditorObjectsBlock.h"
#include "GraphLibraryState.h"
#include "editor/EditorObjects.h"
#include "editor/EditorBook.h"
#include "editor/EditorSelection.h"
#include "editor/EditorShapes.h"
#include "editor/EditorTextBox.h"
#include "editor/EditorTools.h"
#include "editor/EditorUndo.h"
#include "shared/graph/DrawWrappers.h"
#include "qvxbase.h"
#include "qvxgraf.h"

namespace {
EditorState& E() { return mEditorState(); }

constexpr INT2 kUndoStringDelete = 8049;

// Whether the segment is one of the editor's annotation objects.
bool IsAnnotationObject(INT4 owner) {
  char path[1024] = {}, annotation[1024] = {};
  if (!mDLShowSegment(owner, path, sizeof path)) return false;
  // Opened and closed at once just to get the key, so that both paths come from mDLShowSegment and
  // can be compared as text.
  const INT4 annotationKey = mDLOpenSegmentKey("?Current/annotation");
  mDLCloseSegment();
  if (!mDLShowSegment(annotationKey, annotation, sizeof annotation)) return false;
  const std::string p = path, a = std::string(annotation) + "/";
  // Accepts direct children only. With the annotation segment at /g/annotation, /g/annotation/a
  // passes, /g/annotation/a/b fails on the later slash, and /g/annotation2/a fails because the
  // prefix ends in a slash.
  return p.size() > a.size() && p.compare(0, a.size(), a) == 0 && p.find('/', a.size()) == std::string::npos;
}
}  // namespace

// Works in a fixed order: record each object and its place while the segments still exist, store
// the undo copy, drop the selection, and only then delete from the tree.
void mGEDeleteSelection() {
  if (!E().pgeb || E().pgeb->nSelCt == 0) return;
  GEBOOK& book = *E().pgeb;
  const MHANDLE cursors = mGraphLibraryState().host.hCursorStack;
  if (cursors) mCursorPush(cursors, 32514);
  mGESetEdited(1);
  std::vector<EditorObjectRecord> records;
  // A copy of the list, because mUnselectAll empties the selection before the deletion loop below
  // needs the entries.
  std::vector<SELENTRY> entries(book.pSel, book.pSel + book.nSelCt);
  std::map<INT4, EditorObjectPlace> places;
  for (const SELENTRY& entry : entries) {
    EditorObjectPlace& place = places[entry.kOwner];
    if (IsAnnotationObject(entry.kOwner)) {
      place.where = EditorObjectPlace::kAnnotation;
    } else if (entry.nKind == 7) {
      // A mesh's owner goes; its mesh comes back in a new child of that owner's parent.
      place.where = EditorObjectPlace::kNewChild;
      // The parent's key is kept, since the owner's own key is gone after the deletion.
      place.segment = mDLShowOwnerByKey(entry.kOwner);
    } else {
      place.where = EditorObjectPlace::kOwner;
      place.segment = entry.kOwner;
    }
    // The user options and the record are read from the open segment, so the owner stays open
    // until both are taken.
    mDLOpenSegmentByKey(entry.kOwner);
    if (place.where != EditorObjectPlace::kAnnotation) {
      place.isData = mShowUserInteger("IsData");
      place.threeD = mShowUserInteger("3D");
    }
    EditorObjectRecord r = mGERecordObject(entry);
    mDLCloseSegment();
    if (r.kind) records.push_back(std::move(r));
  }
  // The book's undo copy of the objects, replacing the one before.
  const std::vector<uint8_t> block = mGEBuildObjectsBlock(records);
  // If the block is empty or the allocation fails, the handle stays null and mGEUndoDelete returns
  // without doing anything.
  if (book.hUndoPicture) GlobalFree(static_cast<HGLOBAL>(book.hUndoPicture));
  book.hUndoPicture = nullptr;
  if (HGLOBAL copy = block.empty() ? nullptr : GlobalAlloc(GMEM_MOVEABLE, block.size())) {
    std::memcpy(GlobalLock(copy), block.data(), block.size());
    GlobalUnlock(copy);
    book.hUndoPicture = copy;
  }
  // The places are kept once for the whole editor, not per book; the handle tells mGEUndoDelete
  // whether they belong to the active book.
  E().hDeletedBook = E().hActive;
  E().deletedPlaces = std::move(places);
  // The step's one entry is left unfilled: the objects are in hUndoPicture and their places in
  // deletedPlaces.
  if (mGEBeginUndo(1, kUndoStringDelete, kUndoClipboard)) mGECommitUndo();
  mUnselectAll();
  for (const SELENTRY& entry : entries) {
    if (IsAnnotationObject(entry.kOwner)) {
      // An annotation object's segment goes whole, its text and arrowheads too.
      mDLDeleteByKey(entry.kOwner);
      // Only annotation objects are taken off the object count.
      mGEAddObjectCount(-1);
      continue;
    }
    mDLOpenSegmentByKey(entry.kOwner);
    mDLDeleteByKey(entry.kGeom);
    // Asked while the owner is open, for use after the flush below.
    const bool ownWindow = mDLShowExistence("window") > 0;
    mDLCloseSegment();
    if (entry.nKind == 7) {
      // A mesh is finished here; going on would reopen an owner that has just been deleted.
      mDLDeleteByKey(entry.kOwner);
      continue;
    }
    mDLOpenSegmentByKey(entry.kOwner);
    // The owner itself and its subsegments stay, so an undo can put the object back into the same
    // segment.
    mDLFlushContents(".", "everything, no subsegment");
    if (ownWindow) mDLSetWindowPattern("clear");
    mDLCloseSegment();
  }
  mDLUpdateDisplay();
  if (cursors) mCursorPop(cursors);
}

// Rebuilds the objects from hUndoPicture and records that as a "Create" step, so mGEUndoCreate can
// take them away again. The copy is not freed here; it lasts until the next deletion or the end of
// the book.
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
  // Checked before anything changes, so an unreadable block or a reached object limit leaves
  // selection and undo as they were.
  if (!objects || !mGECheckObjectLimit(static_cast<INT4>(objects->objects.size()))) return;
  mUnselectAll();
  const auto count = static_cast<INT4>(objects->objects.size());
  UNDOENTRY* undo = mGEBeginUndo(count, kUndoStringCreate, kUndoCreate);
  if (!undo) return;
  mStartNewSelection(count);
  for (INT4 i = 0; i < count; ++i) {
    const EditorObjectRecord& record = objects->objects[static_cast<size_t>(i)];
    // Each object goes back where the deletion took it from (annotation objects,
    // and any object of another book's deletion, as new annotation objects).
    EditorObjectPlace place;
    if (E().hDeletedBook == E().hActive)
      if (auto found = E().deletedPlaces.find(static_cast<INT4>(record.ownerKey)); found != E().deletedPlaces.end())
        place = found->second;
    INT2 kind = 0;
    const INT4 key = mGERecreateObject(record, 0, 0, place, &kind);
    // The new key goes in, as the old one died with the object. A failed object leaves key 0 and
    // is not selected, but keeps its slot, so the entries still match the count.
    undo[i] = {key, kind, {}};
    if (key) mAddToSelection(key, kind);
  }
  mEndNewSelection();
  mGECommitUndo();
  mDLUpdateDisplay();
}

// Selects the created objects and deletes them like any selection. That stores a fresh undo copy,
// so undoing a creation can itself be undone through mGEUndoDelete.
void mGEUndoCreate() {
  if (!E().pgeb || !E().pgeb->pUndo) return;
  GEBOOK& book = *E().pgeb;
  mUnselectAll();
  mStartNewSelection(book.nUndoCt);
  // Objects whose key no longer has an owner are passed over. If none is left, mGEDeleteSelection
  // finds an empty selection and records nothing.
  for (INT4 i = 0; i < book.nUndoCt; ++i)
    if (mDLShowOwnerByKey(book.pUndo[i].kObject)) mAddToSelection(book.pUndo[i].kObject, book.pUndo[i].nKind);
  mEndNewSelection();
  // Comes last because it begins a new undo record, while the loop above still reads the old one.
  mGEDeleteSelection();
}
