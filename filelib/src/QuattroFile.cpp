// Quattro Pro worksheets: the format test, the reader of DOS (WQ1) files and of
// Windows notebooks (WB1, their pages side by side), and the writer of WQ1 files.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "FileBytes.h"
#include "FileLibrary.h"
#include "RecordStream.h"
#include "SheetFiles.h"

namespace {

using qvxfile::ByteView;
using qvxfile::RecordStream;

// FileVersion gives one of these codes, and ReadSheetFile hands it on to ReadRecords. Neither may
// be 0, which stands for no version.
constexpr int kDos = 1, kWindows = 2;

// Takes the first record's type (two zero bytes) and its version word at bytes 4 and 5, low byte
// first: 0x20 0x51 gives 0x5120, so kDos. A file shorter than six bytes gives 0.
int FileVersion(FILE* file) {
  unsigned char head[6];
  if (fread(head, 1, 6, file) != 6 || ferror(file) || head[0] != 0 || head[1] != 0) return 0;
  const uint16_t word = static_cast<uint16_t>(head[4] | head[5] << 8);
  return word == 0x5120 ? kDos : word == 0x1001 ? kWindows : 0;
}

// A WQ1 format byte of a date or a time: class 5 codes 1 to 9, or class 7 codes 2, 3,
// 4 and 7 to 12.
bool IsDateFormat(uint8_t format) {
  // The top bit is masked off. 0x79 splits into kind 7 and code 9, a date; 0x7B gives code 11, a
  // time.
  const int kind = (format >> 4) & 7, code = format & 0x0F;
  if (kind == 5) return code >= 1 && code <= 9;
  return kind == 7 && ((code >= 2 && code <= 4) || (code >= 7 && code <= 12));
}

// An error or not-available value: an infinity, a not-a-number, or a magnitude of
// 2^1010 and more.
bool IsSpecial(const unsigned char* bytes) {
  // Byte 7 holds the sign and the upper seven exponent bits, byte 6 the lower four in its high
  // half. The smallest match has the exponent 0x7F1, which is 2033 - 1023 = 1010.
  return (bytes[7] == 0x7F || bytes[7] == 0xFF) && (bytes[6] & 0xF0) != 0;
}

// Placed advances this state record by record, so records must pass through it in file order.
struct Pages {
  UINT4 offset = 0, widest = 0;  // column offset; the largest column of the current page
};

// Decodes one record into a cell that the caller has zeroed. A record without a cell, or with a
// special value, leaves the type at DT_MISSING, which the callers skip.
INT2 Record(int version, uint16_t type, ByteView body, _DATATYPE& cell) {
  if (type == 0x0006) {
    cell.u4Type = DT_DIMENSIONS;
    if (version == kDos) {
      // The declarators are evaluated from left to right, so their order must stay that of the
      // fields in the record.
      const uint16_t firstCol = body.U16(), firstRow = body.U16(), lastCol = body.U16(), lastRow = body.U16();
      cell.u4Row = lastRow + 1u;
      cell.u4Col = lastCol + 1u;
      cell.u4Value = static_cast<UINT4>(firstCol) << 16 | firstRow;
    } else {
      const uint16_t first = body.U16(), firstRow = body.U16();
      const uint8_t lastCol = body.U8(), lastPage = body.U8();
      const uint16_t lastRow = body.U16();
      cell.u4Row = lastRow + 1u;
      // The pages count side by side: a last column of 3 and a last page of 1 give 4 * 2 = 8
      // columns.
      cell.u4Col = (lastCol + 1u) * (lastPage + 1u);
      cell.u4Value = static_cast<UINT4>(first) << 16 | firstRow;
    }
    return body.ok() ? EFERR_NONE : EFERR_INVALID_RECORD;
  }
  if (type != 0x000D && type != 0x000E && type != 0x000F && type != 0x0010 && type != 0x0033) return EFERR_NONE;
  uint8_t format = 0;
  if (version == kDos) {
    format = body.U8();
    cell.u4Col = body.U8();
    body.Skip(1);
    // The cast keeps rows above 32767 positive: the word 0x8000 becomes row 32768, not a negative
    // number widened to 32 bits.
    cell.u4Row = static_cast<uint16_t>(body.I16());
  } else {
    cell.u4Col = body.U8();
    body.Skip(1);
    cell.u4Row = static_cast<uint16_t>(body.I16());
    body.Skip(2);
  }
  // Windows cells keep format 0, so their numbers come out as DT_REAL.
  const bool date = version == kDos && IsDateFormat(format);
  if (type == 0x000D) {
    cell.dValue = body.I16();
    cell.u4Type = date ? DT_DATETIME : DT_REAL;
  } else if (type == 0x000E || type == 0x0010) {
    const unsigned char* value = body.Take(8);
    // A special value is no error: the record stays valid and no cell is sent for it.
    if (value && !IsSpecial(value)) {
      memcpy(&cell.dValue, value, 8);
      cell.u4Type = date ? DT_DATETIME : DT_REAL;
    }
  } else {
    body.Skip(1);  // the alignment prefix
    size_t length = body.remaining();
    const unsigned char* text = nullptr;
    if (version == kDos) {
      length = std::min<size_t>(body.U8(), body.remaining());
      text = body.Take(length);
    } else {
      text = body.Take(length);  // up to the zero byte, which SetCellText finds
    }
    // An empty label still becomes a DT_STRING cell, whatever pointer Take gives for zero bytes.
    if (text || length == 0) {
      cell.u4Type = DT_STRING;
      qvxfile::SetCellText(cell, text ? text : reinterpret_cast<const unsigned char*>(""), length);
    }
  }
  return body.ok() ? EFERR_NONE : EFERR_INVALID_RECORD;
}

// A record's cell placed on its page: the pages of a Windows file side by side.
INT2 Placed(int version, uint16_t type, ByteView body, Pages& pages, _DATATYPE& cell) {
  const INT2 code = Record(version, type, body, cell);
  if (code != EFERR_NONE) return code;
  // With the widest column 4 on the first page, the next page starts at column 5. A page without
  // cells still takes up one column.
  if (version == kWindows && type == 0x00CB) {
    pages.offset += pages.widest + 1;
    pages.widest = 0;
  }
  if (cell.u4Type == DT_MISSING || cell.u4Type == DT_DIMENSIONS) return EFERR_NONE;
  // Taken before the offset is added, because widest counts within the page; the other order would
  // add earlier pages twice.
  pages.widest = std::max(pages.widest, cell.u4Col);
  cell.u4Col += pages.offset;
  return EFERR_NONE;
}

// Sends one dimensions cell ahead of the first data cell, from the RANGE record or else from a
// scan of the cells. Type 0x0001 does not stop the loop, which runs to the end of the file.
INT2 ReadRecords(FILE* file, int version, EFCELLPROC cellProc, MCALLERWORD user) {
  RecordStream in(file);
  in.Next();  // the BOF
  Pages pages;
  bool sized = false;
  for (;;) {
    const RecordStream::Result r = in.Next();
    if (r == RecordStream::kEnd) return EFERR_NONE;
    if (r == RecordStream::kError) return EFERR_READ_WRITE;
    if (r == RecordStream::kTruncated) return EFERR_INVALID_RECORD;
    _DATATYPE cell;
    memset(&cell, 0, sizeof cell);
    // The extent scan decodes this record again, so it starts from the state before it.
    const Pages before = pages;
    const INT2 code = Placed(version, in.type(), in.view(), pages, cell);
    if (code != EFERR_NONE) return code;
    if (cell.u4Type == DT_MISSING) continue;
    if (cell.u4Type == DT_DIMENSIONS) {
      if (sized) continue;  // the extent was sent already
      sized = true;
    } else if (!sized) {
      sized = true;
      // A separate copy, so that the page offsets the scan runs through do not shift the cells
      // read afterwards.
      Pages scan = before;
      const auto placed = [version, &scan](uint16_t type, ByteView body, _DATATYPE& c) {
        return Placed(version, type, body, scan, c);
      };
      const INT2 sent = qvxfile::SendExtentOfCells(in, placed, false, cellProc, user);
      if (sent != EFERR_NONE) return sent;
    }
    // After a scan the stream stands behind this record again, so the cell decoded above is sent
    // here and reading goes on with the next.
    if (cellProc(&cell, user) == 0) return EFERR_OUT_OF_MEMORY;
  }
}

bool QuattroCell(const _DATATYPE& cell, std::string& out) {
  switch (cell.u4Type) {
    case DT_REAL:
      // Whole numbers from -32767 to 32767 take the short record; 3.5, 40000 and -32768 go out as
      // doubles.
      if (cell.dValue == std::trunc(cell.dValue) && std::fabs(cell.dValue) <= 32767) {
        qvxfile::CellHeader(out, 0x000D, 7, 0x00, cell);
        // The mask keeps the low 16 bits: -1 is stored as 0xFFFF.
        qvxfile::Put16(out, static_cast<unsigned>(static_cast<int>(cell.dValue)) & 0xFFFF);
      } else {
        qvxfile::CellHeader(out, 0x000E, 13, 0x00, cell);
        qvxfile::PutF64(out, cell.dValue);
      }
      return true;
    case DT_DATETIME: {
      // 0.5 is marked as a time, while 45000.5 and 0 are marked as dates. IsDateFormat accepts
      // both format bytes, so either reads back as DT_DATETIME.
      const bool time = std::trunc(cell.dValue) == 0 && cell.dValue != 0;
      qvxfile::CellHeader(out, 0x000E, 13, time ? 0x7B : 0x79, cell);
      qvxfile::PutF64(out, cell.dValue);
      return true;
    }
    case DT_STRING: {
      const size_t length = strnlen(cell.tValue, kCellTextBytes - 1);
      // The 7 is the five header bytes, the prefix and the length byte: a text of 10 characters
      // has a body of 17.
      qvxfile::CellHeader(out, 0x000F, static_cast<unsigned>(length + 7), 0xFF, cell);
      out += '\'';
      qvxfile::Put8(out, static_cast<unsigned>(length));
      out.append(cell.tValue, length);
      return true;
    }
    default:
      // WriteSheet leaves such a cell out of the RANGE.
      return false;
  }
}

}  // namespace

INT4 IsQuattroProWks(const char* fileName) { return qvxfile::HasSheetVersion(fileName, FileVersion); }

INT2 ReadQuattroProWks(const char* fileName, EFCELLPROC cellProc, MCALLERWORD user) {
  return qvxfile::ReadSheetFile(fileName, cellProc, user, "WQ1Read", FileVersion, ReadRecords);
}

INT2 CreateQuattroProWks(const char* fileName, EFSUPPLYPROC supplyProc, MCALLERWORD user) {
  static const qvxfile::SheetFormat kQuattro = {
      0x5120, "Maximum number of Quattro Pro columns is %d.\nRemaining columns ignored.",
      "Maximum number of Quattro Pro rows is %d.\nRemaining rows ignored.", true, QuattroCell};
  return qvxfile::WriteSheet(fileName, supplyProc, user, kQuattro);
}
