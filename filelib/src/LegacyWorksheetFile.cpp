// The older native worksheets in the data file library: the file test (a current
// compound worksheet, or a plain file with the older header), and the reader of the
// plain form, which sends the columns as cells (names in row 0 when any column has
// one, date/time values for the columns whose display record says so) and passes
// over every other object by its length. Every record's length is checked against
// the bytes left before anything is read.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "FileLibrary.h"
#include "NativeWorksheetCells.h"
#include "qvxconsts.h"
#include "shared/compound/CompoundDocument.h"
#include "shared/compound/CompoundFileFormat.h"

namespace {

using qvxfile::LegacyForm;
using qvxfile::WorksheetScan;

constexpr uint32_t kSingleMissing = 0x71795142;  // the single nearest the missing value
constexpr size_t kDisplayWords = 15, kDateTimeFormatWord = 3;
constexpr long long kDateTimeFormat = 3;

struct Record {
  long long kind = 0, number = 0, length = 0, fourth = 0;
  unsigned char name[8] = {};
  long long payload = 0;  // bytes
  bool validColumn() const { return number >= 1 && number <= qvxfile::kMostWorksheetColumns; }
};

int32_t Word32(const unsigned char* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
int16_t Word16(const unsigned char* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

// Four characters from the base-100 digits of (code - 32) in value, last character
// in the lowest digits; a negative value gives blanks, as the program's own reader
// takes it.
void Unpack(long long value, char* out) {
  for (int i = 3; i >= 0; --i) {
    out[i] = static_cast<char>(value < 0 ? ' ' : value % 100 + 32);
    if (value > 0) value /= 100;
  }
}

class LegacyFile {
 public:
  explicit LegacyFile(const char* name) : file_(name) {}
  bool opened() const { return file_ != nullptr; }
  const LegacyForm& form() const { return form_; }
  bool failed() const { return std::ferror(file_) != 0; }

  bool Start() {
    if (!qvxfile::ReadLegacyHeader(file_, form_)) return false;
    size_ = qvxfile::FileSize(file_);
    return size_ >= 0;
  }
  bool Rewind() { return _fseeki64(file_, static_cast<long long>(qvxfile::kLegacyHeaderBytes), SEEK_SET) == 0; }

  // The next record header: 1 read, 0 at the end of the file, -1 for a header cut
  // short or a length that does not fit in the bytes left.
  int Next(Record& r) {
    unsigned char head[24];
    const size_t want = form_.current ? 24 : 16;
    const size_t got = std::fread(head, 1, want, file_);
    if (got == 0) return 0;
    if (got < want) return -1;
    if (form_.current) {
      r.kind = Word32(head);
      r.number = Word32(head + 4);
      r.length = Word32(head + 8);
      r.fourth = Word32(head + 12);
      std::memcpy(r.name, head + 16, 8);
      r.payload = r.kind == 129 ? r.length : 4 * r.length;
    } else {
      r.kind = Word16(head);
      r.number = Word16(head + 2);
      r.length = Word16(head + 4);
      r.fourth = Word16(head + 6);
      std::memcpy(r.name, head + 8, 8);
      r.payload = r.kind == 127 || r.kind == 128 ? (r.number == 0 ? 48 : 12) : 4 * r.length;
    }
    const long long at = _ftelli64(file_);
    if (r.length < 0 || at < 0 || r.payload > size_ - at) return -1;
    return 1;
  }
  bool Skip(long long bytes) { return bytes == 0 || _fseeki64(file_, bytes, SEEK_CUR) == 0; }
  bool Read(void* bytes, size_t count) { return std::fread(bytes, 1, count, file_) == count; }

  // The 8-character name of a record ("" when it has none).
  size_t Name(const Record& r, char* out) const {
    if (form_.namesText) {
      std::memcpy(out, r.name, 8);
    } else {
      long long p, q;
      if (form_.current) {
        p = Word32(r.name);
        q = Word32(r.name + 4);
      } else {
        p = Word16(r.name) * 10000LL + Word16(r.name + 2);
        q = Word16(r.name + 4) * 10000LL + Word16(r.name + 6);
      }
      if (p == 0 && q == 0) return 0;
      Unpack(p, out);
      Unpack(q, out + 4);
    }
    size_t n = 8;
    while (n > 0 && (out[n - 1] == ' ' || out[n - 1] == '\0')) --n;
    return n;
  }

 private:
  qvxfile::ReadOnlyFile file_;
  LegacyForm form_;
  long long size_ = 0;
};

// A column record's width of text (0 for a numeric column) and its rows.
struct ColumnShape {
  long long width = 0, units = 0, rows = 0;
};
bool Shape(const Record& r, bool doubles, ColumnShape& s) {
  const long long length = doubles ? r.length / 2 : r.length;
  if (r.fourth >= 0) {
    s = {0, 0, length};
    return true;
  }
  s.width = -r.fourth;
  if (s.width > 80) return false;
  s.units = (s.width + 3) / 4;
  s.rows = length / s.units;
  return true;
}

bool KnownKind(const Record& r, bool current) {
  if (!current) return r.kind == 2 || r.kind == 3 || r.kind == 4 || r.kind == 127 || r.kind == 128;
  switch (r.kind) {
    case 2: case 3: case 4: case 5: case 12: case 13: case 14: case 100: case 101: case 102: case 126: case 127:
    case 128:
      return true;
    default:
      return false;
  }
}

INT2 Scan(LegacyFile& file, WorksheetScan& scan) {
  Record r;
  int got;
  char name[8];
  while ((got = file.Next(r)) == 1) {
    if (!KnownKind(r, file.form().current)) return EFERR_INVALID_FILE_TYPE;
    if (r.kind == 2 || r.kind == 5) scan.constants = true;
    if (r.kind == 4) scan.matrices = true;
    if (r.kind == 13) scan.names = true;
    if (r.kind == 3) {
      ColumnShape s;
      if (!Shape(r, file.form().doubles, s)) return EFERR_INVALID_FILE_TYPE;
      if (r.validColumn()) {
        scan.Column(r.number, static_cast<UINT4>(std::min<long long>(s.rows, UINT32_MAX - 1)));
        if (file.Name(r, name) > 0) scan.names = true;
      }
    }
    if (!file.Skip(r.payload)) return EFERR_READ_WRITE;
  }
  if (file.failed()) return EFERR_READ_WRITE;
  return got < 0 ? EFERR_INVALID_FILE_TYPE : EFERR_NONE;
}

// The columns whose display record gives them the date/time format (current form).
std::vector<bool> DateTimeColumns(LegacyFile& file) {
  std::vector<bool> marked(qvxfile::kMostWorksheetColumns, false);
  if (!file.form().current || !file.Rewind()) return marked;
  Record r;
  bool columnRecordMet = false;
  while (file.Next(r) == 1) {
    const bool display = r.kind == 127 || r.kind == 128;
    if (!display && columnRecordMet) break;
    if (display && r.number != 0) {
      columnRecordMet = true;
      unsigned char words[kDisplayWords * 4] = {};
      const size_t n = static_cast<size_t>(std::min<long long>(r.payload, sizeof words));
      if (!file.Read(words, n)) break;
      if (n >= (kDateTimeFormatWord + 1) * 4 && Word32(words + kDateTimeFormatWord * 4) == kDateTimeFormat &&
          r.validColumn())
        marked[static_cast<size_t>(r.number - 1)] = true;
      if (!file.Skip(r.payload - static_cast<long long>(n))) break;
      continue;
    }
    if (!file.Skip(r.payload)) break;
  }
  return marked;
}

// A text unit of the double form: four characters stored as a single widened to a
// double. A finite double beyond the singles' range was never a widened single: it
// is a damaged unit (narrowing it would overflow, which the program takes for a
// fault of its own arithmetic).
bool NarrowTextUnit(const unsigned char* wideBytes, char* four) {
  double wide;
  std::memcpy(&wide, wideBytes, 8);
  if (std::isfinite(wide) && std::fabs(wide) > std::numeric_limits<float>::max()) return false;
  const float narrow = static_cast<float>(wide);
  std::memcpy(four, &narrow, 4);
  return true;
}

// Sends one column's values: EFERR_NONE, EFERR_READ_WRITE when the file ends early,
// EFERR_INVALID_RECORD for a damaged text unit, EFERR_OUT_OF_MEMORY when the
// callback refuses.
INT2 SendValues(LegacyFile& file, const Record& r, bool dateTime, UINT4 firstRow, qvxfile::CellSender& send) {
  const bool doubles = file.form().doubles;
  ColumnShape s;
  Shape(r, doubles, s);
  const UINT4 col = static_cast<UINT4>(r.number - 1);
  const size_t unitBytes = doubles ? 8 : 4;
  const size_t rowBytes = s.width > 0 ? static_cast<size_t>(s.units) * unitBytes : unitBytes;
  unsigned char bytes[80 * 2];
  char text[84];
  for (long long i = 0; i < s.rows; ++i) {
    if (!file.Read(bytes, rowBytes)) return EFERR_READ_WRITE;
    const UINT4 row = static_cast<UINT4>(i) + firstRow;
    if (s.width > 0) {
      for (long long u = 0; u < s.units; ++u) {
        if (!doubles) std::memcpy(text + 4 * u, bytes + 4 * u, 4);
        else if (!NarrowTextUnit(bytes + 8 * u, text + 4 * u)) return EFERR_INVALID_RECORD;
      }
      if (!send.Text(row, col, text, static_cast<size_t>(s.width))) return EFERR_OUT_OF_MEMORY;
      continue;
    }
    double value;
    if (doubles) {
      std::memcpy(&value, bytes, 8);
      if (value == kMissingValue) continue;
    } else {
      uint32_t bits;
      std::memcpy(&bits, bytes, 4);
      if (bits == kSingleMissing) continue;
      float single;
      std::memcpy(&single, bytes, 4);
      value = single;
    }
    if (!send.Number(row, col, value, dateTime ? DT_DATETIME : DT_REAL)) return EFERR_OUT_OF_MEMORY;
  }
  return file.Skip(r.payload - s.rows * static_cast<long long>(rowBytes)) ? EFERR_NONE : EFERR_READ_WRITE;
}

INT2 SendCells(LegacyFile& file, const WorksheetScan& scan, const std::vector<bool>& dateTime,
               qvxfile::CellSender& send) {
  if (!file.Rewind()) return EFERR_READ_WRITE;
  Record r;
  char name[120];
  while (file.Next(r) == 1) {
    if (r.kind == 3 && r.validColumn()) {
      const size_t n = file.Name(r, name);
      if (n > 0 && !send.Text(0, static_cast<UINT4>(r.number - 1), name, n)) return EFERR_OUT_OF_MEMORY;
      if (const INT2 code = SendValues(file, r, dateTime[static_cast<size_t>(r.number - 1)], scan.nameRows(), send);
          code != EFERR_NONE)
        return code;
      continue;
    }
    if (r.kind == 13 && r.validColumn() && file.form().current) {
      // The full name: its first fourth characters, no more than the payload holds.
      const size_t n = static_cast<size_t>(std::clamp<long long>(r.fourth, 0, std::min<long long>(r.payload, 117)));
      if (!file.Read(name, n)) return EFERR_READ_WRITE;
      if (n > 0 && !send.Text(0, static_cast<UINT4>(r.number - 1), name, n)) return EFERR_OUT_OF_MEMORY;
      if (!file.Skip(r.payload - static_cast<long long>(n))) return EFERR_READ_WRITE;
      continue;
    }
    if (!file.Skip(r.payload)) return EFERR_READ_WRITE;
  }
  return EFERR_NONE;
}

// Whether the file is a compound file whose "Worksheet" stream begins with the
// program's header record.
bool CurrentWorksheet(const char* fileName) {
  HANDLE handle = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  std::shared_ptr<cfb::Document> document;
  if (FAILED(cfb::OpenDocument(cfb::FileSource(handle), document))) return false;
  const int64_t stream = document->find(0, u"Worksheet");
  if (stream < 0 || document->entries()[static_cast<size_t>(stream)].type != cfb::kStream) return false;
  unsigned char head[24];
  size_t got = 0;
  if (FAILED(document->read(static_cast<uint32_t>(stream), 0, head, sizeof head, got)) || got != sizeof head)
    return false;
  return Word32(head) == 1 && std::memcmp(head + 16, "QVX12   ", 8) == 0;
}

class LegacyReader final : public qvxfile::NativeWorksheetReader {
 public:
  explicit LegacyReader(const char* fileName) : file_(fileName) {}
  bool opened() const override { return file_.opened(); }
  bool Start() override { return file_.Start(); }
  INT2 Scan(WorksheetScan& scan) override { return ::Scan(file_, scan); }
  INT2 Send(const WorksheetScan& scan, qvxfile::CellSender& send) override {
    return SendCells(file_, scan, DateTimeColumns(file_), send);
  }

 private:
  LegacyFile file_;
};

}  // namespace

INT2 IsQuorvexWks(const char* fileName) {
  if (!fileName) return 0;
  {
    LegacyFile file(fileName);
    if (!file.opened()) return 0;
    if (file.Start()) return 1;
  }
  return CurrentWorksheet(fileName) ? 2 : 0;
}

INT2 ReadQuorvexWks(const char* fileName, EFCELLPROC cellProc, MCALLERWORD user, _EFILEOPTIONS* options,
                    _PREVIEWINFO* preview, INT4 sizingPass) {
  LegacyReader reader(fileName);
  return qvxfile::ReadNativeWorksheet(reader, "QXWRead", FILE_QXW_PRE12, cellProc, user, options, preview,
                                      sizingPass);
}

INT2 CreateQuorvexWks(const char*, EFSUPPLYPROC, MCALLERWORD) { return 0; }
