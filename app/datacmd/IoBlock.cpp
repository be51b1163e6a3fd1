// The data-entry block of READ, SET and INSERT (see IoBlock.h).
#include "datacmd/IoBlock.h"

namespace {

// The block of the innermost IoBlockInUse alive; null outside one.
IOBLOCK* g_blockInUse = nullptr;

}  // namespace

IOBLOCK& mIoBlock() {
  static IOBLOCK spare;
  return g_blockInUse ? *g_blockInUse : spare;
}

IoBlockInUse::IoBlockInUse(IOBLOCK& block) : previous_(g_blockInUse) { g_blockInUse = &block; }

IoBlockInUse::~IoBlockInUse() { g_blockInUse = previous_; }
