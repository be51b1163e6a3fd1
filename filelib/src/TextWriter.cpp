// The text file writer: asks the caller's supply callback for the cells of each row
// in turn and writes them as a delimited text file. The file is written beside the
// target and takes its place only when the whole file has been written.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "FileLibrary.h"
#include "WriterSupport.h"

namespace {

// Sets the base library's output decimal character for the life of the object.
class OutputDecimal {
 public:
  explicit OutputDecimal(char c) : previous_(mGetOutputDecimal()) { mSetOutputDecimal(c); }
  ~OutputDecimal() { mSetOutputDecimal(previous_); }
  OutputDecimal(const OutputDecimal&) = delete;
  OutputDecimal& operator=(const OutputDecimal&) = delete;

 private:
  char previous_;
};

struct WriterSettings {
  char separator;
  char delimiter;  // 0: texts are written bare
  void* dateObject;
  EFDATEFORMATTER formatter;
};

void AppendText(std::string& line, const char* text, const WriterSettings& s) {
  if (s.delimiter) line.push_back(s.delimiter);
  line.append(text);
  if (s.delimiter) line.push_back(s.delimiter);
}

// Appends the cell and its separator to the line; types that are not written leave
// no separator either.
void AppendCell(std::string& line, const _DATATYPE& cell, const WriterSettings& s) {
  char buffer[400];
  switch (cell.u4Type) {
    case DT_MISSING: case DT_BLANK:
      break;
    case DT_INTEGER:
      snprintf(buffer, sizeof buffer, "%lu", static_cast<unsigned long>(cell.u4Value));
      line.append(buffer);
      break;
    case DT_REAL: {
      snprintf(buffer, sizeof buffer, "%16.9e", cell.dValue);
      if (char* point = strpbrk(buffer, ".,")) *point = mGetOutputDecimal();
      line.append(buffer);
      break;
    }
    case DT_STRING:
      AppendText(line, std::string(cell.tValue, strnlen(cell.tValue, kCellTextBytes)).c_str(), s);
      break;
    case DT_DATETIME: {
      char text[kCellTextBytes] = {};
      if (s.formatter) s.formatter(s.dateObject, cell.dValue, 0, text);
      text[kCellTextBytes - 1] = '\0';
      AppendText(line, text, s);
      break;
    }
    default:
      return;
  }
  line.push_back(s.separator);
}

// Writes every row the supply callback gives; false on a write error.
bool WriteRows(FILE* out, EFSUPPLYPROC supply, const WriterSettings& s, MCALLERWORD user) {
  std::string line;
  for (UINT4 row = 0;; ++row) {
    line.clear();
    bool skip = false, any = false;
    _DATATYPE cell;
    for (UINT4 col = 0;; ++col) {
      memset(&cell, 0, sizeof cell);
      if (supply(&cell, row, col, user) == 0) break;
      any = true;
      if (cell.u4Type == DT_SKIPROW) {
        skip = true;  // the whole row is left out
        break;
      }
      AppendCell(line, cell, s);
    }
    if (!any) return true;
    if (skip) continue;
    if (!line.empty() && line.back() == s.separator) line.pop_back();
    line.append("\r\n");
    if (fwrite(line.data(), 1, line.size(), out) != line.size()) return false;
  }
}

}  // namespace

// Returns 0, or 1 (no callback or file name), 4 (the file cannot be created), 5 (a
// write error). On any failure the target is left as it was.
INT2 CreateAscFile(void* dateObject, EFDATEFORMATTER formatter, const char* fileName, EFSUPPLYPROC supplyProc,
                   UINT2 separator, UINT2 delimiter, UINT2 decimal) {
  if (!supplyProc || !fileName || !*fileName) return EFERR_INVALID_PARAMETERS;
  const OutputDecimal decimalScope(static_cast<char>(decimal));
  qvxfile::ReplacingFile out(fileName);
  if (!out) return EFERR_CREATE_FILE;
  const WriterSettings s{static_cast<char>(separator), delimiter == kCharNone ? '\0' : static_cast<char>(delimiter),
                         dateObject, formatter};
  const MCALLERWORD user = static_cast<MCALLERWORD>(separator) | (static_cast<MCALLERWORD>(delimiter) << 16);
  return out.Commit(WriteRows(out.get(), supplyProc, s, user));
}
