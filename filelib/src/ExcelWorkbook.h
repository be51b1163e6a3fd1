// Excel files inside the library: the BIFF version of a plain worksheet file or of
// the workbook stream of a compound file, the copy of that stream into a plain file,
// and the messages of the compound-file steps.
#pragma once
#include <windows.h>

#include <cstdio>

#include "FileLibrary.h"

namespace qvxfile {

// BIFF version codes.
inline constexpr UINT4 kNoBiff = 0;
inline constexpr UINT4 kBiff2 = 1;
inline constexpr UINT4 kBiff3 = 2;
inline constexpr UINT4 kBiff4 = 3;
inline constexpr UINT4 kBiff5 = 4;
inline constexpr UINT4 kBiff8 = 5;

// The step of a compound-file access that failed, for its message.
enum StorageContext {
  kStorageDetermine,
  kStorageOpen,
  kStorageEnumerate,
  kStorageNextItem,
  kStorageOpenStream,
  kStorageReadStream,
  kStorageSeekStream,
};

// The text of a storage status ("Undefined/unrecognized error." for one not listed).
const char* StorageErrorText(HRESULT code);
// Shows "<step>  <status text>" under the library's caption.
void StorageMessage(HRESULT code, StorageContext context);

// The version (BIFF2 to BIFF4, else kNoBiff) of a plain file whose first record is a
// worksheet's BOF; reads from the stream's start.
UINT4 PlainVersion(FILE* stream);
// True, and the version, for a compound file whose workbook stream holds a BOF that
// tells one.
bool CompoundVersion(const char* fileName, UINT4& version);
// Copies the first workbook stream of the compound file into copy, which it closes.
// EFERR_NONE, or (after a message where one is due) EFERR_INVALID_RECORD when the
// file's storage or stream cannot be read (a damaged file) and EFERR_READ_WRITE
// when the copy cannot be written.
INT2 ExtractWorkbook(const char* fileName, FILE* copy);

// Reads the BIFF records of the stream (from where it stands) of the given version
// and hands their cells to the callback: ReadExcelWks once it has the stream.
INT2 ReadExcelRecords(FILE* stream, UINT4 version, void* dateObject, EFDATESETFORMAT isDateFormat,
                      EFCELLPROC cellProc, MCALLERWORD user);

}  // namespace qvxfile
