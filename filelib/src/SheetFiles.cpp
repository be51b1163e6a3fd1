// What the Lotus 1-2-3 and Quattro Pro worksheets share (see SheetFiles.h).
#include "SheetFiles.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "FileBytes.h"
#include "WriterSupport.h"

namespace qvxfile {

namespace {

// The limits are the highest zero-based indexes, so the messages show them plus one.
constexpr UINT4 kMaxColumn = 255;
constexpr UINT4 kMaxRow = 8191;
// The RANGE body's place in the file: a BOF record of 4 + 2 bytes, then the 4-byte RANGE header.
constexpr long kRangeBody = 10;

}  // namespace

INT4 HasSheetVersion(const char* fileName, SheetVersionProc version) {
  FILE* file = fileName ? fopen(fileName, "rb") : nullptr;
  if (!file) return 0;
  const int code = version(file);
  fclose(file);
  return code != 0 ? 1 : 0;
}

// The callback is checked before the file is opened, so a missing one is reported even for a file
// that does not exist.
INT2 ReadSheetFile(const char* fileName, EFCELLPROC cellProc, MCALLERWORD user, const char* module,
                   SheetVersionProc version, SheetRecordsProc records) {
  if (!cellProc) {
    mAssert("UserFn", module, __LINE__, MFALSE, 0);
    return EFERR_INVALID_PARAMETERS;
  }
  FILE* file = fileName ? fopen(fileName, "rb") : nullptr;
  if (!file) return EFERR_FILE_NOT_FOUND;
  const int code = version(file);
  INT2 result = EFERR_INVALID_FILE_TYPE;
  // The version test has moved the file position, and the record reader expects to start at the
  // BOF. If the seek fails, the result stays EFERR_INVALID_FILE_TYPE.
  if (code != 0 && fseek(file, 0, SEEK_SET) == 0) result = records(file, code, cellProc, user);
  fclose(file);
  return result;
}

// The length covers the body only, including the five bytes written here for format, column and
// row; the caller must append the remaining length - 5 bytes.
void CellHeader(std::string& out, unsigned type, unsigned length, unsigned format, const _DATATYPE& cell) {
  Put16(out, type);
  Put16(out, length);
  Put8(out, format);
  Put16(out, cell.u4Col);
  Put16(out, cell.u4Row);
}

// Writes the RANGE body as eight zero bytes first, since the extent is known only after the last
// row. They stay zero when no cell is written.
INT2 WriteSheet(const char* fileName, EFSUPPLYPROC supply, MCALLERWORD user, const SheetFormat& format) {
  if (!supply || !fileName || !*fileName) return EFERR_INVALID_PARAMETERS;
  ReplacingFile out(fileName);
  if (!out) return EFERR_CREATE_FILE;
  std::string bytes;
  Put16(bytes, 0x0000);
  Put16(bytes, 2);
  Put16(bytes, format.version);
  Put16(bytes, 0x0006);
  Put16(bytes, 8);
  bytes.append(8, '\0');
  UINT4 low[2] = {UINT4(-1), UINT4(-1)}, high[2] = {0, 0};  // column, row
  bool any = false, columnsShown = false, rowsShown = false, written = true;
  SupplyRows(supply, user, 0, [&](UINT4, const std::vector<_DATATYPE>& cells, UINT4 skipped) {
    for (_DATATYPE cell : cells) {
      // Closes the gap left by skipped rows without going below zero: row 5 with 2 skipped becomes
      // 3.
      cell.u4Row -= std::min(cell.u4Row, skipped);
      if (cell.u4Col > kMaxColumn) {
        ShowLimitOnce(columnsShown, format.columnMessage, kMaxColumn + 1);
      } else if (cell.u4Row > kMaxRow) {
        ShowLimitOnce(rowsShown, format.rowMessage, kMaxRow + 1);
      } else if (format.cellRecord(cell, bytes)) {
        any = true;
        low[0] = std::min(low[0], cell.u4Col);
        low[1] = std::min(low[1], cell.u4Row);
        high[0] = std::max(high[0], cell.u4Col);
        high[1] = std::max(high[1], cell.u4Row);
      }
    }
    // Tested once per callback, so the buffer can grow past 1 MiB by the cells of one call.
    if (bytes.size() >= (1u << 20)) {
      // The earlier result is joined last, so one failed write keeps written false for good.
      written = fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() && written;
      bytes.clear();
    }
  });
  Put16(bytes, 0x0001);
  Put16(bytes, 0);
  written = fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() && written;
  if (any) {
    std::string range;
    Put16(range, format.rangeFromOrigin ? 0 : low[0]);
    Put16(range, format.rangeFromOrigin ? 0 : low[1]);
    Put16(range, high[0]);
    Put16(range, high[1]);
    // Must follow the last append, since the seek moves the position back into the start of the
    // file.
    written = fseek(out.get(), kRangeBody, SEEK_SET) == 0 &&
              fwrite(range.data(), 1, range.size(), out.get()) == range.size() && written;
  }
  return out.Commit(written);
}

}  // namespace qvxfile
