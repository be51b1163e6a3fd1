// The Session text in a stream of a project file: written whole (plain, or through
// the base library's block compression) and read back before what the window holds.
#pragma once
#include <objidl.h>

#include "qvxtypes.h"

// Writes the whole text: the level, then N (text length + 1), the text with its
// terminator, L (lines), L flag bytes and L font ids; with a level other than 0 the
// part after the level is compressed at that level and written as its size M and
// the M bytes (the plain form with level 0 when compression fails). Result the
// status of the last write (negative on failure), or 1 when the work blocks cannot
// be had.
INT4 TerWriteTextToStream(IStream* stream, INT4 level);
// Reads such a text and inserts it at the start, then makes the caret line the
// prompt line. 0 on success; a failing read's status; 1 when the data is short,
// damaged or cannot be expanded (nothing is inserted then).
INT4 TerReadTextFromStream(IStream* stream);
