// The undo record, the object limit and the editor's warnings (see EditorUndo.h).
#define QVX_MODULE "GEUndo"  // the source name the base library's assertions show
#include "editor/EditorUndo.h"

#include <windows.h>

#include <cstring>

#include "GraphWindowTable.h"
#include "editor/EditorBook.h"
#include "qvxbase.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
// Keeps a single undo step in two stages: a pending record in the editor state and the committed
// one in the book. An operation begins a record, fills its entries and commits it, which frees the
// previous step; discarding drops it instead. The object limit, warnings and a text copy for
// Windows global memory are here too.
EditorState& E() { return mEditorState(); }

constexpr INT4 kObjectLimit = 500;
constexpr UINT4 kWarning = MB_OK | MB_ICONEXCLAMATION;

// Forgets the pending record without freeing it; its block must already belong to the book or be
// freed.
void ClearPending() {
  E().hNewUndo = nullptr;
  E().pNewUndo = nullptr;
  E().nNewUndoCt = 0;
  E().nNewUndoCode = 0;
  E().nNewUndoString = kUndoStringNone;
}

void Warn(const char* text) {
  const MHWND owner = E().pgeb ? E().pgeb->hWnd : nullptr;
  mGraphPrompts().message(owner, text, "QUORVEX", kWarning);
}
}  // namespace

UNDOENTRY* mGEBeginUndo(INT4 count, INT2 stringId, INT2 code) {
  // Only one record can be pending, so each begin must be followed by a commit or discard before
  // the next.
  if (E().hNewUndo) {
    mAssert("!hNewUndo", QVX_MODULE, __LINE__, MFALSE, 0);
    return nullptr;
  }
  // At least one entry, so that a record without entries still has a block.
  const size_t entries = count > 0 ? static_cast<size_t>(count) : 1;
  MHANDLE handle = mAlloc(0, entries * sizeof(UNDOENTRY), MEM_MAY_FAIL);
  if (!handle) {
    mAssert("hNewUndo", QVX_MODULE, __LINE__, MFALSE, 0);
    return nullptr;
  }
  E().hNewUndo = handle;
  // The block stays locked until mGEFreeUndo, which keeps the entry pointers valid meanwhile.
  E().pNewUndo = static_cast<UNDOENTRY*>(mLock(handle));
  E().nNewUndoCt = count > 0 ? count : 0;
  E().nNewUndoCode = code;
  E().nNewUndoString = stringId;
  return E().pNewUndo;
}

void mGECommitUndo() {
  GEBOOK* book = E().pgeb;
  if (!E().hNewUndo) return;
  if (!book) {
    mGEDiscardUndo();
    return;
  }
  // Must run before the fields are overwritten, with the old step's own code, which decides
  // whether its entries own texts.
  mGEFreeUndo(book->nUndoCode, book->hUndo, book->pUndo, book->nUndoCt);
  book->nUndoCt = E().nNewUndoCt;
  book->hUndo = E().hNewUndo;
  book->pUndo = E().pNewUndo;
  book->nUndoCode = E().nNewUndoCode;
  mSetUndoString(E().nNewUndoString);
  ClearPending();
}

void mGEDiscardUndo() {
  mGEFreeUndo(E().nNewUndoCode, E().hNewUndo, E().pNewUndo, E().nNewUndoCt);
  ClearPending();
}

void mGEFreeUndo(INT2 code, MHANDLE handle, UNDOENTRY* entries, INT4 count) {
  if (!handle) return;
  // Entries of a text change own a text block for kinds 6 and 9. Other codes, such as rotate, keep
  // numbers in `data`, which must not be freed as a handle.
  if (code == kUndoTextChange && entries)
    for (INT4 i = 0; i < count; ++i)
      if ((entries[i].nKind == 6 || entries[i].nKind == 9) && entries[i].data.h) mFree(entries[i].data.h);
  mUnlock(handle);
  mFree(handle);
}

INT4 mGECheckObjectLimit(INT4 additional) {
  GEBOOK* book = E().pgeb;
  if (!book) return 0;
  // Counts the annotation subsegments once; later calls use the kept number.
  if (book->nObjectCt == -1) {
    INT4 count = 0;
    mDLBeginSegmentSearch("?Current/annotation/*");
    mDLShowSegmentCount(&count);
    mDLEndSegmentSearch();
    book->nObjectCt = count;
  }
  // Exactly 500 is allowed: 498 + 2 passes, 499 + 2 is refused.
  if (book->nObjectCt + additional > kObjectLimit) {
    Warn("Sorry, that would make too many objects.");
    return 0;
  }
  return 1;
}

void mGEAddObjectCount(INT4 n) {
  // Adding 1 to the -1 mark would give 0, which would pass for a real count.
  if (E().pgeb && E().pgeb->nObjectCt >= 0) E().pgeb->nObjectCt += n;  // -1: not counted yet
}

void mGECannotMoveMessage() {
  const bool any3D = E().pgeb && E().pgeb->nSel3D > 0;
  Warn(any3D ? "Sorry. 3D objects cannot be moved." : "Please unlock data display elements before moving them.");
}

void* mGetGlobalCopyOfString(MHANDLE text) {
  if (!text) return nullptr;
  const char* s = static_cast<const char*>(mLock(text));
  const size_t n = s ? std::strlen(s) : 0;
  // One byte more for the terminator, so an empty text still gives a valid one-byte block. The
  // caller owns the result, which is null when allocation fails; the source text is only unlocked.
  HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, n + 1);
  if (global) {
    char* out = static_cast<char*>(GlobalLock(global));
    if (n) std::memcpy(out, s, n);
    out[n] = 0;
    GlobalUnlock(global);
  }
  mUnlock(text);
  return global;
}
