// The common-controls library, loaded by name at start-up.
#pragma once
#include "qvxtypes.h"

// Loads "COMCTL32.DLL" by name, keeps it loaded and calls its "InitCommonControls"
// when present; 1 when the function was called, else 0.
INT4 mInitCommonControls();
// A function of "COMCTL32.DLL" found by name; nullptr when the library or the
// function is missing. The library stays loaded.
void* mFindCommonControlsFunction(const char* name);
