// The portable worksheet in the data file library: its file test, and its reader,
// which sends the columns of the file as cells (names in row 0 when any column has
// one) and passes over constants, matrices and descriptions. Every line of the file
// is taken to end as the first one does, so that data lines are passed over by
// seeking; a field that does not hold together ends the read as a file of another
// type.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FileLibrary.h"
#include "NativeWorksheetCells.h"

namespace {

using qvxfile::WorksheetScan;

constexpr size_t kLineWidth = 80;
constexpr char kFormatName[] = "Quorvex Portable Worksheet P1.1";
constexpr long long kMostCount = 2147000000;
constexpr int kFieldsPerLine = 5, kFieldWidth = 16;

// Whether the text begins with the format's name, case ignored.
bool BeginsWithFormatName(const char* text) {
  for (size_t i = 0; i < sizeof kFormatName - 1; ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(kFormatName[i])))
      return false;
  return true;
}

// Reads the first line (at most 80 characters kept in line) and counts the line-end
// characters after it; the file is left just past them. True when the line is the
// format's header line.
bool HeaderLine(std::FILE* file, char* line, size_t& lineEnd) {
  size_t n = 0;
  int c = 0;
  while (n <= kLineWidth && (c = std::fgetc(file)) != EOF && c != '\r' && c != '\n') {
    if (n < kLineWidth) line[n] = static_cast<char>(c);
    ++n;
  }
  if (n != kLineWidth || !BeginsWithFormatName(line) || line[kLineWidth - 1] != '.') return false;
  lineEnd = 0;
  while (c == '\r' || c == '\n') {
    ++lineEnd;
    if (lineEnd == 2) break;
    c = std::fgetc(file);
    if (c != '\r' && c != '\n') {
      if (c != EOF) std::ungetc(c, file);
      break;
    }
  }
  return true;
}

// An integer field of a header line (blanks alone read as 0); false when the field
// holds anything but one number.
bool IntegerField(const char* line, size_t first, size_t width, long long& value) {
  char text[kLineWidth + 1];
  std::memcpy(text, line + first - 1, width);
  text[width] = '\0';
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  while (*end == ' ') ++end;
  if (*end != '\0' || !(std::fabs(v) < 1e15)) return false;
  value = std::llround(v);
  return true;
}

long long CeilDiv(long long a, long long b) { return a <= 0 ? 0 : (a - 1) / b + 1; }

// Values of a text column of width w on one line.
long long TextValuesPerLine(long long width) { return std::max(1LL, static_cast<long long>(kLineWidth) / (width + 1)); }

struct ObjectHeader {
  long long type = 0, number = 0, count = 0, fourth = 0;
  const char* name = nullptr;  // the 31 characters of columns 31 to 61
  bool named() const { return name[0] != ' ' && name[0] != '\0'; }
  bool text() const { return type == 3 && fourth < 0; }
  bool column() const { return type == 3 && number >= 1 && number <= qvxfile::kMostWorksheetColumns; }
};

class PortableFile {
 public:
  explicit PortableFile(const char* name) : file_(name) {}
  bool opened() const { return file_ != nullptr; }

  // The header test; positions the file at the first object.
  bool Start() {
    char header[kLineWidth];
    if (!HeaderLine(file_, header, lineEnd_)) return false;
    firstObject_ = _ftelli64(file_);
    size_ = qvxfile::FileSize(file_);
    line_.assign(kLineWidth + lineEnd_, ' ');
    return firstObject_ >= 0 && size_ >= 0;
  }
  bool Rewind() { return _fseeki64(file_, firstObject_, SEEK_SET) == 0; }
  bool failed() const { return std::ferror(file_) != 0; }

  // The next object header line: 1 read, 0 at the end of the file, -1 for a line that
  // is no object header or fields that do not hold together.
  int Header(ObjectHeader& h) {
    const size_t got = std::fread(line_.data(), 1, line_.size(), file_);
    if (got == 0) return 0;
    if (got < kLineWidth || line_[0] != '%' || line_[kLineWidth - 1] != '.') return -1;
    for (size_t i = kLineWidth; i < got; ++i)
      if (line_[i] != '\r' && line_[i] != '\n') return -1;
    if (!IntegerField(line_.data(), 2, 7, h.type) || !IntegerField(line_.data(), 9, 7, h.number) ||
        !IntegerField(line_.data(), 16, 7, h.count) || !IntegerField(line_.data(), 23, 7, h.fourth))
      return -1;
    h.name = line_.data() + 30;
    if (h.count < 0 || h.count >= kMostCount) return -1;
    if (h.text() && h.fourth < -static_cast<long long>(kLineWidth)) return -1;
    return 1;
  }
  // The number of data lines after the header, or -1 for an object of no known type.
  static long long DataLines(const ObjectHeader& h) {
    if (h.text()) return CeilDiv(h.count, TextValuesPerLine(-h.fourth));
    if (h.type >= 2 && h.type <= 4) return CeilDiv(h.count, kFieldsPerLine);
    if (h.type == 5) return 1;
    if (h.type >= 100 && h.type <= 102) return h.fourth >= 0 ? h.fourth : -1;
    return -1;
  }
  // Passes over lines data lines; false when the file ends before them.
  bool Skip(long long lines) {
    const long long at = _ftelli64(file_);
    const long long bytes = lines * static_cast<long long>(line_.size());
    if (at < 0 || at + bytes > size_ + static_cast<long long>(lineEnd_)) return false;
    return lines == 0 || _fseeki64(file_, at + bytes, SEEK_SET) == 0;
  }
  // The next data line, or null when the file ends before it.
  const char* Line() {
    const size_t got = std::fread(line_.data(), 1, line_.size(), file_);
    return got >= kLineWidth ? line_.data() : nullptr;
  }

 private:
  qvxfile::ReadOnlyFile file_;
  size_t lineEnd_ = 0;
  long long firstObject_ = 0, size_ = 0;
  std::vector<char> line_;
};

// The scan: the extent of the columns and whether names, constants and matrices are
// present. Returns the library's code.
INT2 Scan(PortableFile& file, WorksheetScan& scan) {
  ObjectHeader h;
  int got;
  while ((got = file.Header(h)) == 1) {
    const long long lines = PortableFile::DataLines(h);
    if (lines < 0) return EFERR_INVALID_FILE_TYPE;
    if (h.type == 2 || h.type == 5) scan.constants = true;
    if (h.type == 4) scan.matrices = true;
    if (h.column()) {
      scan.Column(h.number, static_cast<UINT4>(h.count));
      if (h.named()) scan.names = true;
    }
    if (!file.Skip(lines)) return EFERR_INVALID_FILE_TYPE;
  }
  if (file.failed()) return EFERR_READ_WRITE;
  return got < 0 ? EFERR_INVALID_FILE_TYPE : EFERR_NONE;
}

// Sends the values of one column; false when the file ends early, a field is no
// number or the callback refuses (see the sender).
bool SendColumn(PortableFile& file, const ObjectHeader& h, UINT4 firstRow, qvxfile::CellSender& send) {
  const UINT4 col = static_cast<UINT4>(h.number - 1);
  const long long width = -h.fourth;
  const long long perLine = h.text() ? TextValuesPerLine(width) : kFieldsPerLine;
  for (long long i = 0; i < h.count;) {
    const char* line = file.Line();
    if (!line) return false;
    for (long long j = 0; j < perLine && i < h.count; ++j, ++i) {
      const UINT4 row = static_cast<UINT4>(i) + firstRow;
      if (h.text()) {
        if (!send.Text(row, col, line + (width + 1) * j, static_cast<size_t>(width))) return false;
        continue;
      }
      const char* field = line + kFieldWidth * j;
      if (field[kFieldWidth - 1] == '*') continue;  // missing: not sent
      char text[kFieldWidth + 1];
      std::memcpy(text, field, kFieldWidth);
      text[kFieldWidth] = '\0';
      double value = 0.0;
      if (!qvxfile::ParseNumber(text, value)) return false;
      if (!send.Number(row, col, value)) return false;
    }
  }
  return true;
}

// The read after the scan: every column's name and values.
INT2 SendCells(PortableFile& file, const WorksheetScan& scan, qvxfile::CellSender& send) {
  if (!file.Rewind()) return EFERR_READ_WRITE;
  ObjectHeader h;
  while (file.Header(h) == 1) {
    if (!h.column()) {
      if (!file.Skip(PortableFile::DataLines(h))) return EFERR_INVALID_FILE_TYPE;
      continue;
    }
    if (scan.names && h.named()) {
      size_t n = 31;
      while (n > 0 && (h.name[n - 1] == ' ' || h.name[n - 1] == '\0')) --n;
      if (!send.Text(0, static_cast<UINT4>(h.number - 1), h.name, n)) return EFERR_OUT_OF_MEMORY;
    }
    if (!SendColumn(file, h, scan.nameRows(), send))
      return send.refused() ? EFERR_OUT_OF_MEMORY : EFERR_INVALID_FILE_TYPE;
  }
  return EFERR_NONE;
}

class PortableReader final : public qvxfile::NativeWorksheetReader {
 public:
  explicit PortableReader(const char* fileName) : file_(fileName) {}
  bool opened() const override { return file_.opened(); }
  bool Start() override { return file_.Start(); }
  INT2 Scan(WorksheetScan& scan) override { return ::Scan(file_, scan); }
  INT2 Send(const WorksheetScan& scan, qvxfile::CellSender& send) override { return SendCells(file_, scan, send); }

 private:
  PortableFile file_;
};

}  // namespace

INT4 IsQuorvexPortableWks(const char* fileName) {
  PortableFile file(fileName);
  return file.opened() && file.Start() ? 1 : 0;
}

INT2 ReadQuorvexPortableWks(const char* fileName, EFCELLPROC cellProc, MCALLERWORD user, _EFILEOPTIONS* options,
                            _PREVIEWINFO* preview, INT4 sizingPass) {
  PortableReader reader(fileName);
  return qvxfile::ReadNativeWorksheet(reader, "QXTRead", FILE_QXT, cellProc, user, options, preview, sizingPass);
}

INT2 CreateQuorvexPortableWks(const char*, EFSUPPLYPROC, MCALLERWORD) { return 0; }
