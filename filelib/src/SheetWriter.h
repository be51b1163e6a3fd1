// The writer shared by the Lotus 1-2-3 and Quattro Pro worksheets: a BOF record with
// the version word, a RANGE record filled in at the end, one record per written cell
// and the EOF record; at most 256 columns and 8192 rows, with one message per limit.
#pragma once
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

INT2 WriteSheet(const char* fileName, EFSUPPLYPROC supply, MCALLERWORD user, const SheetFormat& format);

}  // namespace qvxfile
