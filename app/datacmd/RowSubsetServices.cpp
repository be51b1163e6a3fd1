// The current row subset (see RowSubsetServices.h).
#include "datacmd/RowSubsetServices.h"

namespace {
int g_resets = 0;
}  // namespace

void mResetRowSubsetState() { ++g_resets; }
int mRowSubsetResetCount() { return g_resets; }
