// The macro language's work-area blocks (see MacroBlockTable.h).
#include "compute/MacroBlockTable.h"

MacroBlockTable& mMacroBlockTable() {
  static MacroBlockTable blocks;
  return blocks;
}
