// Linked list of named fixed-size records in insertion order, and the first-in,
// first-out queue built on it. The list header, every item and the queue record
// are movable memory handles, locked only while accessed.
#define QVX_MODULE "LinkedList"
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "containers_int.h"

namespace {

constexpr const char* kListModule = "LinkedList";
constexpr const char* kQueueModule = "Queue";

// The record behind a list handle. The record's 32-bit layout keeps the handle in
// a 32-bit word; here it is pointer-sized.
struct ListHeader {
  INT2 i2SizeOfElement;  // bytes of every record, at least 1
  MHANDLE hFirst;        // 0 when the list is empty
};

// The head of every item; the record follows it, then the name with its
// terminator. The two addresses point into the item itself; they are set again at
// every lock, so they hold wherever the block sits while it is locked. The item's
// 32-bit layout keeps the handle and addresses in 32-bit words; here they are
// pointer-sized.
struct ListItem {
  MHANDLE hNext;  // 0 at the end
  void* pRecord;
  char* pName;
};

ListHeader* LockHeader(MHANDLE hList) {
  ListHeader* pHeader = static_cast<ListHeader*>(mLock(hList));
  BCHECK(pHeader != nullptr, "pHeader", kListModule);
  return pHeader;
}

// Locks an item and sets its two addresses for where the block sits now; the name
// keeps its distance from the record (the record size).
ListItem* LockItem(MHANDLE hItem) {
  ListItem* item = static_cast<ListItem*>(mLock(hItem));
  if (item) {
    ptrdiff_t nameOffset = item->pName - static_cast<char*>(item->pRecord);
    item->pRecord = item + 1;
    item->pName = static_cast<char*>(item->pRecord) + nameOffset;
  }
  return item;
}

// Handle of the item behind hItem; 0 at the end or when the item cannot be locked.
MHANDLE NextOf(MHANDLE hItem) {
  const ListItem* item = static_cast<const ListItem*>(mLock(hItem));
  if (!item) return nullptr;
  MHANDLE hNext = item->hNext;
  mUnlock(hItem);
  return hNext;
}

void SetNext(MHANDLE hItem, MHANDLE hNext) {
  ListItem* item = static_cast<ListItem*>(mLock(hItem));
  if (!item) return;
  item->hNext = hNext;
  mUnlock(hItem);
}

// A new unlinked item with copies of the record and the name; 0 without memory.
MHANDLE MakeItem(INT2 recordSize, const char* ptID, const void* ptData) {
  size_t nameBytes = strlen(ptID) + 1;
  size_t recordBytes = static_cast<size_t>(recordSize);
  MHANDLE hItem = mAlloc(0, sizeof(ListItem) + recordBytes + nameBytes, MEM_MAY_FAIL);
  if (!hItem) return nullptr;
  ListItem* item = static_cast<ListItem*>(mLock(hItem));
  if (!item) {
    mFree(hItem);
    return nullptr;
  }
  item->pRecord = item + 1;
  item->pName = static_cast<char*>(item->pRecord) + recordBytes;
  memcpy(item->pRecord, ptData, recordBytes);
  memcpy(item->pName, ptID, nameBytes);
  mUnlock(hItem);
  return hItem;
}

// Whether the item's name equals ptID byte for byte.
bool HasName(MHANDLE hItem, const char* ptID) {
  ListItem* item = LockItem(hItem);
  if (!item) return false;
  bool same = strcmp(item->pName, ptID) == 0;
  mUnlock(hItem);
  return same;
}

}  // namespace

MHANDLE mLListMake(INT2 i2SizeOfElement) {
  if (!BCHECK(i2SizeOfElement > 0, "i2SizeOfElement > 0", kListModule)) return nullptr;
  MHANDLE hList = mAlloc(0, sizeof(ListHeader), 0);
  if (!hList) return nullptr;
  ListHeader* pHeader = LockHeader(hList);
  if (!pHeader) {
    mFree(hList);
    return nullptr;
  }
  pHeader->i2SizeOfElement = i2SizeOfElement;
  pHeader->hFirst = nullptr;
  mUnlock(hList);
  return hList;
}

MHANDLE mLListAppendItem(MHANDLE hList, const char* ptID, const void* ptData) {
  bool ok = BCHECK(hList != nullptr, "hList", kListModule);
  ok = BCHECK(ptID != nullptr, "ptID", kListModule) && ok;
  ok = BCHECK(ptData != nullptr, "ptData", kListModule) && ok;
  if (!ok) return nullptr;
  ListHeader* pHeader = LockHeader(hList);
  if (!pHeader) return nullptr;

  MHANDLE hLast = pHeader->hFirst;
  for (MHANDLE hNext = hLast ? NextOf(hLast) : nullptr; hNext; hNext = NextOf(hLast)) hLast = hNext;
  MHANDLE hItem = MakeItem(pHeader->i2SizeOfElement, ptID, ptData);
  if (hItem) {
    if (hLast)
      SetNext(hLast, hItem);
    else
      pHeader->hFirst = hItem;
  }
  mUnlock(hList);
  return hItem;
}

INT4 mLListInterate(MHANDLE hList, MITEMPROC EnumProc, MCALLERWORD word) {
  bool ok = BCHECK(hList != nullptr, "hList", kListModule);
  ok = BCHECK(EnumProc != nullptr, "EnumProc", kListModule) && ok;
  if (!ok) return 0;
  ListHeader* pHeader = LockHeader(hList);
  if (!pHeader) return 0;
  MHANDLE hItem = pHeader->hFirst;
  mUnlock(hList);
  while (hItem) {
    if (EnumProc(hItem, word) == 0) break;
    hItem = NextOf(hItem);  // fetched after the call: the callback may change the record
  }
  return 1;
}

INT4 mLListDestroy(MHANDLE hList, MITEMPROC proc, MCALLERWORD word) {
  if (!BCHECK(hList != nullptr, "hList", kListModule)) return 0;
  ListHeader* pHeader = LockHeader(hList);
  if (!pHeader) return 0;
  MHANDLE hItem = pHeader->hFirst;
  mUnlock(hList);
  while (hItem) {
    MHANDLE hNext = NextOf(hItem);
    if (proc) proc(hItem, word);
    mFree(hItem);
    hItem = hNext;
  }
  mFree(hList);
  return 1;
}

void* mLListLockItem(MHANDLE hItem) {
  if (!BCHECK(hItem != nullptr, "hItem", kListModule)) return nullptr;
  ListItem* item = LockItem(hItem);
  return item ? item->pRecord : nullptr;
}

INT4 mLListUnlockItem(MHANDLE hItem) {
  if (!BCHECK(hItem != nullptr, "hItem", kListModule)) return 0;
  mUnlock(hItem);
  return 1;
}

MBOOL mLListDeleteItem(MHANDLE hList, const char* ptID, MITEMPROC proc, MCALLERWORD word) {
  bool ok = BCHECK(hList != nullptr, "hList", kListModule);
  ok = BCHECK(ptID != nullptr, "ptID", kListModule) && ok;
  if (!ok) return MFALSE;
  ListHeader* pHeader = LockHeader(hList);
  if (!pHeader) return MFALSE;

  MHANDLE hPrev = nullptr;
  MHANDLE hItem = pHeader->hFirst;
  while (hItem && !HasName(hItem, ptID)) {
    hPrev = hItem;
    hItem = NextOf(hItem);
  }
  if (hItem) {
    MHANDLE hNext = NextOf(hItem);
    if (hPrev)
      SetNext(hPrev, hNext);
    else
      pHeader->hFirst = hNext;
  }
  mUnlock(hList);
  if (!hItem) return MFALSE;
  if (proc) proc(hItem, word);
  mFree(hItem);
  return MTRUE;
}

// ------------------------------------------------------------------------ queue

namespace {

using qvxbase::QueueRecord;

QueueRecord* LockQueue(MHANDLE hQueue) {
  return static_cast<QueueRecord*>(mLockInternal(hQueue, 0, kQueueModule, __LINE__));
}

void UnlockQueue(MHANDLE hQueue) { mUnlockInternal(hQueue, kQueueModule, __LINE__); }

// The next value of a count: 0 after the limit.
UINT4 Advance(UINT4 count) { return count >= qvxbase::kQueueCountLimit ? 0 : count + 1; }

void EntryName(UINT4 count, char (&name)[32]) {
  snprintf(name, sizeof name, "QENTRY_%lu", static_cast<unsigned long>(count));
}

// Where the deletion callback of mQueueRead copies the entry.
struct QueueReadInfo {
  INT2 i2EntrySize;
  void* ptData;
};

INT4 CopyEntry(MHANDLE hItem, MCALLERWORD word) {
  const QueueReadInfo* lpQueueReadInfo = reinterpret_cast<const QueueReadInfo*>(word);
  bool ok = BCHECK(hItem != nullptr, "hItem", kQueueModule);
  ok = BCHECK(lpQueueReadInfo != nullptr, "lpQueueReadInfo", kQueueModule) && ok;
  if (!ok) return 0;
  const void* ptSourceData = mLListLockItem(hItem);
  if (!BCHECK(ptSourceData != nullptr, "ptSourceData", kQueueModule)) return 0;
  memcpy(lpQueueReadInfo->ptData, ptSourceData, static_cast<size_t>(lpQueueReadInfo->i2EntrySize));
  mLListUnlockItem(hItem);
  return 1;
}

// The checks of the two queries; the record locked, or null after a failed check.
QueueRecord* QueryLock(MHANDLE hQueue) {
  if (!BCHECK(hQueue != nullptr, "hQueue", kQueueModule)) return nullptr;
  QueueRecord* pQueue = LockQueue(hQueue);
  BCHECK(pQueue != nullptr, "pQueue", kQueueModule);
  return pQueue;
}

}  // namespace

MHANDLE mQueueCreate(INT2 i2EntrySize) {
  if (!BCHECK(i2EntrySize > 0, "i2EntrySize > 0", kQueueModule)) return nullptr;
  MHANDLE hQueue = mAlloc(0, sizeof(QueueRecord), 0);
  if (!hQueue) return nullptr;
  MHANDLE hList = mLListMake(i2EntrySize);
  QueueRecord* pQueue = hList ? LockQueue(hQueue) : nullptr;
  if (!pQueue) {
    if (hList) mLListDestroy(hList, nullptr, 0);
    mFreeInternal(hQueue, kQueueModule, __LINE__);
    return nullptr;
  }
  pQueue->i2EntrySize = i2EntrySize;
  pQueue->u4WriteCount = 0;
  pQueue->u4ReadCount = 0;
  pQueue->hList = hList;
  UnlockQueue(hQueue);
  return hQueue;
}

MBOOL mQueueWrite(MHANDLE hQueue, const void* ptData) {
  bool ok = BCHECK(hQueue != nullptr, "hQueue", kQueueModule);
  ok = BCHECK(ptData != nullptr, "ptData", kQueueModule) && ok;
  if (!ok) return MFALSE;
  QueueRecord* pQueue = LockQueue(hQueue);
  if (!pQueue) return MFALSE;
  char name[32];
  EntryName(pQueue->u4WriteCount, name);
  bool stored = mLListAppendItem(pQueue->hList, name, ptData) != nullptr;
  if (stored) pQueue->u4WriteCount = Advance(pQueue->u4WriteCount);
  UnlockQueue(hQueue);
  return stored ? MTRUE : MFALSE;
}

MBOOL mQueueRead(MHANDLE hQueue, void* ptData) {
  bool ok = BCHECK(hQueue != nullptr, "hQueue", kQueueModule);
  ok = BCHECK(ptData != nullptr, "ptData", kQueueModule) && ok;
  if (!ok) return MFALSE;
  QueueRecord* pQueue = LockQueue(hQueue);
  if (!pQueue) return MFALSE;
  MBOOL result = MFALSE;
  if (pQueue->u4WriteCount != pQueue->u4ReadCount) {
    char name[32];
    EntryName(pQueue->u4ReadCount, name);
    QueueReadInfo info{pQueue->i2EntrySize, ptData};
    if (mLListDeleteItem(pQueue->hList, name, CopyEntry, reinterpret_cast<MCALLERWORD>(&info))) {
      pQueue->u4ReadCount = Advance(pQueue->u4ReadCount);
      result = MTRUE;
    } else {
      mAssert("bDataQueueIsCorrupt", kQueueModule, __LINE__, MFALSE, 0);
    }
  }
  UnlockQueue(hQueue);
  return result;
}

INT4 mQueueQuerySizeOfEntry(MHANDLE hQueue) {
  QueueRecord* pQueue = QueryLock(hQueue);
  if (!pQueue) return -1;
  INT4 size = pQueue->i2EntrySize;
  UnlockQueue(hQueue);
  return size;
}

INT4 mQueueQueryEntryCount(MHANDLE hQueue) {
  QueueRecord* pQueue = QueryLock(hQueue);
  if (!pQueue) return -1;
  // Written and not yet read, modulo 2^31: right also when only the write count has wrapped.
  INT4 count = static_cast<INT4>((pQueue->u4WriteCount - pQueue->u4ReadCount) & qvxbase::kQueueCountLimit);
  UnlockQueue(hQueue);
  return count;
}
