// The worksheet a graph belongs to, kept in the graph's editor book.
#include "GraphLibraryState.h"
#include "GraphWindowTable.h"
#include "qvxbase.h"
#include "qvxgebook.h"

// Stores and reads a worksheet handle in the graph's locked editor book. Setting needs a window
// but still returns 1 when it has no book; getting takes the current graph for a null window and
// returns null without a book.
INT4 mSetAssociate(MHWND window, MHWND worksheet) {
  if (!window) return 0;
  if (const GRAPHWIN* entry = mGraphEntryOf(window); entry && entry->hGEBook) {
    static_cast<GEBOOK*>(mLock(entry->hGEBook))->hDEwnd = worksheet;
    mUnlock(entry->hGEBook);
  }
  return 1;
}

MHWND mGetAssociate(MHWND window) {
  if (!window) window = mGetCurrentGraphHandle();
  const GRAPHWIN* entry = mGraphEntryOf(window);
  if (!entry || !entry->hGEBook) return nullptr;
  const MHWND worksheet = static_cast<const GEBOOK*>(mLock(entry->hGEBook))->hDEwnd;
  mUnlock(entry->hGEBook);
  return worksheet;
}
