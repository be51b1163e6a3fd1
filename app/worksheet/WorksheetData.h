// The current worksheet's values and the shared work area.
//
// The columns and matrices of the current worksheet are to keep their values in
// the shared work area, loaded when the worksheet becomes current and written back
// into their own stores when it stops being current. The work area is not built
// yet: until it is, every value always lives in its variable's own store, and the
// load, write-back and synchronisation of Worksheet (declared in Worksheet.h) have
// nothing to move; they keep only their bookkeeping.
#pragma once
#include "worksheet/Worksheet.h"
