// What the readers of the portable and the older native worksheets share (see
// NativeWorksheetCells.h).
#include "NativeWorksheetCells.h"

#include <algorithm>
#include <cctype>

namespace qvxfile {

// Runs the read that the worksheet readers have in common and hands its cells to the caller's
// callback. ReadNativeWorksheet takes a reader through its header test, its scan and its sending
// in that order, because the table's size has to go out before the cells. WorksheetScan carries
// the results between these steps, and CellSender remembers a refusal by the callback. Column
// numbers must lie from 1 to 1000, as they index the lengths directly: column 3 is stored at index
// 2. ReadLegacyHeader stands apart and works on raw header bytes.
void WorksheetScan::Column(long long number, UINT4 length) {
  // A column number out of order counts no column beyond the highest one met, so that
  // no empty column is announced.
  columns = std::max(columns, static_cast<UINT4>(number));
  longest = std::max(longest, length);
  lengths[static_cast<size_t>(number - 1)] = length;
}

void SetScanOptions(const WorksheetScan& scan, _EFILEOPTIONS* options, UINT4 fileType) {
  if (!options) return;
  options->u4DetectedFileType = fileType;
  // Without names the two names row fields below keep what the caller had in them; the first data
  // row is set in both cases.
  options->u4VarNames = scan.names ? 1 : 0;
  if (scan.names) {
    options->u4NamesRowIndex = 0;
    options->u4NamesRowGiven = 1;
  }
  options->u4FirstRowIndex = scan.nameRows();
  options->u4FirstRowGiven = 1;
}

bool CellSender::Send() {
  if (refused_) return false;
  // An answer of 0 is the refusal, and it sticks: later sends return false without reaching the
  // callback.
  refused_ = proc_(&cell_, user_) == 0;
  return !refused_;
}

bool CellSender::Dimensions(const WorksheetScan& scan) {
  cell_ = _DATATYPE{};
  cell_.u4Type = DT_DIMENSIONS;
  // An empty file is still announced as one row by one column. A longest column of 20 with names
  // gives 21 rows.
  cell_.u4Row = std::max(1u, scan.rows());
  cell_.u4Col = std::max(1u, scan.columns);
  return Send();
}

bool CellSender::Number(UINT4 row, UINT4 col, double value, UINT4 type) {
  cell_ = _DATATYPE{};
  cell_.u4Row = row;
  cell_.u4Col = col;
  cell_.u4Type = type;
  cell_.dValue = value;
  return Send();
}

bool CellSender::Text(UINT4 row, UINT4 col, const char* bytes, size_t count) {
  cell_ = _DATATYPE{};
  cell_.u4Row = row;
  cell_.u4Col = col;
  cell_.u4Type = DT_STRING;
  SetCellText(cell_, reinterpret_cast<const unsigned char*>(bytes), count);
  return Send();
}

void GiveDeclaredLengths(const WorksheetScan& scan, _PREVIEWINFO* preview) {
  if (!preview || !preview->pColumns) return;
  // The smallest of the three limits keeps both arrays in bounds: 12 scanned columns with room for
  // 10 give 10.
  const UINT4 n = std::min({scan.columns, preview->u4Cols, static_cast<UINT4>(kMostWorksheetColumns)});
  for (UINT4 c = 0; c < n; ++c) preview->pColumns[c].u4DeclaredLength = scan.lengths[c];
}

void NoteIgnoredObjects(const WorksheetScan& scan, INT4 sizingPass) {
  if (!sizingPass) return;
  const char* text = scan.constants && scan.matrices ? "Constants and Matrices in worksheet ignored."
                     : scan.constants                ? "Constants in worksheet ignored."
                     : scan.matrices                 ? "Matrices in worksheet ignored."
                                                     : nullptr;
  if (text) mMessageBox(text, BoxCaption(), MB_OK);
}

INT2 ReadNativeWorksheet(NativeWorksheetReader& reader, const char* module, UINT4 fileType, EFCELLPROC cellProc,
                         MCALLERWORD user, _EFILEOPTIONS* options, _PREVIEWINFO* preview, INT4 sizingPass) {
  if (!cellProc) {
    mAssert("UserFn", module, __LINE__, MFALSE, 0);
    return EFERR_INVALID_PARAMETERS;
  }
  if (!reader.opened()) return EFERR_FILE_NOT_FOUND;
  if (!reader.Start()) return EFERR_INVALID_FILE_TYPE;
  WorksheetScan scan;
  INT2 code = reader.Scan(scan);
  if (code != EFERR_NONE) return code;
  SetScanOptions(scan, options, fileType);
  CellSender send(cellProc, user);
  if (!send.Dimensions(scan)) return EFERR_OUT_OF_MEMORY;
  GiveDeclaredLengths(scan, preview);
  code = reader.Send(scan, send);
  if (code != EFERR_NONE) return code;
  NoteIgnoredObjects(scan, sizingPass);
  return EFERR_NONE;
}

long long FileSize(std::FILE* file) {
  // The position is put back at the end, so a size can be asked for in the middle of a read.
  const long long at = _ftelli64(file);
  if (at < 0 || _fseeki64(file, 0, SEEK_END) != 0) return -1;
  const long long size = _ftelli64(file);
  return _fseeki64(file, at, SEEK_SET) == 0 ? size : -1;
}

}  // namespace qvxfile

namespace qvxfile {

namespace {

// Compares exactly n bytes, since the header is raw file data with no closing zero.
bool SameIgnoringCase(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

bool ReadLegacyHeader(std::FILE* file, LegacyForm& form) {
  char header[kLegacyHeaderBytes];
  // A file shorter than the header is turned down with the form untouched.
  if (std::fread(header, 1, kLegacyHeaderBytes, file) != kLegacyHeaderBytes) return false;
  if (!SameIgnoringCase(header, "WORKSHEET STORED BY QUORVEX VERSION", 35) &&
      !SameIgnoringCase(header, "WORKSHEET STORED BY QUORVEX RELEASE", 35))
    return false;
  form.current = header[64] == 'E' || header[64] == 'e';
  form.namesText = header[65] == 'A' || header[64] == 'A';
  form.doubles = header[66] == 'D';
  return true;
}

}  // namespace qvxfile
