// Inside the worksheet folder only: what the entry points of CurrentWorksheet*.cpp
// share.
#pragma once
#include "qvxtypes.h"

class Worksheet;

namespace wsentry {

// The current worksheet; without one, the check "mGetCurrentWorksheet() != 0" of
// module "WSEntry" is reported at the caller's line and the result is null.
Worksheet* Current(UINT4 line);

}  // namespace wsentry
