// Movable memory handles of the system's global heap with the out-of-memory retry
// protocol, checked copies and fills, and the small-block pool with its picket.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "baseint.h"

namespace {

constexpr const char* kModule = "Memory";
constexpr const char* kPoolModule = "SmallMemory";
constexpr INT4 kPoolLimit = 65535;
// The picket's two bytes must also fit under kPoolLimit: 65533 + 2 = 65535. Sizes 65534 and 65535
// are still served, but without a picket.
constexpr INT4 kPicketLimit = 65533;  // largest size that still gets the two picket bytes

MHANDLE PlatformAlloc(size_t size) { return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size); }

qvxbase::HookedCall<QVXSYSALLOCHOOK> g_systemAlloc(&PlatformAlloc);
MHANDLE g_handlerTable = nullptr;  // thread id text -> the thread's out-of-memory handler

MHANDLE SystemAlloc(size_t size) { return g_systemAlloc.get()(size); }

// A thread id is a 32-bit number, at most ten decimal digits, so it fits the 16 bytes with its
// terminator.
void ThreadKey(char (&key)[16]) {
  snprintf(key, sizeof key, "%lu", static_cast<unsigned long>(GetCurrentThreadId()));
}

OUTOFMEMORYPROC ThreadHandler() {
  if (!g_handlerTable) return nullptr;
  char key[16];
  ThreadKey(key);
  OUTOFMEMORYPROC handler = nullptr;
  if (!mHashLookup(g_handlerTable, key, &handler)) return nullptr;
  return handler;
}

// The handler declined or the retried request failed again: last notice, then the
// process ends without unwinding.
void EndForMemory(OUTOFMEMORYPROC handler, UINT4 category, size_t size) {
  handler(OOM_LAST_NOTICE, category, size);
  mAssert("FALSE", kModule, __LINE__, MFALSE, 0);
  qvxbase::ExitProcessNow(-1);
}

}  // namespace

// Only mAlloc goes through the hook. Resizing, locking, sizing and freeing call the Global
// functions directly, so a hook has to return handles of the global heap.
QVXSYSALLOCHOOK qvxSetSysAllocHook(QVXSYSALLOCHOOK hook) { return g_systemAlloc.replace(hook); }

// Asks the thread's handler to release memory after a first failure and tries once more. With
// MEM_MAY_FAIL or without a handler, the caller gets null instead.
MHANDLE mAlloc(UINT4 category, size_t size, UINT4 options) {
  bool retried = false;
  for (;;) {
    if (MHANDLE block = SystemAlloc(size)) return block;
    if (options & MEM_MAY_FAIL) return nullptr;
    OUTOFMEMORYPROC handler = ThreadHandler();
    if (!handler) {
      mAssert("FALSE", kModule, __LINE__, MFALSE, 0);
      return nullptr;
    }
    // After a retry the handler is not asked to free memory again; a second failure goes straight
    // to the last notice, which bounds the loop at two attempts.
    if (retried || handler(OOM_FREE_MEMORY, category, size) == 0) {
      EndForMemory(handler, category, size);
      return nullptr;  // reached only when a test's exit hook returns
    }
    retried = true;
  }
}

// On failure the old block stays valid and still belongs to the caller. On success only the
// returned handle may be used, as it can differ from the old one.
MHANDLE mReAlloc(UINT4, size_t newSize, UINT4, MHANDLE hMemory) {
  if (!hMemory) return nullptr;
  // Read before the resize, because afterwards the boundary between old and new bytes is lost.
  SIZE_T oldSize = GlobalSize(hMemory);
  HGLOBAL block = GlobalReAlloc(hMemory, newSize, GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (!block) return nullptr;
  // New bytes read as zeros whatever the platform does with GMEM_ZEROINIT.
  SIZE_T size = GlobalSize(block);
  if (size > oldSize) {
    if (char* bytes = static_cast<char*>(GlobalLock(block))) {
      memset(bytes + oldSize, 0, size - oldSize);
      GlobalUnlock(block);
    }
  }
  return block;
}

void mFreeInternal(MHANDLE hMemory, const char* module, UINT4 line) {
  if (!LCHECK(hMemory != nullptr, "hMemory", module, line, kModule)) return;
  GlobalFree(hMemory);
}

void* mLockInternal(MHANDLE hMemory, UINT4, const char* module, UINT4 line) {
  if (!LCHECK(hMemory != nullptr, "hMemory", module, line, kModule)) return nullptr;
  return GlobalLock(hMemory);
}

void mUnlockInternal(MHANDLE hMemory, const char* module, UINT4 line) {
  if (!LCHECK(hMemory != nullptr, "hMemory", module, line, kModule)) return;
  GlobalUnlock(hMemory);
}

size_t mSizeInternal(MHANDLE hMemory) { return hMemory ? GlobalSize(hMemory) : 0; }

INT4 mCopyMemInternal(void* pDst, const void* pSrc, size_t bytes, const char* module, UINT4 line) {
  bool ok = LCHECK(pDst != nullptr, "pDst", module, line, kModule);
  // The check stands before "&& ok" so that it runs, and reports, even when the first one has
  // failed.
  ok = LCHECK(pSrc != nullptr, "pSrc", module, line, kModule) && ok;
  if (ok && bytes > 0) memmove(pDst, pSrc, bytes);
  return 1;
}

// Locks are counted, so the same handle may be passed twice; memmove allows the overlap. Each side
// is unlocked only if its own lock succeeded, which keeps the counts balanced.
INT4 mCopyHandleInternal(MHANDLE hDst, MHANDLE hSrc, size_t bytes, const char* module, UINT4 line) {
  void* dst = mLockInternal(hDst, 0, module, line);
  const void* src = mLockInternal(hSrc, 0, module, line);
  if (dst && src && bytes > 0) memmove(dst, src, bytes);
  if (src) mUnlockInternal(hSrc, module, line);
  if (dst) mUnlockInternal(hDst, module, line);
  return 1;
}

INT4 mSetMemInternal(void* pDst, INT4 fill, size_t bytes, const char* module, UINT4 line) {
  bool ok = LCHECK(pDst != nullptr, "pDst", module, line, kModule);
  ok = LCHECK(bytes != 0, "u4Bytes", module, line, kModule) && ok;
  // Only the low byte is used: a fill of 0x141 writes 0x41.
  if (ok) memset(pDst, fill & 0xFF, bytes);
  return 1;
}

// The first call creates the table shared by all threads; each call registers a handler for the
// calling thread only.
MBOOL mMemInit(OUTOFMEMORYPROC handler) {
  if (!g_handlerTable) {
    g_handlerTable = mHashMakeTable(16, sizeof(OUTOFMEMORYPROC));
    if (!BCHECK(g_handlerTable != nullptr, "hUserFnTable", kModule)) return MFALSE;
  }
  char key[16];
  ThreadKey(key);
  mHashInsert(g_handlerTable, key, &handler);
  return MTRUE;
}

// Removes only the calling thread's entry. The table stays, since other threads may still have
// handlers in it.
MBOOL mMemClose(void) {
  if (!g_handlerTable) return MFALSE;
  char key[16];
  ThreadKey(key);
  mHashDelete(g_handlerTable, key);
  return MTRUE;
}

void mMemInitDefPool(void) {}

void* mMemSubAllocPtr(INT4 lSize) {
  if (lSize < 0 || lSize > kPoolLimit) return nullptr;
  // A size of 10 takes 12 bytes, with 'J' at offset 10 and 'K' at 11. A size of 0 still gets the
  // two picket bytes.
  size_t bytes = static_cast<size_t>(lSize) + (lSize <= kPicketLimit ? 2 : 0);
  char* block = static_cast<char*>(malloc(bytes));
  if (block && lSize <= kPicketLimit) {
    block[lSize] = 'J';
    block[lSize + 1] = 'K';
  }
  return block;
}

// The caller must pass the size used at allocation, since it locates the picket. When a check
// fails, the block is not freed.
INT4 mMemSubFreePtr(void* pVoid, INT4 lSize) {
  if (!BCHECK(lSize <= kPoolLimit, "lSize <= 65535L", kPoolModule)) return 0;
  if (!BCHECK(pVoid != nullptr, "pVoid", kPoolModule)) return 0;
  if (lSize >= 0 && lSize <= kPicketLimit) {
    const char* picket = static_cast<const char*>(pVoid) + lSize;
    if (!BCHECK(picket[0] == 'J', "*pPicket == 'J'", kPoolModule)) return 0;
    if (!BCHECK(picket[1] == 'K', "*pPicket == 'K'", kPoolModule)) return 0;
  }
  free(pVoid);
  return 0;
}
