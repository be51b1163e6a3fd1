// Worksheet storage queries (see WorksheetFileQueries.h).
#include "files/store/WorksheetFileQueries.h"

#include <objbase.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "files/store/DataFileLibrary.h"
#include "files/store/TransferColumns.h"
#include "qvxbase.h"
#include "worksheet/WorkRecordStream.h"
#include "worksheet/WorkRecords.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/WorksheetStorage.h"

namespace {

// Answers questions about a stored worksheet by walking the records of its stream, without
// building a worksheet. Each query opens the stream for itself and lets the finder stop at the
// first byte of the wanted record, from where a record reader takes it whole. Cell delivery asks
// for the size first, announces the dimensions, then searches for the columns one by one and
// passes their names and values to the callback through a single reused cell. It also reads the
// transfer's preview settings and fills in the column entries shared with the data file library.
constexpr INT4 kFound = 0;
constexpr INT4 kNotFound = 1;
constexpr INT4 kOpenRows = 100;     // rows a column delivers unless the transfer merges
constexpr INT4 kLastColumn = 1000;  // columns numbered above it are never read
constexpr INT4 kDateTimeFormat = 2;
constexpr INT4 kLongestDescription = 0x7FFFFFFF;

// The worksheet stream of the storage, opened for reading, exclusively; released
// when the object goes.
class WorksheetStream {
 public:
  explicit WorksheetStream(IStorage* storage) {
    wchar_t name[63];
    mCharToWChar(WORKSHEET_STREAM_NAME, name, sizeof name);
    // Structured storage requires exclusive sharing for a stream inside a storage, so two of these
    // objects must not hold the same stream at once. A null storage becomes an error status
    // instead of a call through null.
    status_ = storage ? storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream_)
                      : STG_E_INVALIDPOINTER;
    // The destructor and the callers test only the pointer, so it must be null after a failed
    // open.
    if (FAILED(status_)) stream_ = nullptr;
  }
  ~WorksheetStream() {
    if (stream_) stream_->Release();
  }
  WorksheetStream(const WorksheetStream&) = delete;
  WorksheetStream& operator=(const WorksheetStream&) = delete;
  IStream* get() const { return stream_; }
  INT4 status() const { return stream_ ? 0 : static_cast<INT4>(status_); }

 private:
  IStream* stream_ = nullptr;
  HRESULT status_ = S_OK;
};

// A negative count moves back. The result is 0 on success, otherwise the failure code of Seek.
INT4 SeekBy(IStream* stream, LONGLONG bytes, DWORD origin = STREAM_SEEK_CUR) {
  LARGE_INTEGER move = {};
  move.QuadPart = bytes;
  return static_cast<INT4>(stream->Seek(move, origin, nullptr));
}

// The next record's type and length, or false at the end of the stream.
bool NextHead(IStream* stream, INT4& type) {
  // Reads only the type word and leaves the stream just behind it; Find steps back over it. A
  // failed read or an incomplete word counts as the end of the stream.
  unsigned char bytes[workrecord::kInt4Size];
  ULONG got = 0;
  if (FAILED(stream->Read(bytes, sizeof bytes, &got)) || got != sizeof bytes) return false;
  type = workrecord::GetInt4(bytes);
  return true;
}

// A copy of the text, cut to the room.
char* NewText(const std::string& text, size_t room) {
  // The room does not include the terminator: with room 256, a text of 300 characters gives an
  // array of 257 bytes.
  const size_t n = std::min(text.size(), room);
  char* copy = new char[n + 1];
  memcpy(copy, text.data(), n);
  copy[n] = '\0';
  return copy;
}

// Delivers one cell; false when the callback asks to stop.
bool Deliver(EFCELLPROC callback, MCALLERWORD user, _DATATYPE& cell) { return callback(&cell, user) != 0; }

void SetText(_DATATYPE& cell, const char* text) {
  // Clearing the whole field and copying at most one byte less than its size keeps the text
  // terminated, even when it is cut.
  memset(cell.tValue, 0, sizeof cell.tValue);
  if (text) memcpy(cell.tValue, text, strnlen(text, sizeof cell.tValue - 1));
}

// One column's cells: the name in row 0, then its rows up to the limit. The
// declared length goes to the column's entry when the transfer has one. False
// when the callback stopped or the record could not be read.
bool DeliverColumn(WorkRecordFinder& finder, IStream* stream, INT4 c, INT4 rows, EFCELLPROC callback,
                   MCALLERWORD user, _DATATYPE& cell) {
  // Find searches forward from the current position, so the rewind lets columns be found in
  // whatever order their records stand.
  if (SeekBy(stream, 0, STREAM_SEEK_SET) != 0) return false;
  const INT4 found = finder.Find(stream, WORK_RECORD_COLUMN, c);
  // A column without a record is not an error: it goes on as an empty WorkColumn, delivering its
  // name cell and no rows. Only a stream or record failure ends the delivery here.
  if (found != kFound && found != kNotFound) return false;
  WorkColumn column;
  if (found == kFound) {
    WorkColumnRecordReader reader(&column);
    if (reader.ReadHeader(stream) != 0 || reader.ReadRest(stream) != 0) return false;
  }
  const WorkVariableData& data = column.cmVarData;
  const bool text = data.mGeteDataType() == DATA_TEXT;
  // With a limit of 100, a column of 250 rows delivers 100 and one of 30 delivers 30. The limit
  // must not be negative, because clamp needs ordered bounds; mReadWorksheetCells sees to that.
  const INT4 deliver = found == kFound ? std::clamp(data.mGetRowCt(), 0, rows) : 0;
  COLUMNINFO* entry = nullptr;
  // Column numbers start at 1 in the worksheet, but at 0 in the column entries and in the cells.
  if (mEFileGetColumnInfo(static_cast<UINT4>(c - 1), &entry)) entry->u4DeclaredLength = static_cast<UINT4>(deliver);

  // The cell still holds what was delivered before it. Clearing it also sets the row to 0, the row
  // of the names.
  memset(&cell, 0, sizeof cell);
  cell.u4Col = static_cast<UINT4>(c - 1);
  cell.u4Type = DT_STRING;
  SetText(cell, column.mGetVariableName());
  if (!Deliver(callback, user, cell)) return false;
  // Text is decided first, so a date/time format matters only for numeric columns. Date/time
  // values travel in dValue just as plain numbers do; only the type tells them apart.
  const UINT4 valueType = text                                                   ? DT_STRING
                          : column.format && column.format->mGetFormatKind() == kDateTimeFormat ? DT_DATETIME
                                                                                 : DT_REAL;
  char buffer[kCellTextBytes];
  for (INT4 r = 1; r <= deliver; ++r) {
    memset(&cell, 0, sizeof cell);
    cell.u4Row = static_cast<UINT4>(r);
    cell.u4Col = static_cast<UINT4>(c - 1);
    cell.u4Type = valueType;
    if (text) {
      data.mGetTextValue(r, 1, buffer, sizeof buffer);
      SetText(cell, buffer);
    } else {
      cell.dValue = data.mGetNumericValue(r, 1);
    }
    if (!Deliver(callback, user, cell)) return false;
  }
  return true;
}

void NoteLeftOut(INT4 constants, INT4 matrices) {
  // Both arguments are the highest numbers from the size record, so any non-zero value means that
  // some may exist. With 3 and 0 only the constants are mentioned, and with 0 and 0 no box
  // appears.
  const char* text = constants && matrices ? "Constants and Matrices in worksheet ignored."
                     : constants           ? "Constants in worksheet ignored."
                     : matrices            ? "Matrices in worksheet ignored."
                                           : nullptr;
  if (text) mMessageBox(text, mProgramTitle(), MB_OK | MB_ICONINFORMATION);
}

}  // namespace

INT4 WorkRecordFinder::Find(IStream* stream, INT4 type, INT4 number) {
  INT4 next = 0;
  while (NextHead(stream, next)) {
    // Back to the record's first byte, where a caller expects a found record and where
    // mReadAnyWorkRecord has to start.
    INT4 status = SeekBy(stream, -static_cast<LONGLONG>(workrecord::kInt4Size));
    if (status != 0) return status;
    // A number of 0 or below accepts the first record of the type, which is how the size and
    // description records are looked up.
    if (next == type && number <= 0) return kFound;
    if (next == type) {
      // Twelve header bytes and the first payload word, which holds the number at offset 12. The
      // stream is then moved back, so a match and a mismatch both continue from the record's
      // start.
      unsigned char bytes[16];
      status = workrecord::ReadExactly(stream, bytes, sizeof bytes);
      if (status != 0) return status;
      status = SeekBy(stream, -16);
      if (status != 0) return status;
      if (workrecord::GetInt4(bytes + 12) == number) return kFound;
    }
    // Passes over the whole record; without it the loop would read the same type word again.
    status = mReadAnyWorkRecord(stream);
    if (status != 0) return status;
  }
  return kNotFound;
}

INT4 mReadWorksheetDescription(WorkRecordFinder& finder, IStorage* storage, DESCRIPTIONINFO* description) {
  WorksheetStream stream(storage);
  if (!stream.get()) return stream.status();
  INT4 status = finder.Find(stream.get(), WORK_RECORD_DESCRIPTION, 0);
  if (status != kFound) return status;
  workrecord::Payload bytes;
  status = workrecord::ReadWholeRecord(stream.get(), WORK_RECORD_DESCRIPTION, bytes);
  if (status != 0) return status;
  workrecord::PayloadReader payload(bytes);
  // Texts can only be read in sequence, so this one is read to reach the creator behind it.
  payload.Text(kLongestDescription);  // the title is not part of the description
  const std::string creator = payload.Text(kLongestDescription);
  const std::string dates = payload.Text(kLongestDescription);
  const std::string comments = payload.Text(kLongestDescription);
  // One check covers all four reads, since a failed reader stays failed. It comes before the first
  // allocation, so a damaged record leaves the description untouched.
  if (!payload.ok()) return WORK_STATUS_DAMAGED;
  if (description) {
    description->tCreator = NewText(creator, 256);
    description->tDate = NewText(dates, 256);
    description->tComment = NewText(comments, 1024);
  }
  return 0;
}

INT4 mReadWorksheetSize(WorkRecordFinder& finder, IStorage* storage, INT4& highestColumn, INT4& rowCount,
                        INT4& highestConstant, INT4& highestMatrix) {
  WorksheetStream stream(storage);
  if (!stream.get()) return stream.status();
  const INT4 status = finder.Find(stream.get(), WORK_RECORD_SIZE, 0);
  if (status != kFound) return status;
  WorkSizeRecord size;
  const INT4 read = size.Read(stream.get(), nullptr);
  if (read != 0) return read;
  // The results are assigned only after the record was read completely; on any earlier return the
  // caller's variables keep their values.
  highestColumn = size.highestColumn;
  rowCount = size.rowCount;
  highestConstant = size.highestConstant;
  highestMatrix = size.highestMatrix;
  return 0;
}

// The column count is bounded by the columns a worksheet can hold, so a size record
// that claims more makes no endless scan; rows below 0 count as none.
INT4 mReadWorksheetCells(WorkRecordFinder& finder, IStorage* storage, EFCELLPROC callback, MCALLERWORD user,
                         _EFILEOPTIONS* options, INT4 showMessages) {
  // The callback receives this same cell every time, so it must copy whatever it wants to keep.
  std::unique_ptr<_DATATYPE> cell(new (std::nothrow) _DATATYPE{});
  if (!cell) {
    mAssert("pDatatype", "WorksheetFileQueries", __LINE__, MFALSE, 0);
    return 0;
  }
  INT4 columns = 0, rows = 0, constants = 0, matrices = 0;
  if (mReadWorksheetSize(finder, storage, columns, rows, constants, matrices) != 0) return 0;
  columns = std::clamp(columns, 0, kLastColumn);
  rows = std::max(rows, 0);
  const _PREVIEWINFO* preview = mEFileRecords().preview.get();
  // Without preview information the transfer counts as not merging. A sheet of 5000 rows is then
  // cut to 100, while a merge gets all 5000.
  if (!(preview && preview->i4Merge) && rows > kOpenRows) rows = kOpenRows;
  if (options) {
    // The names are in row index 0, entered as row 1, and the values begin at index 1, entered as
    // row 2: the index counts from 0 and the entered row from 1.
    options->u4VarNames = 1;
    options->u4NamesRowIndex = 0;
    options->u4NamesRowEntered = 1;
    options->u4NamesRowGiven = 1;
    options->u4FirstRowIndex = 1;
    options->u4FirstRowEntered = 2;
    options->u4FirstRowGiven = 1;
    options->u4DetectedFileType = FILE_QXW;
  }
  bool complete = false;
  cell->u4Type = DT_DIMENSIONS;
  // The names take a row of their own, so 100 rows are announced as 101. A worksheet without
  // columns is still announced with one.
  cell->u4Row = static_cast<UINT4>(std::max(rows + 1, 1));
  cell->u4Col = static_cast<UINT4>(std::max(columns, 1));
  // Without a callback, or when it stops at the dimensions, no column is read and the result is 0.
  if (callback && Deliver(callback, user, *cell)) {
    // The stream opened for the size query is already released by now, which the exclusive opening
    // requires.
    WorksheetStream stream(storage);
    complete = stream.get() != nullptr;
    // The first column that fails or is stopped ends the loop and makes the result 0. With no
    // columns the result is 1 as soon as the stream opens.
    for (INT4 c = 1; complete && c <= columns; ++c)
      complete = DeliverColumn(finder, stream.get(), c, rows, callback, user, *cell);
  }
  // Shown even when the delivery stopped early, since the counts come from the size record.
  if (showMessages) NoteLeftOut(constants, matrices);
  return complete ? 1 : 0;
}
