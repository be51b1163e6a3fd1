// The Excel writer: the caller's cells as a single-sheet BIFF2 worksheet, the oldest
// Excel file, which every later Excel reads. Four FORMAT records give the date/time
// cells their formats; every cell is one record with three attribute bytes.
#include <windows.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "FileLibrary.h"
#include "WriterSupport.h"

namespace {

using qvxfile::Put16;
using qvxfile::Put8;

constexpr UINT4 kMaxColumn = 255;
constexpr UINT4 kMaxRow = 16383;
constexpr long kDimensionsBody = 12;

void Record(std::string& out, unsigned type, const std::string& body) {
  Put16(out, type);
  Put16(out, static_cast<unsigned>(body.size()));
  out += body;
}

// Row, column and the three attribute bytes, the second one the format index.
std::string Address(const _DATATYPE& cell, unsigned format = 0) {
  std::string body;
  Put16(body, cell.u4Row);
  Put16(body, cell.u4Col);
  Put8(body, 0);
  Put8(body, format);
  Put8(body, 0);
  return body;
}

// Appends the cell's record; false for a type that is not written.
bool CellRecord(const _DATATYPE& cell, std::string& out) {
  std::string body;
  switch (cell.u4Type) {
    case DT_INTEGER:
      body = Address(cell);
      Put16(body, cell.u4Value & 0xFFFF);
      Record(out, 0x0002, body);
      return true;
    case DT_REAL: case DT_DATETIME: {
      unsigned format = 0;
      if (cell.u4Type == DT_DATETIME)
        format = std::trunc(cell.dValue) == 0 ? 1 : cell.dValue == std::floor(cell.dValue) ? 2 : 3;
      body = Address(cell, format);
      qvxfile::PutF64(body, cell.dValue);
      Record(out, 0x0003, body);
      return true;
    }
    case DT_STRING: {
      const size_t length = strnlen(cell.tValue, kCellTextBytes - 1);
      body = Address(cell);
      Put8(body, static_cast<unsigned>(length));
      body.append(cell.tValue, length);
      Record(out, 0x0004, body);
      return true;
    }
    case DT_BOOLEAN:
      body = Address(cell);
      Put8(body, cell.i2Value != 0 ? 1 : 0);
      Put8(body, 0);  // a truth value, not an error
      Record(out, 0x0005, body);
      return true;
    default:
      return false;
  }
}

// The file up to the first cell: BOF, DIMENSIONS to be filled in, the four formats.
std::string Head() {
  std::string out("\x09\x00\x04\x00\x00\x00\x10\x00", 8);
  Record(out, 0x0000, std::string(8, '\0'));
  for (const char* format : {"General", "h:mm:ss AM/PM", "m/d/yy", "m/d/yy\\ h:mm"}) {
    std::string body;
    Put8(body, static_cast<unsigned>(strlen(format)));
    body += format;
    Record(out, 0x001E, body);
  }
  return out;
}

}  // namespace

INT2 CreateExcelWks(const char* fileName, EFSUPPLYPROC supplyProc, MCALLERWORD user) {
  if (!supplyProc || !fileName || !*fileName) return EFERR_INVALID_PARAMETERS;
  qvxfile::ReplacingFile out(fileName);
  if (!out) return EFERR_CREATE_FILE;
  std::string bytes = Head();
  UINT4 widest = 0;
  bool columnsShown = false, rowsShown = false, written = true;
  const qvxfile::SuppliedRows rows = qvxfile::SupplyRows(supplyProc, user, 0, [&](UINT4, const std::vector<_DATATYPE>& cells,
                                                                  UINT4 skipped) {
    widest = std::max(widest, static_cast<UINT4>(cells.size()));
    for (_DATATYPE cell : cells) {
      cell.u4Row -= std::min(cell.u4Row, skipped);
      if (cell.u4Col > kMaxColumn) {
        qvxfile::ShowLimitOnce(columnsShown, "Maximum number of Excel columns is %d.\nRemaining columns ignored.",
                               kMaxColumn + 1);
      } else if (cell.u4Row > kMaxRow) {
        qvxfile::ShowLimitOnce(rowsShown, "Maximum number of Excel rows is %d.\nRemaining rows ignored.",
                               kMaxRow + 1);
      } else {
        CellRecord(cell, bytes);
      }
    }
    if (bytes.size() >= (1u << 20)) {
      written = fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() && written;
      bytes.clear();
    }
  });
  bytes.append("\x0A\x00\x00\x00", 4);
  written = fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() && written;
  std::string dimensions;
  Put16(dimensions, 0);
  Put16(dimensions, std::min(rows.rows - rows.skipped, kMaxRow + 1));
  Put16(dimensions, 0);
  Put16(dimensions, std::min(widest, kMaxColumn + 1));
  written = fseek(out.get(), kDimensionsBody, SEEK_SET) == 0 &&
            fwrite(dimensions.data(), 1, dimensions.size(), out.get()) == dimensions.size() && written;
  return out.Commit(written);
}
