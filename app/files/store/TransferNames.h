// The two name tables of the transfer state: the upper-cased column names of the
// transfer and the upper-cased labels ("C7") of the file's columns, each with the
// index of the column entry that holds it. The preview and the column builder look
// names up here so that two columns of one file never share a name.
#pragma once
#include "qvxtypes.h"

// Enters the name (compared upper-cased) for the column index, making the table on
// first need; 1, or 0 with the out-of-memory run-time error queued when the table
// cannot be made or extended.
INT4 mEnterTransferName(const char* name, UINT4 index);
INT4 mEnterTransferLabel(const char* label, UINT4 index);
// 1 and the column index of the entry holding the name (upper-cased), else 0.
INT4 mFindTransferName(const char* name, UINT4* index);
INT4 mFindTransferLabel(const char* label, UINT4* index);
// Removes the name from the name table (a column renamed in the preview).
void mRemoveTransferName(const char* name);
// Removes the label from the label table (a column text edited in the preview).
void mRemoveTransferLabel(const char* label);
// Deletes both tables when they exist.
void mDeleteNameTables();

// Releases the whole transfer state: the cell buffer (with its note when texts were
// lost), the column entries and the name tables. Always 1.
INT4 mFreeTransferState();
