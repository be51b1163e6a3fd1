// The utility routines' internal check (see UtilityCheck.h).
#include "compute/UtilityCheck.h"

#include "interp/InternalCheck.h"

void UtilityInternalError(const char* location) {
  char module[] = "UTILITY ";
  char where[7] = "      ";
  for (int i = 0; i < 6 && location[i] != '\0'; ++i) where[i] = location[i];
  OUTASSERT(FSTRING{module, 8}, 8, FSTRING{where, 6}, 6);
}
