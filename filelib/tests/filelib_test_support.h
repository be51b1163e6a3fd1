// Helpers of the data file library's tests: files in a folder of the test's own,
// a cell callback that records what a reader sends, and a small date parser.
#pragma once
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qvxbase.h"
#include "qvxfile.h"

namespace filelib_test {

// A file of the given bytes in the working folder, removed at the end of the scope.
class TempFile {
 public:
  explicit TempFile(const std::string& name, const std::string& bytes = {}) : name_(name) {
    Write(bytes);
  }
  ~TempFile() { DeleteFileA(name_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  void Write(const std::string& bytes) const {
    std::ofstream out(name_, std::ios::binary);
    out << bytes;
  }
  std::string Read() const {
    std::ifstream in(name_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  const char* name() const { return name_.c_str(); }

 private:
  std::string name_;
};

// The path of a file that the program hands to the independent tools of the read
// checks (foreign_read_check.py, r_read_check.R): in the folder QVX_HANDOFF_DIR names
// (CTest gives the build's qvxfile_handoff, where the checks run), else in a folder of
// the temporary folder, never in the folder the program happens to run in.
inline std::string HandOffPath(const char* name) {
  char folder[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableA("QVX_HANDOFF_DIR", folder, sizeof folder);
  std::string path;
  if (n > 0 && n < sizeof folder) {
    path = folder;
  } else {
    const DWORD t = GetTempPathA(sizeof folder, folder);
    path = std::string(folder, t < sizeof folder ? t : 0) + "qvxfile_handoff";
  }
  if (!path.empty() && path[0] == '/') path = "Z:" + path;  // a Unix path, under Wine
  CreateDirectoryA(path.c_str(), nullptr);
  return path + "\\" + name;
}

// The bytes of a file ("" when it cannot be read).
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Bytes as hex pairs with a blank between them.
inline std::string Hex(const std::string& bytes) {
  std::string out;
  char b[4];
  for (unsigned char c : bytes) {
    snprintf(b, sizeof b, "%02X ", c);
    out += b;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

// Where the records of a stream of spreadsheet records (16-bit type, 16-bit length,
// body) start, from the offset given.
inline std::vector<size_t> RecordStarts(const std::string& bytes, size_t from = 0) {
  std::vector<size_t> starts;
  for (size_t at = from; at + 4 <= bytes.size();) {
    starts.push_back(at);
    at += 4 + (static_cast<unsigned char>(bytes[at + 2]) | static_cast<unsigned char>(bytes[at + 3]) << 8);
  }
  return starts;
}

// The records from the offset given, each as its hex bytes.
inline std::vector<std::string> HexRecords(const std::string& bytes, size_t from = 0) {
  std::vector<std::string> out;
  for (size_t at : RecordStarts(bytes, from))
    out.push_back(Hex(bytes.substr(at, 4 + (static_cast<unsigned char>(bytes[at + 2]) |
                                            static_cast<unsigned char>(bytes[at + 3]) << 8))));
  return out;
}

// What a reader sent, in order.
struct Recorded {
  UINT4 type, row, col;
  double value;
  std::string text;
};

struct CellLog {
  std::vector<Recorded> cells;
  INT2 answer = 1;          // the answer to data cells
  INT2 firstCellAnswer = DT_FIRSTCELL_ACK;
  size_t refuseAfter = SIZE_MAX;  // answer 0 once this many cells were taken
  static CellLog* current;
};
inline CellLog* CellLog::current = nullptr;

inline INT2 RecordCell(_DATATYPE* cell, MCALLERWORD) {
  CellLog& log = *CellLog::current;
  Recorded r{cell->u4Type, cell->u4Row, cell->u4Col, 0.0, {}};
  if (cell->u4Type == DT_REAL || cell->u4Type == DT_DATETIME) r.value = cell->dValue;
  if (cell->u4Type == DT_STRING || cell->u4Type == DT_DATETEXT) r.text = cell->tValue;
  log.cells.push_back(r);
  if (log.cells.size() > log.refuseAfter) return 0;
  return cell->u4Type == DT_FIRSTCELL ? log.firstCellAnswer : log.answer;
}

// The cells sent, each as "type row column" and its value: " %.10g" for a number or
// a date/time, " [text]" for a text.
inline std::vector<std::string> Described(const std::vector<Recorded>& cells) {
  std::vector<std::string> out;
  for (const Recorded& r : cells) {
    char value[200];
    if (r.type == DT_REAL || r.type == DT_DATETIME) snprintf(value, sizeof value, " %.10g", r.value);
    else if (r.type == DT_STRING || r.type == DT_DATETEXT) snprintf(value, sizeof value, " [%s]", r.text.c_str());
    else value[0] = '\0';
    out.push_back(std::to_string(r.type) + " " + std::to_string(r.row) + " " + std::to_string(r.col) + value);
  }
  return out;
}

// Installs a log as the one RecordCell writes to for the life of the object.
struct LogScope {
  CellLog log;
  LogScope() { CellLog::current = &log; }
  ~LogScope() { CellLog::current = nullptr; }
};

// The cells a supply callback gives to a writer, row by row from row first on; the
// callback fills in each cell's row and column as the writers ask.
struct Rows {
  std::vector<std::vector<_DATATYPE>> rows;
  UINT4 first = 0;
  static Rows* current;
};
inline Rows* Rows::current = nullptr;

inline INT2 Supply(_DATATYPE* cell, UINT4 row, UINT4 col, MCALLERWORD) {
  const Rows& r = *Rows::current;
  if (row < r.first || row - r.first >= r.rows.size() || col >= r.rows[row - r.first].size()) return 0;
  *cell = r.rows[row - r.first][col];
  cell->u4Row = row;
  cell->u4Col = col;
  return 1;
}

inline _DATATYPE Cell(UINT4 type, double value = 0, const char* text = "") {
  _DATATYPE c{};
  c.u4Type = type;
  if (type == DT_STRING || type == DT_DATETEXT) strncpy(c.tValue, text, kCellTextBytes - 1);
  else if (type == DT_BOOLEAN) c.i2Value = static_cast<INT2>(value);
  else c.dValue = value;
  return c;
}

// Accepts m/d/yyyy and gives yyyymmdd as the value; the object is not used.
inline INT4 SlashDateParser(void*, const char* text, double* value) {
  int m = 0, d = 0, y = 0;
  char rest = 0;
  if (sscanf(text, "%d/%d/%d%c", &m, &d, &y, &rest) != 3 || m < 1 || m > 12 || d < 1 || d > 31) return 0;
  *value = y * 10000.0 + m * 100 + d;
  return 1;
}

// Prints a value as "D<value>" so that tests see where the formatter was used.
inline INT4 TaggedFormatter(void*, double value, INT4 style, char* text) {
  snprintf(text, kCellTextBytes, "D%.0f/%d", value, style);
  return 1;
}

// A session of the library for the length of a test.
struct SessionScope {
  MHANDLE handle = EFileInitialize("Quorvex");
  ~SessionScope() { EFileTerminate(handle); }
};

}  // namespace filelib_test
