// The cell buffer of an import's transfer state: the cells the data file library
// delivers for a preview, kept until the preview and the column builder take them.
// In memory each column is one block of 16-byte cells (texts as string-pool copies
// of at most 80 characters); on disk, when memory is refused or set aside by the
// setting, a temporary file of fixed-size records, column after column (88-byte
// records with texts of at most 79 characters, or 16-byte records that keep numbers
// only). Numbers and date/time values outside the open range -1.001E18 to 1.001E18
// are kept as missing in both modes.
#pragma once
#include "files/store/DataFileLibrary.h"

// Where the buffer asks the program and the platform: the "Allocation" setting of
// the section "Preview" of the initialisation file ("Disk" keeps the buffer on
// disk), the free memory, and a new file of a size made exclusively (0, else the
// run-time error that says why not: kBufferFileNotCreated, kBufferFileTooManyFiles,
// or kBufferFileDiskFull when the disk cannot hold it). The default has no
// initialisation file to read and answers "Memory", the setting's default; the others
// ask the system.
class TransferSettings {
 public:
  virtual ~TransferSettings() = default;
  virtual void allocation(char (&setting)[32]);
  virtual unsigned long long freeMemory();
  virtual INT4 createSizedFile(const char* name, unsigned long long bytes);
};
TransferSettings& mTransferSettings();
void mSetTransferSettings(TransferSettings* settings);  // nullptr restores the default

// What the buffer keeps beside the preview record's fields.
struct TransferBufferState {
  UINT4 rows = 0, columns = 0;
  UINT4 recordBytes = 0;    // disk mode: 88, or 16 when only numbers are kept
  MBOOL textsLost = MFALSE;  // texts became missing in 16-byte records
};
TransferBufferState& mTransferBufferState();
// Releases the buffer without a word: the state as the program starts.
void mResetTransferBuffer(TransferBufferState& state);

// The run-time errors of the buffer file (the codes of the run-time error texts).
constexpr INT4 kBufferFileTooManyFiles = 24;  // "Too many open files"
constexpr INT4 kBufferFileDiskFull = 25;      // "Out of disk space"
constexpr INT4 kBufferFileReadWrite = 26;     // "File I/O error"
constexpr INT4 kBufferFileNotCreated = 27;    // "Unable to create file"
constexpr INT4 kBufferFileNoTempName = 28;    // "Invalid TMP environment variable specified"

// Makes the buffer for rows by columns in the preview record: 1 on success, 0 when
// the user refused the slower conversion or no buffer could be made (the run-time
// error is then queued).
INT4 mAllocateCellBuffer(UINT4 rows, UINT4 columns);
// Stores or fetches one cell: 0 on success, else the run-time error number queued.
INT4 mPutBufferCell(const _DATATYPE& cell, UINT4 row, UINT4 column);
INT4 mGetBufferCell(_DATATYPE& cell, UINT4 row, UINT4 column);
// The import callback's store in preview mode: only numbers, texts and date/times,
// texts cut to 80 characters; always 1.
INT4 mPutPreviewCell(const _DATATYPE& cell, UINT4 row, UINT4 column);
// Releases the buffer; after numeric-only disk records lost texts, says so once.
// Always 1.
INT4 mFreeCellBuffer();
