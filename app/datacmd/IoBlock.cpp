// The data-entry block of READ, SET and INSERT (see IoBlock.h).
#include "datacmd/IoBlock.h"

namespace {
IOBLOCK g_ioBlock;
}  // namespace

IOBLOCK& mIoBlock() { return g_ioBlock; }
