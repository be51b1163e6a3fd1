// The layout engine's internal checks (see EngineAssert.h).
#include "graph/engine/EngineAssert.h"

#include <algorithm>
#include <cstring>

#include "interp/InternalCheck.h"

// Copies both labels into blank-padded fields of 8 and 6 characters, cutting longer text, and
// hands them to OUTASSERT with their lengths.
void mGraphAssert(const char* module, const char* location) {
  char name[9] = "        ";
  std::memcpy(name, module, std::min<size_t>(std::strlen(module), 8));
  char where[7] = "      ";
  std::memcpy(where, location, std::min<size_t>(std::strlen(location), 6));
  OUTASSERT(FSTRING{name, 8}, 8, FSTRING{where, 6}, 6);
}
