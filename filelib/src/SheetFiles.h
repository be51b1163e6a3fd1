// What the Lotus 1-2-3 and Quattro Pro worksheets share: the format test and the start
// of a read by the version a file's first record tells, and the writer: a BOF record
// with the version word, a RANGE record filled in at the end, one record per written
// cell and the EOF record; at most 256 columns and 8192 rows, with one message per
// limit.
#pragma once
#include <cstdio>
#include <string>

#include "FileLibrary.h"

namespace qvxfile {

struct SheetFormat {
  unsigned version;            // the BOF record's word
  const char* columnMessage;   // "...%d..." with the number of columns
  const char* rowMessage;      // "...%d..." with the number of rows
  bool rangeFromOrigin;        // the RANGE starts at A1 (else at the first cell written)
  // Appends the cell's record; false for a cell that is not written.
  bool (*cellRecord)(const _DATATYPE& cell, std::string& out);
};

// The cell header of both formats: format byte, column and row (16-bit each).
void CellHeader(std::string& out, unsigned type, unsigned length, unsigned format, const _DATATYPE& cell);

// The version code a file's start tells (0: none); reads from the file's start.
using SheetVersionProc = int (*)(FILE* file);
// Reads the records of a file of a known version from its start.
using SheetRecordsProc = INT2 (*)(FILE* file, int version, EFCELLPROC cellProc, MCALLERWORD user);

// 1 when the file's start tells a version, else 0.
INT4 HasSheetVersion(const char* fileName, SheetVersionProc version);
// Code 1 without a callback (the assertion module names the reader), 3 when the file
// cannot be opened, 7 when it tells no version, else the records' code.
INT2 ReadSheetFile(const char* fileName, EFCELLPROC cellProc, MCALLERWORD user, const char* module,
                   SheetVersionProc version, SheetRecordsProc records);

INT2 WriteSheet(const char* fileName, EFSUPPLYPROC supply, MCALLERWORD user, const SheetFormat& format);

}  // namespace qvxfile
