// The common-controls library, loaded by name at start-up.
#pragma once
#include "qvxtypes.h"

// Loads "COMCTL32.DLL" by name, calls its "InitCommonControls" when present and
// unloads it; 1 when the function was called, else 0.
INT4 mInitCommonControls();
