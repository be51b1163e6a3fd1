// Helpers shared by the column storage sources (not for other callers).
#pragma once
#include "qvxtypes.h"

namespace columnstorage {

// The plain entries that change storage run only while the work area holds the
// current worksheet's values: asserts "mCIsTempCurrentWorksheet( ) == MFALSE &&
// mInYieldLoop() == MFALSE" (module, line of the caller) and gives 0 otherwise.
bool WorkAreaInForce(const char* module, UINT4 line);

// Records the change of a variable (VARCHG).
void RecordChange(INT4 kind, INT4 number);

// Words per row of a column with that text width (0: numeric).
inline INT4 WordsPerRow(INT4 textWidth) { return textWidth > 0 ? (textWidth - 1) / 8 + 1 : 1; }

}  // namespace columnstorage
