// What the readers of the portable and the older native worksheets share: the
// results of the scan that sizes a file before any cell is sent, the options they
// set from it, the cells they send and the notes on constants and matrices.
#pragma once
#include <cstdio>
#include <vector>

#include "FileLibrary.h"

namespace qvxfile {

inline constexpr long long kMostWorksheetColumns = 1000;

// A file opened for reading with a buffer of 64 KiB, closed with the object; it
// stands where a FILE* is asked for (null when it could not be opened).
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const char* name) : file_(name ? std::fopen(name, "rb") : nullptr) {
    if (file_) std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
  }
  ~ReadOnlyFile() {
    if (file_) std::fclose(file_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  operator std::FILE*() const { return file_; }

 private:
  std::FILE* file_;
};

struct WorksheetScan {
  std::vector<UINT4> lengths = std::vector<UINT4>(kMostWorksheetColumns, 0);  // by column number - 1
  UINT4 longest = 0;   // the longest column
  UINT4 columns = 0;   // the highest column number met
  bool names = false;  // a column has a name
  bool constants = false, matrices = false;
  UINT4 rows() const { return longest + (names ? 1u : 0u); }
  UINT4 nameRows() const { return names ? 1u : 0u; }
  // A column of the given number (1 to 1000) and length.
  void Column(long long number, UINT4 length);
};

// The options a scan gives: the detected file type, and the names row and the first
// data row (names in row 0 and data from row 1, or data from row 0).
void SetScanOptions(const WorksheetScan& scan, _EFILEOPTIONS* options, UINT4 fileType);

// Sends one cell and keeps its answer; every send after a refusal is passed over.
class CellSender {
 public:
  CellSender(EFCELLPROC proc, MCALLERWORD user) : proc_(proc), user_(user) {}
  bool refused() const { return refused_; }
  bool Dimensions(const WorksheetScan& scan);
  bool Number(UINT4 row, UINT4 col, double value, UINT4 type = DT_REAL);
  // A text of at most count bytes, ended early by a zero byte.
  bool Text(UINT4 row, UINT4 col, const char* bytes, size_t count);

 private:
  bool Send();
  EFCELLPROC proc_;
  MCALLERWORD user_;
  _DATATYPE cell_{};
  bool refused_ = false;
};

// What a reader of one of the two forms does between the checks and the notes: its
// file opened, its header test, its scan and the sending of its cells.
class NativeWorksheetReader {
 public:
  virtual ~NativeWorksheetReader() = default;
  virtual bool opened() const = 0;
  virtual bool Start() = 0;
  virtual INT2 Scan(WorksheetScan& scan) = 0;
  virtual INT2 Send(const WorksheetScan& scan, CellSender& send) = 0;
};

// The read both readers share: code 1 without a callback (the assertion names the
// module), 3 when the file is not open, 7 when its header fails; then the scan, the
// options, DT_DIMENSIONS, the declared lengths, the cells and, in the sizing pass,
// the note on what was passed over.
INT2 ReadNativeWorksheet(NativeWorksheetReader& reader, const char* module, UINT4 fileType, EFCELLPROC cellProc,
                         MCALLERWORD user, _EFILEOPTIONS* options, _PREVIEWINFO* preview, INT4 sizingPass);

// Copies the scanned column lengths into the declared lengths of the caller's column
// entries, no more than the caller's column count.
void GiveDeclaredLengths(const WorksheetScan& scan, _PREVIEWINFO* preview);

// In the sizing pass, the note on the constants and matrices the read passed over.
void NoteIgnoredObjects(const WorksheetScan& scan, INT4 sizingPass);

// The file's size, or -1.
long long FileSize(std::FILE* file);

}  // namespace qvxfile

namespace qvxfile {

// The forms of the older native worksheet its 80-byte header tells: the current form
// (24-byte records) or the oldest (16-byte records of 16-bit words), names stored as
// text or packed, values as singles or doubles.
struct LegacyForm {
  bool current = false, namesText = false, doubles = false;
};
inline constexpr size_t kLegacyHeaderBytes = 80;

// Reads the 80-byte header; true when it carries the format's mark (in either
// wording), with the form it tells.
bool ReadLegacyHeader(std::FILE* file, LegacyForm& form);

}  // namespace qvxfile
