// Bit fields inside a 32-bit word, and membership in a short list of numbers.
#define QVX_MODULE "Set"
#include "baseint.h"

namespace {

constexpr const char* kModule = "Set";

// The low n bits set, n taken modulo 32 as the machine's shift does: counts of 0
// and 32 give an empty mask.
UINT4 LowMask(INT4 count) {
  return (UINT4{1} << (static_cast<UINT4>(count) & 31u)) - 1u;
}

}  // namespace

UINT4 mGetBits(UINT4 word, INT4 highestBit, INT4 count) {
  UINT4 shift = static_cast<UINT4>(highestBit + 1 - count) & 31u;
  return (word >> shift) & LowMask(count);
}

UINT4 mSetBits(UINT4* pWord, INT4 lowestBit, INT4 count, UINT4 value) {
  UINT4 mask = LowMask(count);
  UINT4 shift = static_cast<UINT4>(lowestBit) & 31u;
  UINT4 placed = (value & mask) << shift;
  if (pWord) *pWord = (*pWord & ~(mask << shift)) | placed;
  return placed;
}

MBOOL mInSetOfIntegers(INT2 i2Item, const INT2* pi2ItemList) {
  // The number 0 ends the list, so it is never found in it.
  bool listGiven = BCHECK(pi2ItemList != nullptr, "pi2ItemList", kModule);
  BCHECK(i2Item != 0, "i2Item != 0", kModule);
  if (!listGiven) return MFALSE;
  for (const INT2* entry = pi2ItemList; *entry != 0; ++entry)
    if (*entry == i2Item) return MTRUE;
  return MFALSE;
}
