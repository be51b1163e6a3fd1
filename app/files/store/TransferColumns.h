// The column entries of the transfer state: one 130-byte COLUMNINFO per column of
// the file being imported or of the worksheet being written, in one block of the
// base library that the preview record points to and the data file library steps
// through.
#pragma once
#include "files/store/DataFileLibrary.h"

// 1 and the entry's address when the index is below the column count, else 0. It is
// also the column-information function handed to EFileConvertTo.
INT4 mEFileGetColumnInfo(UINT4 index, COLUMNINFO** entry);
// Makes the entries of count columns (any earlier ones are let go); 1 on success,
// else 0 with the out-of-memory run-time error queued.
INT4 mAllocateColumnEntries(UINT4 count);
// Sets the entry back, keeping its declared length: the label "C%d" and the number
// of its worksheet column (the merge offset plus the index plus 1), the type, and
// the name when one is given (at most 31 characters).
void mResetColumnEntry(UINT4 index, UINT4 type, const char* name);
// Lets the entries go.
void mFreeColumnEntries();
