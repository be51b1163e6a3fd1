// The data-entry block of READ, SET and INSERT (see IoBlock.h).
#include "datacmd/IoBlock.h"

namespace {

IOBLOCK g_spareBlock;
IOBLOCK* g_blockInUse = nullptr;

}  // namespace

IOBLOCK& mIoBlock() { return g_blockInUse ? *g_blockInUse : g_spareBlock; }

IoBlockInUse::IoBlockInUse(IOBLOCK& block) : previous_(g_blockInUse) { g_blockInUse = &block; }

IoBlockInUse::~IoBlockInUse() { g_blockInUse = previous_; }
