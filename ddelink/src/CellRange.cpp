// The cell range a client names in the item of a poke: row form R1C1:R5C2, each
// part optional.
#include <cstring>

#include "LinkManager.h"

namespace qvxlink {

namespace {

constexpr size_t kMaxDigits = 511;

// After the letter (which must be next), reads its run of digits into value: no
// letter leaves value as it is, a letter without digits gives 0. False when the run
// is longer than 511 digits or its number does not fit in 32 bits.
bool ReadPart(const char*& p, char letter, INT4& value) {
  if (*p != letter) return true;
  ++p;
  size_t digits = 0;
  long long number = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (++digits > kMaxDigits) return false;
    number = number * 10 + (*p - '0');
    if (number > 0x7FFFFFFF) return false;
  }
  value = static_cast<INT4>(number);
  return true;
}

}  // namespace

INT4 mParseCellRange(char* item, INT4 (&first)[2], INT4 (&last)[2]) {
  first[0] = first[1] = last[0] = last[1] = 1;
  if (!item) return 0;
  mStringToUpper(item);
  const char* p = item;
  while (*p && mIsSpace(static_cast<unsigned char>(*p))) ++p;
  if (!ReadPart(p, 'R', first[0]) || !ReadPart(p, 'C', first[1])) return 0;
  if (*p == ':') ++p;
  if (!ReadPart(p, 'R', last[0]) || !ReadPart(p, 'C', last[1])) return 0;
  return 1;
}

}  // namespace qvxlink
