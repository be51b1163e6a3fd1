// Inserting, deleting and moving variables of the current worksheet.
//
// These renumber variables: every variable after the place of change takes a new
// number. They move the variable objects between the worksheet's numbered entries
// and never touch the values, which stay with the objects (in the work area or in
// their own stores), nor the names and formats. Every entry that receives or loses
// a variable is recorded as changed (mVarChanged), which reaches the worksheet's
// change flags, the data editor and the Info window.
//
// kind is 2 (stored constants, numbers 1 to 1000), 3 (columns, 1 to 1000) or 4
// (matrices, 1 to 100). Out-of-range arguments show the base library's assertion
// box and change nothing (result 0 where the entry has a result).
#pragma once
#include "qvxtypes.h"

// The highest number whose variable is in use (a name, a description, a
// non-default format or data), searching down from the highest number in the
// kind's range; 0 when none is.
INT4 mGetLastVarInUse(INT4 kind);

// Renumbers the variables from start to the last number in use by count: a positive
// count moves them up, opening a gap of count empty entries at start (each moved
// variable keeps its format once at the next refresh); a negative count moves them
// down, closing the |count| entries before start, whose variables are destroyed.
// Result 1.
MBOOL mShiftVariables(INT4 kind, INT4 start, INT4 count);
// Opens a gap of count empty entries after number `after`.
MBOOL mInsertVariables(INT4 kind, INT4 after, INT4 count);
// 1 when the last number in use plus count stays within the kind's number limit.
MBOOL mCanInsertVariables(INT4 kind, INT4 count);
// Destroys the variables first to last and closes the gap.
void mRemoveVariables(INT4 kind, INT4 first, INT4 last);
// Closes the gaps at the n listed numbers (ascending), whose entries the caller has
// emptied. Result 1.
MBOOL mDeleteVariables(INT4 kind, INT4 n, const INT4* ids);
// Moves the n listed variables (ascending numbers) so that they stand together, in
// their order, before the variable that now has number target (the last number in
// use plus 1 moves them to the end). Result 1; 0 when memory is short, and nothing
// changed. Another kind does nothing (result 1).
MBOOL mMoveVariables(INT4 kind, INT4 n, const INT4* ids, INT4 target);
// Destroys the variable and empties its entry.
void mFDeleteVariable(const INT4& kind, const INT4& number);
