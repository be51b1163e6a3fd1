// Lotus 1-2-3 and Symphony worksheets: the format test, the reader of the WKS, WRK,
// WK1 and WR1 record set and of the WK3 record set (its sheets side by side, or one
// under the other while Ctrl and Shift are held down), and the writer of 1-2-3
// release 1A (WKS) files.
#include <windows.h>

#include <bitset>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

#include "FileBytes.h"
#include "FileLibrary.h"
#include "RecordStream.h"
#include "SheetFiles.h"

namespace {

using qvxfile::ByteView;
using qvxfile::RecordStream;

qvxfile::KeyStateProc g_keyState = GetAsyncKeyState;

constexpr double kSmallNumberMultipliers[8] = {5000, 500, 0.05, 0.005, 0.0005, 0.00005, 0.0625, 0.015625};
constexpr double kSmallNumberDivisors[4] = {20, 200, 2000, 20000};  // of multipliers 2 to 5

// The version code of the word at offset 4: 1 WKS, 2 WRK, 3 WK1 and WR1, 4 WK3.
int VersionOf(uint16_t word) {
  switch (word) {
    case 0x0404: return 1;
    case 0x0405: return 2;
    case 0x0406: return 3;
    case 0x1000: case 0x1002: return 4;
    default: return 0;
  }
}

int FileVersion(FILE* file) {
  unsigned char head[6];
  if (fread(head, 1, 6, file) != 6 || ferror(file)) return 0;
  return VersionOf(static_cast<uint16_t>(head[4] | head[5] << 8));
}

// A format byte of special class 7 that shows a date or a time.
bool IsDateFormat(uint8_t format) {
  if (((format >> 4) & 7) != 7) return false;
  switch (format & 0x0F) {
    case 2: case 3: case 4: case 7: case 8: case 9: case 10: case 11: case 12: return true;
    default: return false;
  }
}

// A label's text up to its zero byte, without the label prefix that its first
// character may be (left, right, centre, repeat, non-printing).
void LabelText(ByteView& body, _DATATYPE& cell) {
  std::string text;
  for (bool first = true; body.remaining() > 0; first = false) {
    const char c = static_cast<char>(body.U8());
    if (c == '\0') break;
    if (first && strchr("'\"^\\|", c)) continue;
    if (text.size() < kCellTextBytes - 1) text += c;
  }
  cell.u4Type = DT_STRING;
  qvxfile::SetCellText(cell, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

enum class Real { kValue, kNoCell, kDamaged };

// The value of a 10-byte real: kNoCell for the special values that give no cell,
// kDamaged for a magnitude beyond the doubles (no writer stores one: scaling it
// would overflow and leave the processor's overflow flag raised, which the
// program takes for a fault of its own arithmetic).
Real TenByteReal(ByteView& body, double& value) {
  const uint64_t mantissa = body.U64();
  const uint16_t exponentWord = body.U16();
  const uint8_t top = static_cast<uint8_t>(mantissa >> 56);
  if (exponentWord == 0 && !(top & 0x80)) {
    value = 0.0;
    return Real::kValue;
  }
  if (exponentWord == 0xFFFF && (top == 0xC0 || top == 0xD0 || top == 0xE0 || mantissa == 0)) return Real::kNoCell;
  const int scale = (exponentWord & 0x7FFF) - 16383 - 63;
  int bits = 0;
  std::frexp(static_cast<double>(mantissa), &bits);  // the mantissa is below 2^bits
  if (mantissa != 0 && bits + scale > std::numeric_limits<double>::max_exponent) return Real::kDamaged;
  value = std::ldexp(static_cast<double>(mantissa), scale);
  if (exponentWord & 0x8000) value = -value;
  return Real::kValue;
}

// The multipliers 0.05 to 0.00005 are no doubles: the value is divided by their
// reciprocals, which gives the nearest double to the decimal value (a product with
// the rounded multiplier can be one unit in the last place off).
double SmallNumber(int16_t v) {
  if (!(v & 1)) return v >> 1;
  const int index = (v >> 1) & 7;
  const double k = v >> 4;
  if (index >= 2 && index <= 5) return k / kSmallNumberDivisors[index - 2];
  return kSmallNumberMultipliers[index] * k;
}

// The WK1 record set.
INT2 Wk1Record(uint16_t type, ByteView body, _DATATYPE& cell) {
  if (type == 0x0006) {
    const uint16_t firstCol = body.U16(), firstRow = body.U16(), lastCol = body.U16(), lastRow = body.U16();
    cell.u4Type = DT_DIMENSIONS;
    cell.u4Row = lastRow + 1u;
    cell.u4Col = lastCol + 1u;
    cell.u4Value = static_cast<UINT4>(firstCol) << 16 | firstRow;
    return body.ok() ? EFERR_NONE : EFERR_INVALID_RECORD;
  }
  if (type < 0x000D || type > 0x0010) return EFERR_NONE;
  const uint8_t format = body.U8();
  const int16_t col = body.I16(), row = body.I16();
  if (col < 0 || row < 0) return body.ok() ? EFERR_NONE : EFERR_INVALID_RECORD;
  cell.u4Row = static_cast<UINT4>(row);
  cell.u4Col = static_cast<UINT4>(col);
  switch (type) {
    case 0x000D:  // a date keeps its serial number, as in a NUMBER cell
      cell.dValue = body.I16();
      cell.u4Type = IsDateFormat(format) ? DT_DATETIME : DT_REAL;
      break;
    case 0x000E:
      cell.dValue = body.F64();
      cell.u4Type = IsDateFormat(format) ? DT_DATETIME : DT_REAL;
      break;
    case 0x000F:
      LabelText(body, cell);
      break;
    default:  // a formula: its stored result
      cell.dValue = body.F64();
      cell.u4Type = DT_REAL;
      break;
  }
  if (!body.ok()) return EFERR_INVALID_RECORD;
  return EFERR_NONE;
}

// The WK3 sheets laid into one table, and the columns of each sheet's rows that hold
// a date or time format (by sheet and row as the file numbers them, before placement).
struct Wk3Layout {
  bool stacked = false;
  UINT4 height = 1, width = 1;
  std::unordered_map<uint32_t, std::bitset<256>> dates;

  void Place(UINT4 sheet, UINT4& row, UINT4& col) const {
    if (stacked) row += sheet * height;
    else col += sheet * width;
  }
  static uint32_t Key(uint8_t sheet, uint16_t row) { return static_cast<uint32_t>(sheet) << 16 | row; }
  bool IsDate(uint8_t sheet, uint16_t row, uint8_t col) const {
    const auto found = dates.find(Key(sheet, row));
    return found != dates.end() && found->second.test(col);
  }
};

// A FORMAT record: the formats of one row of a sheet. Kind 0 lists them column by
// column from the sheet's first column, an entry standing for further columns when it
// has a repeat count; kind 1 gives one format to the whole row; kind 2 says the row
// is formatted as an earlier row of the same sheet, named by the second word after
// the record's row. Other kinds carry no formats read here.
INT2 Wk3Formats(ByteView body, Wk3Layout& layout) {
  const uint8_t sheet = body.U8(), kind = body.U8();
  const uint16_t row = body.U16();
  std::bitset<256> dates;
  if (kind == 0) {
    for (size_t col = 0; body.remaining() >= 4 && body.ok();) {
      const uint8_t format = body.U8();
      body.Skip(2);
      const uint8_t flags = body.U8();
      const size_t count = 1 + (flags & 0x80 ? body.U8() : 0);
      for (size_t i = 0; i < count && col < dates.size(); ++i, ++col) dates[col] = IsDateFormat(format);
    }
  } else if (kind == 1) {
    if (IsDateFormat(body.U8())) dates.set();
  } else if (kind == 2) {
    body.U16();
    const uint16_t source = body.U16();
    const auto found = layout.dates.find(Wk3Layout::Key(sheet, source));
    if (found != layout.dates.end()) dates = found->second;
  }
  if (!body.ok()) return EFERR_INVALID_RECORD;
  if (dates.any()) layout.dates[Wk3Layout::Key(sheet, row)] |= dates;
  return EFERR_NONE;
}

INT2 Wk3Record(uint16_t type, ByteView body, Wk3Layout& layout, _DATATYPE& cell) {
  if (type == 0x0013) return Wk3Formats(body, layout);
  if (type < 0x0016 || type > 0x001A) return EFERR_NONE;
  const uint16_t fileRow = body.U16();
  const uint8_t sheet = body.U8(), fileCol = body.U8();
  const bool date = layout.IsDate(sheet, fileRow, fileCol);
  UINT4 row = fileRow, col = fileCol;
  layout.Place(sheet, row, col);
  cell.u4Row = row;
  cell.u4Col = col;
  double value = 0;
  switch (type) {
    case 0x0016: case 0x001A:
      LabelText(body, cell);
      break;
    case 0x0018:
      cell.dValue = SmallNumber(body.I16());
      cell.u4Type = DT_REAL;
      break;
    default:  // NUMBER, and FORMULA with its stored result
      switch (TenByteReal(body, value)) {
        case Real::kValue:
          cell.dValue = value;
          cell.u4Type = DT_REAL;
          break;
        case Real::kNoCell: break;
        case Real::kDamaged: return EFERR_INVALID_RECORD;
      }
      break;
  }
  if (!body.ok()) return EFERR_INVALID_RECORD;
  if (cell.u4Type == DT_REAL && date) cell.u4Type = DT_DATETIME;
  return EFERR_NONE;
}

// The WK3 file's dimensions cell, from the active range in its BOF record.
INT2 Wk3Dimensions(RecordStream& in, Wk3Layout& layout, EFCELLPROC cellProc, MCALLERWORD user) {
  if (in.Next() != RecordStream::kRecord) return EFERR_INVALID_RECORD;
  ByteView body = in.view();
  body.Skip(4);
  const uint16_t firstRow = body.U16();
  body.Skip(1);
  const uint8_t firstCol = body.U8();
  const uint16_t lastRow = body.U16();
  const uint8_t lastSheet = body.U8(), lastCol = body.U8();
  if (!body.ok()) return EFERR_INVALID_RECORD;
  layout.height = lastRow >= firstRow ? lastRow - firstRow + 1u : 1u;
  layout.width = lastCol >= firstCol ? lastCol - firstCol + 1u : 1u;
  const UINT4 sheets = lastSheet + 1u;
  _DATATYPE cell;
  memset(&cell, 0, sizeof cell);
  cell.u4Type = DT_DIMENSIONS;
  cell.u4Row = layout.stacked ? layout.height * sheets : layout.height;
  cell.u4Col = layout.stacked ? layout.width : layout.width * sheets;
  cell.u4Value = static_cast<UINT4>(firstCol) << 16 | firstRow;
  return cellProc(&cell, user) == 0 ? EFERR_OUT_OF_MEMORY : EFERR_NONE;
}

// Both keys held down, asked twice as the platform's first answer may be stale.
bool CtrlAndShiftDown() {
  g_keyState(VK_CONTROL);
  g_keyState(VK_SHIFT);
  return (g_keyState(VK_CONTROL) & 0x8000) && (g_keyState(VK_SHIFT) & 0x8000);
}

INT2 ReadRecords(FILE* file, int version, EFCELLPROC cellProc, MCALLERWORD user) {
  RecordStream in(file);
  Wk3Layout layout;
  if (version == 4) {
    layout.stacked = CtrlAndShiftDown();
    const INT2 code = Wk3Dimensions(in, layout, cellProc, user);
    if (code != EFERR_NONE) return code;
  } else {
    in.Next();  // the BOF
  }
  bool sized = version == 4;  // a WK3 file's extent is its BOF's active range
  for (;;) {
    const RecordStream::Result r = in.Next();
    if (r == RecordStream::kEnd) return EFERR_NONE;
    if (r == RecordStream::kError) return EFERR_READ_WRITE;
    if (r == RecordStream::kTruncated) return EFERR_INVALID_RECORD;
    if (in.type() == qvxfile::kEofRecord) return EFERR_NONE;
    _DATATYPE cell;
    memset(&cell, 0, sizeof cell);
    const INT2 code =
        version == 4 ? Wk3Record(in.type(), in.view(), layout, cell) : Wk1Record(in.type(), in.view(), cell);
    if (code != EFERR_NONE) return code;
    if (cell.u4Type == DT_MISSING) continue;
    if (cell.u4Type == DT_DIMENSIONS) {
      if (sized) continue;  // the extent was sent already
      sized = true;
    } else if (!sized) {
      sized = true;
      const INT2 sent = qvxfile::SendExtentOfCells(in, Wk1Record, true, cellProc, user);
      if (sent != EFERR_NONE) return sent;
    }
    if (cellProc(&cell, user) == 0) return EFERR_OUT_OF_MEMORY;
  }
}

bool LotusCell(const _DATATYPE& cell, std::string& out) {
  switch (cell.u4Type) {
    case DT_INTEGER:
      qvxfile::CellHeader(out, 0x000D, 7, 0x01, cell);
      qvxfile::Put16(out, cell.u4Value & 0xFFFF);
      return true;
    case DT_REAL:
      qvxfile::CellHeader(out, 0x000E, 13, 0x05, cell);
      qvxfile::PutF64(out, cell.dValue);
      return true;
    case DT_DATETIME: {
      const double whole = std::trunc(cell.dValue);
      const bool time = whole == 0 && cell.dValue != whole;
      qvxfile::CellHeader(out, 0x000E, 13, time ? 0xFB : 0xF9, cell);
      qvxfile::PutF64(out, time ? cell.dValue : whole);
      return true;
    }
    case DT_STRING: case DT_DATETEXT: {
      const size_t length = strnlen(cell.tValue, kCellTextBytes - 1);
      qvxfile::CellHeader(out, 0x000F, static_cast<unsigned>(length + 7), 0x01, cell);
      out += '\'';
      out.append(cell.tValue, length);
      out += '\0';
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

qvxfile::KeyStateProc qvxfile::SetKeyStateProc(KeyStateProc proc) {
  const KeyStateProc previous = g_keyState;
  g_keyState = proc ? proc : GetAsyncKeyState;
  return previous;
}

INT4 IsLotusWks(const char* fileName) { return qvxfile::HasSheetVersion(fileName, FileVersion); }

INT2 ReadLotusWks(const char* fileName, EFCELLPROC cellProc, MCALLERWORD user) {
  return qvxfile::ReadSheetFile(fileName, cellProc, user, "WKSRead", FileVersion, ReadRecords);
}

INT2 CreateLotusWks(const char* fileName, EFSUPPLYPROC supplyProc, MCALLERWORD user) {
  static const qvxfile::SheetFormat kLotus = {
      0x0404, "Maximum number of Lotus 1-2-3 columns is %d.\nRemaining columns ignored.",
      "Maximum number of Lotus 1-2-3 rows is %d.\nRemaining rows ignored.", false, LotusCell};
  return qvxfile::WriteSheet(fileName, supplyProc, user, kLotus);
}
