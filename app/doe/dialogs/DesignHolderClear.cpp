// Clearing a worksheet's design holder (see DesignHolderClear.h).
#include "doe/dialogs/DesignHolderClear.h"

#include "worksheet/DOEHolder.h"

void mDOEHolderClear(DOEHolder& holder) { mDOEHolderFree(&holder); }
