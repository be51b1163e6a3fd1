// The macro language's work-area blocks (see MacroBlockTable.h).
#include "compute/MacroBlockTable.h"

namespace {

MacroBlockTable g_blocks;

}  // namespace

MacroBlockTable& mMacroBlockTable() { return g_blocks; }
