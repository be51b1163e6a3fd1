// Stack (last in, first out) and priority queue (first in, first out within each
// of a fixed number of levels) of fixed-size records. Every record lives in a
// movable memory handle of its own, locked only while accessed.
#define QVX_MODULE "Stack"
#include <cstring>

#include "baseint.h"

namespace {

constexpr const char* kStackModule = "Stack";
constexpr const char* kPQueueModule = "PQueue";

// The record behind a stack handle, and the head of every node (the record copy
// follows it). The record's 32-bit layout keeps handles in 32-bit words; here they
// are pointer-sized.
struct StackRecord {
  INT2 i2StackSize;  // bytes of every record, at least 1
  MHANDLE hTop;      // 0 when the stack is empty
};

struct StackNode {
  MHANDLE hBelow;
};

}  // namespace

MHANDLE mStackMake(INT2 i2StackSize) {
  if (!BCHECK(i2StackSize > 0, "i2StackSize > 0", kStackModule)) return nullptr;
  MHANDLE hStack = mAlloc(0, sizeof(StackRecord), 0);
  if (!hStack) return nullptr;
  StackRecord* stack = static_cast<StackRecord*>(mLock(hStack));
  if (!stack) {
    mFree(hStack);
    return nullptr;
  }
  stack->i2StackSize = i2StackSize;
  stack->hTop = nullptr;
  mUnlock(hStack);
  return hStack;
}

MBOOL mStackPush(MHANDLE hStack, const void* ptData) {
  bool ok = BCHECK(hStack != nullptr, "hStack", kStackModule);
  ok = BCHECK(ptData != nullptr, "ptData", kStackModule) && ok;
  if (!ok) return MFALSE;
  StackRecord* stack = static_cast<StackRecord*>(mLock(hStack));
  if (!stack) return MFALSE;
  size_t recordBytes = static_cast<size_t>(stack->i2StackSize);
  MHANDLE hNode = mAlloc(0, sizeof(StackNode) + recordBytes, MEM_MAY_FAIL);
  StackNode* node = hNode ? static_cast<StackNode*>(mLock(hNode)) : nullptr;
  if (node) {
    node->hBelow = stack->hTop;
    memcpy(node + 1, ptData, recordBytes);
    mUnlock(hNode);
    stack->hTop = hNode;
  } else if (hNode) {
    mFree(hNode);
  }
  mUnlock(hStack);
  return node ? MTRUE : MFALSE;
}

MBOOL mStackPop(MHANDLE hStack, void* ptData) {
  if (!BCHECK(hStack != nullptr, "hStack", kStackModule)) return MFALSE;
  StackRecord* stack = static_cast<StackRecord*>(mLock(hStack));
  if (!stack) return MFALSE;
  MHANDLE hTop = stack->hTop;
  const StackNode* node = hTop ? static_cast<const StackNode*>(mLock(hTop)) : nullptr;
  if (node) {
    if (ptData) memcpy(ptData, node + 1, static_cast<size_t>(stack->i2StackSize));
    stack->hTop = node->hBelow;
    mUnlock(hTop);
    mFree(hTop);
  }
  mUnlock(hStack);
  return node ? MTRUE : MFALSE;
}

void mStackFree(MHANDLE hStack) {
  if (!BCHECK(hStack != nullptr, "hStack", kStackModule)) return;
  while (mStackPop(hStack, nullptr)) {
  }
  mFree(hStack);
}

INT4 mStackSizeOf(MHANDLE hStack) {
  if (!BCHECK(hStack != nullptr, "hStack", kStackModule)) return 0;
  const StackRecord* stack = static_cast<const StackRecord*>(mLock(hStack));
  if (!stack) return 0;
  INT4 size = stack->i2StackSize;
  mUnlock(hStack);
  return size;
}

// --------------------------------------------------------------- priority queue

namespace {

// A slot of the priority table and a chain node have the same shape: the first
// (or next) chain node and the data block of one record. Their 32-bit layout
// keeps the handles in 32-bit words; here they are pointer-sized.
struct PQLink {
  MHANDLE hNext;
  MHANDLE hData;  // 0 in a slot when its level is empty
};

// The control record: this head, then the slots for priorities 0 to
// u2PriorityLevels (slot 0 is never used).
struct alignas(PQLink) PQControl {
  UINT2 u2ElementSize;
  UINT2 u2PriorityLevels;
};

PQLink* Slots(PQControl* control) { return reinterpret_cast<PQLink*>(control + 1); }

PQControl* LockControl(MHANDLE hQueue) {
  return static_cast<PQControl*>(mLockInternal(hQueue, 0, kPQueueModule, __LINE__));
}

void UnlockPQ(MHANDLE h) { mUnlockInternal(h, kPQueueModule, __LINE__); }

PQLink* LockNode(MHANDLE hNode) {
  return static_cast<PQLink*>(mLockInternal(hNode, 0, kPQueueModule, __LINE__));
}

// Copies the data block's record into ptData (when given).
void CopyRecord(MHANDLE hData, UINT2 size, void* ptData) {
  if (!ptData) return;
  const void* data = mLockInternal(hData, 0, kPQueueModule, __LINE__);
  if (!data) return;
  memcpy(ptData, data, size);
  mUnlockInternal(hData, kPQueueModule, __LINE__);
}

// A new data block holding a copy of the record; 0 without memory.
MHANDLE MakeDataBlock(UINT2 size, const void* ptData) {
  MHANDLE hData = mAlloc(0, size, MEM_MAY_FAIL);
  if (!hData) return nullptr;
  void* data = mLockInternal(hData, 0, kPQueueModule, __LINE__);
  if (!data) {
    mFreeInternal(hData, kPQueueModule, __LINE__);
    return nullptr;
  }
  memcpy(data, ptData, size);
  mUnlockInternal(hData, kPQueueModule, __LINE__);
  return hData;
}

// Hangs a new chain node holding hData behind the last node of the level (behind
// the slot when it has no node yet).
bool AppendNode(PQLink& slot, MHANDLE hData) {
  MHANDLE hNode = mAlloc(0, sizeof(PQLink), MEM_MAY_FAIL);
  if (!hNode) return false;
  PQLink* node = LockNode(hNode);
  if (!node) {
    mFreeInternal(hNode, kPQueueModule, __LINE__);
    return false;
  }
  node->hData = hData;
  UnlockPQ(hNode);
  if (!slot.hNext) {
    slot.hNext = hNode;
    return true;
  }
  MHANDLE hLast = slot.hNext;
  for (;;) {
    PQLink* last = LockNode(hLast);
    if (!last) break;
    if (!last->hNext) {
      last->hNext = hNode;
      UnlockPQ(hLast);
      return true;
    }
    MHANDLE hNext = last->hNext;
    UnlockPQ(hLast);
    hLast = hNext;
  }
  mFreeInternal(hNode, kPQueueModule, __LINE__);
  return false;
}

// Takes the oldest record of a non-empty level: every later record moves up one
// place along the chain and the last node, left without a record, is freed.
void RemoveOldest(PQLink& slot) {
  mFreeInternal(slot.hData, kPQueueModule, __LINE__);
  slot.hData = nullptr;
  PQLink* holder = &slot;  // the slot or node that takes the next record
  MHANDLE hHolder = nullptr;
  MHANDLE hNode = slot.hNext;
  while (hNode) {
    PQLink* node = LockNode(hNode);
    if (!node) break;
    holder->hData = node->hData;
    if (!node->hNext) {
      holder->hNext = nullptr;
      UnlockPQ(hNode);
      mFreeInternal(hNode, kPQueueModule, __LINE__);
      break;
    }
    if (hHolder) UnlockPQ(hHolder);
    hHolder = hNode;
    holder = node;
    hNode = node->hNext;
  }
  if (hHolder) UnlockPQ(hHolder);
}

// Reads (take) or peeks at the oldest record of one level; false when it is empty.
bool TakeFromLevel(PQControl* control, UINT2 priority, void* ptData, bool take) {
  PQLink& slot = Slots(control)[priority];
  if (!slot.hData) return false;
  CopyRecord(slot.hData, control->u2ElementSize, ptData);
  if (take) RemoveOldest(slot);
  return true;
}

// The common part of read and peek: priority 0 tries the levels from 1 upwards.
MBOOL ReadOrPeek(MHANDLE hQueue, UINT2 u2Priority, void* ptData, bool take) {
  if (!BCHECK(hQueue != nullptr, "hQueue", kPQueueModule)) return MFALSE;
  PQControl* pPQControl = LockControl(hQueue);
  if (!pPQControl) return MFALSE;
  bool found = false;
  if (BCHECK(u2Priority <= pPQControl->u2PriorityLevels,
             "u2Priority <= pPQControl->u2PriorityLevels", kPQueueModule)) {
    if (u2Priority != 0) {
      found = TakeFromLevel(pPQControl, u2Priority, ptData, take);
    } else {
      for (UINT2 level = 1; level <= pPQControl->u2PriorityLevels && !found; ++level)
        found = TakeFromLevel(pPQControl, level, ptData, take);
    }
  }
  UnlockPQ(hQueue);
  return found ? MTRUE : MFALSE;
}

}  // namespace

MHANDLE mPriorityQueueCreate(UINT2 u2PriorityLevels, UINT2 u2ElementSize) {
  bool ok = BCHECK(u2PriorityLevels != 0, "u2PriorityLevels != 0", kPQueueModule);
  ok = BCHECK(u2ElementSize != 0, "u2ElementSize != 0", kPQueueModule) && ok;
  if (!ok) return nullptr;
  size_t bytes = sizeof(PQControl) + sizeof(PQLink) * (static_cast<size_t>(u2PriorityLevels) + 1);
  MHANDLE hQueue = mAlloc(0, bytes, 0);
  if (!hQueue) return nullptr;
  PQControl* control = LockControl(hQueue);
  if (!control) {
    mFreeInternal(hQueue, kPQueueModule, __LINE__);
    return nullptr;
  }
  control->u2ElementSize = u2ElementSize;
  control->u2PriorityLevels = u2PriorityLevels;  // every slot zero-filled by mAlloc: empty
  UnlockPQ(hQueue);
  return hQueue;
}

MBOOL mPriorityQueueWrite(MHANDLE hQueue, UINT2 u2Priority, const void* ptData) {
  bool ok = BCHECK(hQueue != nullptr, "hQueue", kPQueueModule);
  ok = BCHECK(u2Priority != 0, "u2Priority != 0", kPQueueModule) && ok;
  if (!ok || !ptData) return MFALSE;
  PQControl* pPQControl = LockControl(hQueue);
  if (!pPQControl) return MFALSE;
  bool stored = false;
  if (BCHECK(u2Priority <= pPQControl->u2PriorityLevels,
             "u2Priority <= pPQControl->u2PriorityLevels", kPQueueModule)) {
    PQLink& slot = Slots(pPQControl)[u2Priority];
    MHANDLE hData = MakeDataBlock(pPQControl->u2ElementSize, ptData);
    if (hData && !slot.hData) {
      slot.hData = hData;
      stored = true;
    } else if (hData) {
      stored = AppendNode(slot, hData);
      if (!stored) mFreeInternal(hData, kPQueueModule, __LINE__);
    }
  }
  UnlockPQ(hQueue);
  return stored ? MTRUE : MFALSE;
}

MBOOL mPriorityQueuePeek(MHANDLE hQueue, UINT2 u2Priority, void* ptData) {
  return ReadOrPeek(hQueue, u2Priority, ptData, false);
}

MBOOL mPriorityQueueRead(MHANDLE hQueue, UINT2 u2Priority, void* ptData) {
  return ReadOrPeek(hQueue, u2Priority, ptData, true);
}
