// The change queue: changes that arrive on links wait here, each with a copy of its
// link and its text, until the host takes them one at a time.
#include <cstring>

#include "LinkManager.h"

namespace qvxlink {

namespace {

MHANDLE g_changeQueue = nullptr;  // created at the first queued change
INT4 g_pendingChanges = 0;

constexpr UINT2 kQueueLevels = 33;  // priorities 1 to 32

// A private, terminated copy of the text in a new block; true without a text.
bool CopyText(const char* text, MHANDLE& hCopy) {
  hCopy = nullptr;
  if (!text) return true;
  const size_t length = strlen(text);
  hCopy = mAlloc(0, length + 1, MEM_MAY_FAIL);
  char* copy = hCopy ? static_cast<char*>(mLock(hCopy)) : nullptr;
  if (!copy) return false;
  memcpy(copy, text, length + 1);
  mUnlock(hCopy);
  return true;
}

void FreeText(MHANDLE hText) {
  if (hText) mFree(hText);
}

}  // namespace

INT4 mQueueChange(INT4 kind, LINKITEM& link, const char* text, INT4 format) {
  if (!g_changeQueue) g_changeQueue = mPriorityQueueCreate(kQueueLevels, static_cast<UINT2>(sizeof(QDATA)));
  Scratch<QDATA> entry;
  if (!g_changeQueue || !entry.get()) {
    mSetLastError(DMGR_ERR_MEMORY);
    return 0;
  }
  if (link.xData.Priority < 1 || link.xData.Priority > 32) link.xData.Priority = 1;
  entry->Kind = kind;
  entry->xData = link;
  entry->Format = format;
  if (!CopyText(text, entry->hData) ||
      !mPriorityQueueWrite(g_changeQueue, static_cast<UINT2>(link.xData.Priority), entry.get())) {
    FreeText(entry->hData);
    mSetLastError(DMGR_ERR_MEMORY);
    return 0;
  }
  ++g_pendingChanges;
  return 1;
}

INT4 mQueueAndProcessChange(INT4 kind, LINKITEM& link, const char* text, INT4 format) {
  if (!mQueueChange(kind, link, text, format)) return 0;
  DMGR_ProcessQueuedTransactions();
  return 1;
}

INT4 mPendingChanges() { return g_pendingChanges; }

}  // namespace qvxlink

using namespace qvxlink;

INT4 DMGR_ProcessQueuedTransactions(void) {
  if (!g_changeQueue || g_pendingChanges <= 0) return 0;
  Scratch<QDATA> entry;
  if (!entry.get()) {
    mSetLastError(DMGR_ERR_MEMORY);
    return 0;
  }
  if (!mPriorityQueuePeek(g_changeQueue, 0, entry.get())) return 0;
  LINKITEM& link = entry->xData;
  if (!link.UserFn) {  // a change no host can take would block the queue for ever
    mPriorityQueueRead(g_changeQueue, 0, entry.get());
    --g_pendingChanges;
    FreeText(entry->hData);
    return 1;
  }
  if (link.UserFn(LINK_EVENT_OFFER, link.xData.Application, link.xData.Topic, link.xData.Item,
                                  nullptr, nullptr, nullptr, nullptr, link.xData.UpdateMethod, nullptr,
                                  entry->Format) == 0)
    return 0;
  mPriorityQueueRead(g_changeQueue, 0, entry.get());
  --g_pendingChanges;
  const char* text = entry->hData ? static_cast<const char*>(mLock(entry->hData)) : nullptr;
  mDeliverLinkData(entry->Kind, link, text, entry->Format);
  if (text) mUnlock(entry->hData);
  FreeText(entry->hData);
  return 1;
}
