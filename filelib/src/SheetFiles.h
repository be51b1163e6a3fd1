// What the Lotus 1-2-3 and Quattro Pro worksheets share: the format test and the start
// of a read by the version a file's first record tells, and the writer: a BOF record
// with the version word, a RANGE record filled in at the end, one record per written
// cell and the EOF record; at most 256 columns and 8192 rows, with one message per
// limit.
#pragma once
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "FileLibrary.h"
#include "RecordStream.h"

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

// The RANGE record's type, and the end of a sheet's records (EOF).
inline constexpr uint16_t kRangeRecord = 0x0006;
inline constexpr uint16_t kEofRecord = 0x0001;

// A sheet whose cells come before any RANGE record: its extent is taken from the cells
// themselves, from the record just read to the EOF record (or the file's end, for a
// reader that reads past it), and sent as the dimensions
// cell, so that its cells are read rather than lost; the stream then goes on after the
// record just read. placed(type, body, cell) decodes a record's cell as the reader
// places it (DT_MISSING for none); it sees the records in order, from the one just read.
template <class Placed>
INT2 SendExtentOfCells(RecordStream& in, Placed placed, bool toEof, EFCELLPROC cellProc, MCALLERWORD user) {
  const long long start = in.Tell() - 4 - static_cast<long long>(in.length());
  if (!in.Seek(start)) return EFERR_READ_WRITE;
  UINT4 firstRow = 0xFFFF, firstCol = 0xFFFF, rows = 0, cols = 0;
  while (in.Next() == RecordStream::kRecord && !(toEof && in.type() == kEofRecord)) {
    _DATATYPE cell;
    memset(&cell, 0, sizeof cell);
    if (placed(in.type(), in.view(), cell) != EFERR_NONE) continue;  // reported when it is read
    if (cell.u4Type == DT_MISSING || cell.u4Type == DT_DIMENSIONS) continue;
    firstRow = std::min(firstRow, cell.u4Row);
    firstCol = std::min(firstCol, cell.u4Col);
    rows = std::max(rows, cell.u4Row + 1);
    cols = std::max(cols, cell.u4Col + 1);
  }
  if (!in.Seek(start) || in.Next() != RecordStream::kRecord) return EFERR_READ_WRITE;
  _DATATYPE cell;
  memset(&cell, 0, sizeof cell);
  cell.u4Type = DT_DIMENSIONS;
  cell.u4Row = rows;
  cell.u4Col = cols;
  cell.u4Value = rows ? (firstCol & 0xFFFF) << 16 | (firstRow & 0xFFFF) : 0;
  return cellProc(&cell, user) == 0 ? EFERR_OUT_OF_MEMORY : EFERR_NONE;
}

INT2 WriteSheet(const char* fileName, EFSUPPLYPROC supply, MCALLERWORD user, const SheetFormat& format);

}  // namespace qvxfile
