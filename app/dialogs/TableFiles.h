// The temporary files that keep a graph dialog's attribute tables between openings in
// one program run: one file per dialog id, named by the system's temporary-file naming
// with the prefix "qvx" and a number kept in the number table.
#pragma once
#include <string>
#include <vector>

#include "dialogs/ClgRecord.h"
#include "qvxtypes.h"

inline constexpr INT4 kClgMaxDialogs = 400;

// The number of each dialog id's file (0: none); empty until the first file.
struct ClgTableFiles {
  std::vector<UINT2> numbers;
};
ClgTableFiles& mClgTableFiles();

// The file name of a number (0 asks the system for a new number, which is then
// returned in number); empty when the system gives no name.
std::string mClgTableFileName(UINT2& number);
// Writes the book's image into the dialog's file, or deletes the file when the book
// has no tables.
void mClgStoreDialogTables(INT4 dialogId);
// Rebuilds the book from the dialog's file, if it has one; a file that cannot be read
// or holds a damaged image leaves the dialog's default tables.
void mClgLoadDialogTables(INT4 dialogId, const clg::RecordView& record);
