// Hash table: text keys mapped to fixed-size data records. The table, its bucket
// array and every item are movable memory handles, locked only while accessed.
#define QVX_MODULE "Hash"
#include <cstring>

#include "baseint.h"

namespace {

constexpr const char* kModule = "Hash";
constexpr INT2 kItemTag = static_cast<INT2>(HASH_TABLE_HANDLE);

// The record behind a table handle. The bucket array holds i2Count item handles,
// 0 for an empty bucket. The record's 32-bit layout keeps handles in 32-bit words;
// here they are pointer-sized.
struct HashTable {
  INT2 i2Count;  // number of buckets, at least 1
  INT2 i2Size;   // bytes of data in every item, at least 1
  MHANDLE hBuckets;
};

// The head of every item. The data (i2Size bytes) follow the head, then the key
// with its terminator. With pointer-sized chain handles the data begin at
// sizeof(HashItem) (24) rather than at byte 12 of the 32-bit layout.
struct HashItem {
  INT2 i2TypeOfMemHandle;  // always HASH_TABLE_HANDLE, checked on every walk
  INT2 i2Filler;
  MHANDLE hNext;  // next item of the bucket, 0 at the end
  MHANDLE hPrev;  // previous item of the bucket, 0 for the first
};

constexpr size_t kDataOffset = sizeof(HashItem);

// Process-wide statistics, counted by mHashInsert only and never reset.
INT4 g_insertions = 0;
INT4 g_collisions = 0;

char* ItemData(HashItem* item) { return reinterpret_cast<char*>(item) + kDataOffset; }

HashItem* LockItem(MHANDLE hItem) { return static_cast<HashItem*>(mLock(hItem)); }

// The sum of the key's characters, each a signed byte, kept to 16 bits.
UINT2 KeySum(const char* key) {
  UINT2 sum = 0;
  for (; *key; ++key) sum = static_cast<UINT2>(sum + static_cast<signed char>(*key));
  return sum;
}

// A copy of the table record, taken under a short lock.
bool ReadTable(MHANDLE hTable, HashTable& table) {
  const HashTable* record = static_cast<const HashTable*>(mLock(hTable));
  if (!record) return false;
  table = *record;
  mUnlock(hTable);
  return table.hBuckets != nullptr && table.i2Count > 0;
}

size_t BucketOf(const HashTable& table, const char* key) {
  return KeySum(key) % static_cast<UINT2>(table.i2Count);
}

// The first item of the bucket array's slot for the key; 0 when the bucket is
// empty or the array cannot be locked.
MHANDLE FirstInBucket(const HashTable& table, const char* key) {
  MHANDLE* buckets = static_cast<MHANDLE*>(mLock(table.hBuckets));
  if (!buckets) return nullptr;
  MHANDLE first = buckets[BucketOf(table, key)];
  mUnlock(table.hBuckets);
  return first;
}

// Walks the key's bucket for the first item whose key equals the key byte for
// byte. A copy of its data goes to `data` when that is given. A wrong tag met on
// the way is reported and ends the search with 0.
MHANDLE FindItem(const HashTable& table, const char* key, void* data) {
  MHANDLE hItem = FirstInBucket(table, key);
  while (hItem) {
    HashItem* item = LockItem(hItem);
    if (!item) return nullptr;
    if (!BCHECK(item->i2TypeOfMemHandle == kItemTag,
                "lpItem->i2TypeOfMemHandle == (INT2)HASH_TABLE_HANDLE", kModule)) {
      mUnlock(hItem);
      return nullptr;
    }
    MHANDLE hNext = item->hNext;
    bool found = strcmp(ItemData(item) + table.i2Size, key) == 0;
    if (found && data) memcpy(data, ItemData(item), static_cast<size_t>(table.i2Size));
    mUnlock(hItem);
    if (found) return hItem;
    hItem = hNext;
  }
  return nullptr;
}

// Sets the next (or previous) handle of an item; nothing for the handle 0.
void SetLink(MHANDLE hItem, bool next, MHANDLE value) {
  if (!hItem) return;
  HashItem* item = LockItem(hItem);
  if (!item) return;
  (next ? item->hNext : item->hPrev) = value;
  mUnlock(hItem);
}

// A new item holding the tag, a copy of the data and the key; 0 without memory.
MHANDLE MakeItem(const HashTable& table, const char* key, const void* data, MHANDLE hPrev) {
  size_t keyBytes = strlen(key) + 1;
  size_t dataBytes = static_cast<size_t>(table.i2Size);
  MHANDLE hItem = mAlloc(0, kDataOffset + dataBytes + keyBytes, MEM_MAY_FAIL);
  if (!hItem) return nullptr;
  HashItem* item = LockItem(hItem);
  if (!item) {
    mFree(hItem);
    return nullptr;
  }
  item->i2TypeOfMemHandle = kItemTag;
  item->hPrev = hPrev;
  memcpy(ItemData(item), data, dataBytes);
  memcpy(ItemData(item) + dataBytes, key, keyBytes);
  mUnlock(hItem);
  return hItem;
}

// The handle of the item behind hItem; 0 at the end of the chain.
MHANDLE NextOf(MHANDLE hItem) {
  const HashItem* item = LockItem(hItem);
  if (!item) return nullptr;
  MHANDLE hNext = item->hNext;
  mUnlock(hItem);
  return hNext;
}

}  // namespace

MHANDLE mHashMakeTable(INT2 i2Count, INT2 i2Size) {
  bool ok = BCHECK(i2Count > 0, "i2Count > 0", kModule);
  ok = BCHECK(i2Size > 0, "i2Size > 0", kModule) && ok;
  if (!ok) return nullptr;  // a bucket count of 0 would divide by zero in every lookup

  MHANDLE hTable = mAlloc(0, sizeof(HashTable), MEM_MAY_FAIL);
  if (!hTable) return nullptr;
  MHANDLE hBuckets = mAlloc(0, sizeof(MHANDLE) * static_cast<size_t>(i2Count), MEM_MAY_FAIL);
  HashTable* table = hBuckets ? static_cast<HashTable*>(mLock(hTable)) : nullptr;
  if (!table) {
    if (hBuckets) mFree(hBuckets);
    mFree(hTable);
    return nullptr;
  }
  table->i2Count = i2Count;
  table->i2Size = i2Size;
  table->hBuckets = hBuckets;  // zero-filled by mAlloc: every bucket empty
  mUnlock(hTable);
  return hTable;
}

MHANDLE mHashInsert(MHANDLE hTable, const char* ptID, const void* data) {
  bool ok = BCHECK(hTable != nullptr, "hTable != 0", kModule);
  ok = BCHECK(ptID != nullptr, "ptID != 0", kModule) && ok;
  ok = BCHECK(data != nullptr, "data != 0", kModule) && ok;
  if (ptID) {
    INT2 i2StrLenID = static_cast<INT2>(strlen(ptID));
    ok = BCHECK(i2StrLenID > 0, "i2StrLenID > 0", kModule) && ok;
  }
  HashTable table;
  if (!ok || !ReadTable(hTable, table)) return nullptr;

  MHANDLE* buckets = static_cast<MHANDLE*>(mLock(table.hBuckets));
  if (!buckets) return nullptr;
  MHANDLE& slot = buckets[BucketOf(table, ptID)];
  ++g_insertions;
  if (slot) ++g_collisions;

  MHANDLE hLast = slot;
  for (MHANDLE hNext = hLast ? NextOf(hLast) : nullptr; hNext; hNext = NextOf(hLast)) hLast = hNext;

  MHANDLE hItem = MakeItem(table, ptID, data, hLast);
  if (hItem) {
    if (hLast)
      SetLink(hLast, true, hItem);
    else
      slot = hItem;
  }
  mUnlock(table.hBuckets);
  return hItem;
}

MHANDLE mHashLookup(MHANDLE hTable, const char* ptID, void* data) {
  bool ok = BCHECK(hTable != nullptr, "hTable != 0", kModule);
  ok = BCHECK(ptID != nullptr, "ptID != 0", kModule) && ok;
  ok = BCHECK(data != nullptr, "data != 0", kModule) && ok;
  HashTable table;
  if (!ok || !ReadTable(hTable, table)) return nullptr;
  return FindItem(table, ptID, data);
}

MBOOL mHashDelete(MHANDLE hTable, const char* ptID) {
  bool ok = BCHECK(hTable != nullptr, "hTable != 0", kModule);
  ok = BCHECK(ptID != nullptr, "ptID != 0", kModule) && ok;
  HashTable table;
  if (!ok || !ReadTable(hTable, table)) return MFALSE;
  MHANDLE hItem = FindItem(table, ptID, nullptr);
  if (!hItem) return MFALSE;

  HashItem* item = LockItem(hItem);
  if (!item) return MFALSE;
  MHANDLE hNext = item->hNext;
  MHANDLE hPrev = item->hPrev;
  mUnlock(hItem);

  if (hPrev) {
    SetLink(hPrev, true, hNext);
  } else {
    MHANDLE* buckets = static_cast<MHANDLE*>(mLock(table.hBuckets));
    if (!buckets) return MFALSE;
    buckets[BucketOf(table, ptID)] = hNext;
    mUnlock(table.hBuckets);
  }
  SetLink(hNext, false, hPrev);
  mFree(hItem);
  return MTRUE;
}

INT4 mHashDeleteTable(MHANDLE hTable, MITEMPROC proc) {
  HashTable table;
  if (!BCHECK(hTable != nullptr, "hTable != 0", kModule) || !ReadTable(hTable, table)) return 0;
  MHANDLE* buckets = static_cast<MHANDLE*>(mLock(table.hBuckets));
  if (!buckets) return 0;
  for (INT2 bucket = 0; bucket < table.i2Count; ++bucket) {
    MHANDLE hItem = buckets[bucket];
    while (hItem) {
      MHANDLE hNext = NextOf(hItem);
      if (proc) proc(hItem, 0);
      mFree(hItem);
      hItem = hNext;
    }
  }
  mUnlock(table.hBuckets);
  mFree(table.hBuckets);
  mFree(hTable);
  return 1;
}

INT4 mHashEnumItems(MHANDLE hTable, MITEMPROC proc, MCALLERWORD word) {
  HashTable table;
  if (!BCHECK(hTable != nullptr, "hTable != 0", kModule) || !ReadTable(hTable, table)) return 0;
  MHANDLE* buckets = static_cast<MHANDLE*>(mLock(table.hBuckets));
  if (!buckets) return 0;
  INT4 result = 1;
  for (INT2 bucket = 0; bucket < table.i2Count && result; ++bucket) {
    MHANDLE hItem = buckets[bucket];
    while (hItem) {
      const HashItem* item = LockItem(hItem);
      if (!item) {
        result = 0;
        break;
      }
      bool tagged = BCHECK(item->i2TypeOfMemHandle == kItemTag,
                           "lpItem->i2TypeOfMemHandle == (INT2)HASH_TABLE_HANDLE", kModule);
      MHANDLE hNext = item->hNext;
      mUnlock(hItem);
      if (!tagged) {
        result = 0;
        break;
      }
      if (proc) proc(hItem, word);
      hItem = hNext;
    }
  }
  mUnlock(table.hBuckets);
  return result;
}

void* mHashLock(MHANDLE, MHANDLE hItem) {
  if (!BCHECK(hItem != nullptr, "hItem", kModule)) return nullptr;
  HashItem* pHItem = LockItem(hItem);
  if (!pHItem) return nullptr;
  if (!BCHECK(pHItem->i2TypeOfMemHandle == kItemTag,
              "pHItem->i2TypeOfMemHandle == (INT2)HASH_TABLE_HANDLE", kModule)) {
    mUnlock(hItem);  // no address is handed out, so no lock is left behind either
    return nullptr;
  }
  return ItemData(pHItem);
}

INT4 mHashUnlock(MHANDLE, MHANDLE hItem) {
  mUnlock(hItem);
  return 1;
}

INT4 mHashGetDataOffset(void) { return static_cast<INT4>(kDataOffset); }

UINT2 mHashString(const char* ptID) {
  if (!BCHECK(ptID != nullptr, "p != 0", kModule)) return 0;
  return KeySum(ptID);
}

INT4 mHashGetInternalInfo(INT4* pInsertions, INT4* pCollisions) {
  if (pInsertions) *pInsertions = g_insertions;
  if (pCollisions) *pCollisions = g_collisions;
  return g_collisions;
}
