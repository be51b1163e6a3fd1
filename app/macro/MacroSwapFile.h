// The macro swap file: with SWAP on, the compiled stores of each macro file are
// written here after compilation and dropped from memory, and read back when a
// routine of that file is selected. A binary file of 256-byte records numbered 1
// to 5000; a block of n integers (little-endian) fills ceil(n / 64) records, a
// block of n characters ceil(n / 256). The file is a fresh temporary file with the
// prefix "qvx" ("~QVX8888.TMP" in the current folder when no temporary name can be
// had, and only when that name is not in use), deleted when the macro ends.
#pragma once
#include "qvxtypes.h"

constexpr INT4 kSwapRecordBytes = 256;
constexpr INT4 kSwapRecords = 5000;

// Opens the swap file; false after the error line "Cannot open swap (Scratch)
// file." and message 63.
bool MSWOPEN();
// Write or read a block starting at record, which is advanced past it. A start
// outside 1 to 5000 is an assertion; a failed transfer prints its error line and
// records message 63. false when nothing (more) was transferred.
bool MSWPUTI(const INT4* integers, INT4 n, INT4& record);
bool MSWGETI(INT4* integers, INT4 n, INT4& record);
bool MSWPUTC(const unsigned char* characters, INT4 n, INT4& record);
bool MSWGETC(unsigned char* characters, INT4 n, INT4& record);
// Closes the swap file with the status DELETE (nothing when none is open).
void mCloseSwapFile();
// 1 while a swap file is open; its path (empty when none).
bool mSwapFileOpen();
const char* mSwapFileName();
