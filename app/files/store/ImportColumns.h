// Worksheet columns from the cells of an import's data pass: each file column is
// named from the names row, created on its first data cell with that cell's type,
// and filled with the converted values, the open options' missing-value
// conversions applied and the gaps the library leaves (missing cells are not sent)
// filled with missing values; after the pass, blank rows go, the columns are cut to
// the requested rows and their lengths and date/time formats are settled.
//
// Column names are at most 31 characters, without leading or trailing blanks, not
// beginning with "*", without "#", apostrophes or characters that are not printable;
// a column without a name has 31 blanks as its name text.
#pragma once
#include <string>

#include "filelib/include/qvxfile.h"

// Stores one cell of the data pass: 1 to go on, 0 to stop (a column that could not
// be made or widened).
INT4 mStoreImportedCell(const _DATATYPE& cell);
// The open options' "Convert Missing" settings applied to the cell, in place, for a
// column of the entry's type.
void mApplyMissingConversions(const COLUMNINFO& entry, _DATATYPE& cell);
// The text a names-row cell gives as a column name (at most 31 characters).
std::string mCellToNameText(const _DATATYPE& cell);
// The name rules applied to the text, which is then made unique; a text left empty
// becomes the unnamed text of 31 blanks. The text holds at least 32 bytes.
void mCleanColumnName(char* text);
// Appends "_" and a suffix of one or two characters until the name is not in use.
void mMakeNameUnique(char* text);
// 1 when the name would clash: during a preview that has not been sized, with a
// name of the transfer's name table; otherwise with a variable of the worksheet.
INT4 mIsNameInUse(const char* name);
// The preview's checks of a name the user types: the text loses its leading and
// trailing blanks and is cut to 31 characters; a leading "*" or a "#", apostrophe or
// character that is not printable is refused with a warning box. 1 when valid.
INT4 mValidateNameCharacters(char* text);
// A name typed for the column of the index: refused, with a warning box, when it is
// not valid, when another column of the file has it, or for a merge when a variable
// of the worksheet has it (clash is then that column's, constant's or matrix's
// number, else 0); an accepted name replaces the column's name in its entry and in
// the transfer's name table. 1 when accepted; a refused name leaves the entry as it
// was.
INT4 mValidatePreviewName(UINT4 index, char* text, INT4& clash);
// The numbered variant: the blank-padded name of length characters gets the first
// number from start on with which it fits in longest characters and is not in use;
// unchanged when a number alone is longer. length is set to the result's length.
void mMakeUniqueTextName(char* name, INT4& length, INT4 start, INT4 longest);
// After the data pass: blank rows, the number of data rows, lengths, formats and
// missing counts. 1, or 0 when a column could not be resized.
INT4 mFinishImport();
