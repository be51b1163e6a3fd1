// The emergency reserve and the base library's out-of-memory handler of the
// program's thread (see MemoryReserve.h).
#include "shell/MemoryReserve.h"

#include <array>
#include <cstdio>

#include "qvxbase.h"
#include "shell/ProgramPrompts.h"
#include "shell/ShellFrame.h"

namespace {

constexpr size_t kReserveBlockBytes = 16000;
std::array<MHANDLE, 5> g_reserve{};

// The base library asks once per failed allocation (code 1) and, when the user
// cancelled or the retried allocation failed again, gives its last notice (code 2).
INT4 AllocatorShortage(INT4 code, UINT4 /*category*/, size_t size) {
  if (code == OOM_FREE_MEMORY) return mOutOfMemoryHandler(size);
  mMemAllocErrorHandler();
  return 0;
}

}  // namespace

void mEndProgram(INT4 code) { mProgramPrompts().endProgram(code); }

void mReserveEmergencyMemory() {
  for (MHANDLE& block : g_reserve)
    if (!block) block = mAlloc(0, kReserveBlockBytes, MEM_MAY_FAIL);
  mMemInit(&AllocatorShortage);
}

void mReleaseEmergencyMemory() {
  for (MHANDLE& block : g_reserve) {
    if (block) mFree(block);
    block = nullptr;
  }
  mMemClose();
}

INT4 mEmergencyBlocksHeld() {
  INT4 held = 0;
  for (MHANDLE block : g_reserve) held += block ? 1 : 0;
  return held;
}

INT4 mOutOfMemoryHandler(size_t size) {
  for (MHANDLE& block : g_reserve) {
    if (block) {
      mFree(block);
      block = nullptr;
      break;
    }
  }
  char text[300];
  snprintf(text, sizeof text, "%s%s%lu bytes.%s%s", "Insufficient memory to complete operation.", " Need to allocate ",
           static_cast<unsigned long>(size), " Close other applications and select Retry.",
           " Cancel will exit Quorvex.");
  return mMessageBox(text, kProductName, MB_RETRYCANCEL) == IDRETRY ? 1 : 0;
}
