// The cell buffer of the transfer state (see TransferBuffer.h).
#include "files/store/TransferBuffer.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "interp/RunTimeErrors.h"
#include "qvxbase.h"
#include "qvxservice.h"

namespace {

// Stores import cells by row and column, either in locked global memory blocks or in a temporary
// file. mAllocateCellBuffer releases the old buffer, records the dimensions and picks the mode;
// after that the put and get calls look at ppColumns and pBufferFile to tell which mode holds. The
// handles live in the preview record, the dimensions and record size in the transfer state, and
// both must agree until Release has used them to free the buffer. Access before a successful
// allocation or after the release is refused with a queued run-time error.
constexpr char kCaption[] = "File Conversion";
constexpr UINT4 kTextRecordBytes = 88;
constexpr UINT4 kNumberRecordBytes = 16;
constexpr int kBufferNameTries = 16;  // free names tried when others take them first
constexpr size_t kMemoryTextChars = 80;
constexpr size_t kDiskTextChars = 79;
constexpr INT4 kOutsideBuffer = 30;  // "File format is corrupt": a cell outside the buffer, or no buffer

constinit ServiceSlot<TransferSettings> g_settings;

// One cell in memory: the type, a word not used, and the value (a text is a
// string-pool copy).
struct MemoryCell {
  UINT4 type;
  UINT4 unused;
  union {
    double number;
    UINT4 word;
    char* text;
  };
};
// The size is fixed because AllocateMemory counts 16 bytes per cell when it compares the need with
// the free memory.
static_assert(sizeof(MemoryCell) == 16);

TransferBufferState& State() { return mTransferBufferState(); }

_PREVIEWINFO& Preview() {
  EFileRecords& r = mEFileRecords();
  if (!r.preview) r.preview = std::make_unique<_PREVIEWINFO>();
  return *r.preview;
}

bool IsText(UINT4 type) { return type == DT_STRING || type == DT_DATETEXT; }
bool IsNumber(UINT4 type) { return type == DT_REAL || type == DT_DATETIME; }
// A NaN fails both comparisons and so counts as out of range; 1E18 itself still passes.
bool InRange(double v) { return v > -1.001E18 && v < 1.001E18; }

INT4 Fail(INT4 code) {
  mPushRunTimeError(&code);
  return code;
}

// The run-time error of a failed access to the buffer file: a full disk or too many
// open files say so, anything else is the access's own error.
INT4 FileError(INT4 otherwise) {
  // Meaningful only right after the failed call, while errno still holds its reason.
  switch (errno) {
    case ENOSPC: return kBufferFileDiskFull;
    case EMFILE: case ENFILE: return kBufferFileTooManyFiles;
    default: return otherwise;
  }
}

MemoryCell* Column(UINT4 column) { return static_cast<MemoryCell*>(Preview().ppColumns[column]); }

// Walks rows + 1 slots per column, as AllocateMemory makes them, so the dimensions must be those
// of the allocation. Null columns are skipped, which lets it clear up a buffer whose later columns
// were not made.
void FreeMemoryBuffer(_PREVIEWINFO& p, UINT4 columns, UINT4 rows) {
  if (!p.hBufferBlock) return;
  for (UINT4 c = 0; c < columns; ++c) {
    MemoryCell* cells = static_cast<MemoryCell*>(p.ppColumns[c]);
    if (!cells) continue;
    for (UINT4 r = 0; r <= rows; ++r)
      if (IsText(cells[r].type) && cells[r].text) mStringPoolFree(cells[r].text);
    HGLOBAL block = GlobalHandle(cells);
    GlobalUnlock(block);
    GlobalFree(block);
  }
  GlobalUnlock(p.hBufferBlock);
  GlobalFree(p.hBufferBlock);
  p.hBufferBlock = nullptr;
  p.ppColumns = nullptr;
}

bool AllocateMemory(_PREVIEWINFO& p, UINT4 rows, UINT4 columns) {
  // 10,000 rows by 50 columns need 8,000,000 bytes; with that much free memory or less, the memory
  // mode is given up. The figure covers the cell slots, not the text copies.
  const unsigned long long bytes = 16ull * rows * columns;
  if (bytes >= mTransferSettings().freeMemory()) return false;
  // GHND zeroes the block, so columns not reached yet are null; the column blocks are zeroed too
  // and start with no text pointer for the free loop to follow.
  p.hBufferBlock = GlobalAlloc(GHND, (columns + 1ull) * sizeof(void*));
  if (!p.hBufferBlock) return false;
  p.ppColumns = static_cast<void**>(GlobalLock(p.hBufferBlock));
  for (UINT4 c = 0; p.ppColumns && c < columns; ++c) {
    HGLOBAL block = GlobalAlloc(GHND, (rows + 1ull) * sizeof(MemoryCell));
    p.ppColumns[c] = block ? GlobalLock(block) : nullptr;
    if (!p.ppColumns[c]) {
      FreeMemoryBuffer(p, columns, rows);
      return false;
    }
  }
  if (p.ppColumns) return true;
  FreeMemoryBuffer(p, columns, rows);
  return false;
}

}  // namespace

// A new file of the size, created exclusively; 0, or the run-time error that says
// why it cannot be had.
INT4 TransferSettings::createSizedFile(const char* name, unsigned long long bytes) {
  HANDLE file = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_TOO_MANY_OPEN_FILES ? kBufferFileTooManyFiles : kBufferFileNotCreated;
  // Setting the end of the file claims the whole size now, so a lack of space shows here and not
  // halfway through the import.
  LARGE_INTEGER size;
  size.QuadPart = static_cast<LONGLONG>(bytes);
  const bool sized = SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  if (sized) return 0;
  DeleteFileA(name);
  return kBufferFileDiskFull;
}

namespace {

// Tries records of 88 bytes first and 16 second: 1,000 rows by 10 columns ask for 880,000 bytes,
// then 160,000. Declining the question returns false with no run-time error queued.
bool AllocateDisk(_PREVIEWINFO& p, UINT4 rows, UINT4 columns) {
  const std::string question =
      "Not enough memory to convert file using the quick conversion. A slower conversion option is available.\n\n"
      "Use the slower conversion option (Yes,no)";
  if (mMessageBox(question.c_str(), kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  const unsigned long long cells = 1ull * rows * columns;
  TransferBufferState& s = State();
  TransferSettings& settings = mTransferSettings();
  // The name service only finds a name free; another process may create that file before we do,
  // and the exclusive create then fails. A name found taken is given up for the next free one,
  // never deleted: the file is someone else's.
  const auto nameTaken = [&p] { return GetFileAttributesA(p.tBufferFile) != INVALID_FILE_ATTRIBUTES; };
  INT4 code = kBufferFileNotCreated;
  for (int attempt = 0; attempt < kBufferNameTries; ++attempt) {
    if (!mMakeTempName(p.tBufferFile) || !*p.tBufferFile) return Fail(kBufferFileNoTempName), false;
    code = settings.createSizedFile(p.tBufferFile, cells * kTextRecordBytes);
    if (code == 0) {
      s.recordBytes = kTextRecordBytes;
      break;
    }
    // A taken name says nothing about disk space, so a new name is tried at the full record size
    // before settling for numbers only.
    if (code == kBufferFileNotCreated && nameTaken()) continue;
    code = settings.createSizedFile(p.tBufferFile, cells * kNumberRecordBytes);
    if (code == 0) {
      s.recordBytes = kNumberRecordBytes;
      break;
    }
    if (code != kBufferFileNotCreated || !nameTaken()) break;
  }
  if (code != 0) return Fail(code), false;
  p.pBufferFile = fopen(p.tBufferFile, "r+b");
  if (p.pBufferFile) return true;
  code = FileError(kBufferFileNotCreated);
  DeleteFileA(p.tBufferFile);
  Fail(code);
  return false;
}

bool Seek(UINT4 row, UINT4 column) {
  const TransferBufferState& s = State();
  // Columns lie one after another: with 100 rows and 88-byte records, row 5 of column 2 is record
  // 205, at byte 18,040. The 64-bit factor keeps large products from wrapping in 32 bits.
  const long long offset = (1ll * column * s.rows + row) * s.recordBytes;
  return _fseeki64(Preview().pBufferFile, offset, SEEK_SET) == 0;
}

INT4 PutMemory(const _DATATYPE& cell, UINT4 row, UINT4 column) {
  MemoryCell& slot = Column(column)[row];
  // A slot may be written again, so its old text goes back to the pool before the pointer is
  // cleared.
  if (IsText(slot.type) && slot.text) mStringPoolFree(slot.text);
  slot = MemoryCell{};
  slot.type = cell.u4Type;
  if (cell.u4Type == DT_DIMENSIONS || cell.u4Type == DT_INTEGER || cell.u4Type == DT_BOOLEAN) {
    slot.word = cell.u4Value;
  } else if (IsNumber(cell.u4Type)) {
    slot.number = cell.dValue;
  } else if (IsText(cell.u4Type)) {
    const size_t length = strnlen(cell.tValue, kMemoryTextChars);
    slot.text = static_cast<char*>(mStringPoolAlloc(length + 1));
    if (slot.text) {
      memcpy(slot.text, cell.tValue, length);
      slot.text[length] = '\0';
    } else {
      // Without room for the copy the cell becomes missing, so a slot stored as text comes with a
      // text pointer.
      slot.type = DT_MISSING;
    }
  } else if (cell.u4Type != DT_MISSING && cell.u4Type != DT_SKIPROW && cell.u4Type != DT_BLANK) {
    mAssert("FALSE", "TransferBuffer", __LINE__, MFALSE, 0);
    slot.type = DT_MISSING;
  }
  return 0;
}

INT4 PutDisk(const _DATATYPE& cell, UINT4 row, UINT4 column) {
  TransferBufferState& s = State();
  unsigned char record[kTextRecordBytes] = {};
  UINT4 type = cell.u4Type;
  // A 16-byte record has 8 bytes for the value, so a text is stored as missing; textsLost makes
  // mFreeCellBuffer tell the user later.
  if (IsText(type) && s.recordBytes == kNumberRecordBytes) {
    type = DT_MISSING;
    s.textsLost = MTRUE;
  }
  // The type fills bytes 0 to 3, bytes 4 to 7 stay zero and the value starts at byte 8; a text of
  // 79 characters leaves the last of its 80 bytes as the terminator.
  memcpy(record, &type, 4);
  if (IsText(type)) memcpy(record + 8, cell.tValue, strnlen(cell.tValue, kDiskTextChars));
  else if (type != DT_MISSING) memcpy(record + 8, cell.tValue, 8);
  // Cleared so that a short write which sets no errno is not reported with the reason of an
  // earlier failure.
  errno = 0;
  if (!Seek(row, column) || fwrite(record, 1, s.recordBytes, Preview().pBufferFile) != s.recordBytes)
    return Fail(FileError(kBufferFileReadWrite));
  return 0;
}

}  // namespace

void TransferSettings::allocation(char (&setting)[32]) { strcpy(setting, "Memory"); }
unsigned long long TransferSettings::freeMemory() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  // A failed query counts as no free memory, which sends the buffer to disk.
  return GlobalMemoryStatusEx(&status) ? status.ullAvailPhys : 0;
}
TransferSettings& mTransferSettings() { return g_settings.get(); }
void mSetTransferSettings(TransferSettings* settings) { g_settings.install(settings); }

INT4 mAllocateCellBuffer(UINT4 rows, UINT4 columns) {
  // Must come before the new dimensions are stored, since the release walks the old buffer with
  // the old ones.
  mFreeCellBuffer();
  _PREVIEWINFO& p = Preview();
  p.u4Rows = rows;
  p.u4Cols = columns;
  TransferBufferState& s = State();
  s.rows = rows;
  s.columns = columns;
  mTransferSettings().allocation(p.tAllocation);
  p.tAllocation[sizeof p.tAllocation - 1] = '\0';
  if (strcmp(p.tAllocation, "Disk") != 0 && AllocateMemory(p, rows, columns)) return 1;
  return AllocateDisk(p, rows, columns) ? 1 : 0;
}

INT4 mPutBufferCell(const _DATATYPE& cell, UINT4 row, UINT4 column) {
  const TransferBufferState& s = State();
  const _PREVIEWINFO& p = Preview();
  // Memory columns have one slot beyond rows, so a row equal to rows is accepted there. On disk
  // that record would be row 0 of the next column, so it is refused.
  if (column >= s.columns || row > s.rows || (p.pBufferFile && row >= s.rows)) return Fail(kOutsideBuffer);
  _DATATYPE kept = cell;
  if (IsNumber(kept.u4Type) && !InRange(kept.dValue)) kept.u4Type = DT_MISSING;
  if (p.ppColumns) return PutMemory(kept, row, column);
  if (p.pBufferFile) return PutDisk(kept, row, column);
  return Fail(kOutsideBuffer);
}

INT4 mGetBufferCell(_DATATYPE& cell, UINT4 row, UINT4 column) {
  const TransferBufferState& s = State();
  const _PREVIEWINFO& p = Preview();
  memset(&cell, 0, sizeof cell);
  cell.u4Row = row;
  cell.u4Col = column;
  if (column >= s.columns || row > s.rows || (p.pBufferFile && row >= s.rows)) return Fail(kOutsideBuffer);
  if (p.ppColumns) {
    const MemoryCell& slot = Column(column)[row];
    cell.u4Type = slot.type;
    if (IsText(slot.type)) strcpy(cell.tValue, slot.text ? slot.text : "");
    else if (IsNumber(slot.type)) cell.dValue = slot.number;
    else cell.u4Value = slot.word;
    return 0;
  }
  if (!p.pBufferFile) return Fail(kOutsideBuffer);
  unsigned char record[kTextRecordBytes] = {};
  errno = 0;
  if (!Seek(row, column) || fread(record, 1, s.recordBytes, p.pBufferFile) != s.recordBytes)
    return Fail(FileError(kBufferFileReadWrite));
  memcpy(&cell.u4Type, record, 4);
  memcpy(cell.tValue, record + 8, s.recordBytes - 8);
  cell.tValue[kDiskTextChars] = '\0';
  return 0;
}

INT4 mPutPreviewCell(const _DATATYPE& cell, UINT4 row, UINT4 column) {
  if (IsNumber(cell.u4Type) || IsText(cell.u4Type)) {
    _DATATYPE kept = cell;
    if (IsText(kept.u4Type)) kept.tValue[kMemoryTextChars] = '\0';
    mPutBufferCell(kept, row, column);
  }
  return 1;
}

TransferBufferState& mTransferBufferState() {
  static TransferBufferState state;
  return state;
}

// Releases the buffer; true when texts were lost to numeric-only records.
static bool Release(TransferBufferState& s) {
  if (!mEFileRecords().preview) {
    s = TransferBufferState{};
    return false;
  }
  _PREVIEWINFO& p = Preview();
  FreeMemoryBuffer(p, s.columns, s.rows);
  if (p.pBufferFile) {
    // Closed before the delete, because Windows refuses to delete a file that the C runtime still
    // holds open.
    fclose(p.pBufferFile);
    p.pBufferFile = nullptr;
    DeleteFileA(p.tBufferFile);
    p.tBufferFile[0] = '\0';
  }
  const bool lost = s.textsLost;
  s = TransferBufferState{};
  return lost;
}

void mResetTransferBuffer(TransferBufferState& state) { Release(state); }

INT4 mFreeCellBuffer() {
  if (Release(State())) {
    mMessageBox("Low memory encountered during file conversion. Numeric data items converted successfully. String "
                "data items were converted to missing.",
                kCaption, MB_ICONINFORMATION);
  }
  return 1;
}
