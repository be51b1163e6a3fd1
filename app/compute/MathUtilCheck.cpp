// Reports of the numeric kernels (see MathUtilCheck.h).
#include "compute/MathUtilCheck.h"

#include "compute/ErrorRecorder.h"
#include "interp/InternalCheck.h"

void MathUtilInternalError(const char* location) {
  char module[] = "MATHUTIL";
  char where[7] = "      ";
  // Copying stops at the terminating zero, so a shorter location keeps its trailing blanks and a
  // longer one is cut to six characters.
  for (int i = 0; i < 6 && location[i] != '\0'; ++i) where[i] = location[i];
  OUTASSERT(FSTRING{module, 8}, 8, FSTRING{where, 6}, 6);
}

void MathUtilNoConvergence() { REPERR(24, 4); }
