// What the interpreter's command cycle asks of the workbook around each command.
#pragma once
#include "qvxtypes.h"

// Clears the workbook's per-command mark (a worksheet was added or removed since the
// last command started).
void mWorkBookClearCommandMark();

// After every dispatched command: when a worksheet was made current only for the
// running command, the previous worksheet becomes current again; a switch made
// while the yield loop ran is completed. Result 1.
MBOOL mWorkBookEndCommand();

// Before every command but END: a current worksheet must exist (assertion
// "mGetCurrentWorksheet() != 0").
void mWorksheetCommandBegins();
