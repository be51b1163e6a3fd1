// Which worksheet receives a design that a create-design dialog stores.
#pragma once
#include "qvxbase.h"

// 1 when a stored design needs a new worksheet: unless the current worksheet is
// still as new (nothing in it yet) and the only one open.
MBOOL mDesignNeedsNewWorksheet();
