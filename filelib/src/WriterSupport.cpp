// What the writers share (see WriterSupport.h).
#include "WriterSupport.h"

#include <windows.h>

#include <cerrno>
#include <cstring>

namespace qvxfile {

// Gives the writers an output file that replaces its target in one move, a loop that gathers
// supplied cells into rows, and a limit message shown once. A ReplacingFile is opened under a
// temporary name, written through get() and settled by Commit; without a Commit the destructor
// removes it. SupplyRows passes a row on after its last cell has come, so a late DT_SKIPROW still
// drops the whole row.
ReplacingFile::ReplacingFile(const char* target) : target_(target ? target : "") {
  if (target_.empty()) return;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_ = target_ + ".~" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(attempt);
    file_ = fopen(temporary_.c_str(), "w+bx");
    // Goes on to another number when the name is taken; if no such file exists, the open failed
    // for another reason.
    if (file_ || GetFileAttributesA(temporary_.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  }
}

ReplacingFile::~ReplacingFile() {
  if (!file_) return;
  fclose(file_);
  DeleteFileA(temporary_.c_str());
}

INT2 ReplacingFile::Commit(bool written) {
  if (!file_) return EFERR_CREATE_FILE;
  bool ok = written && !ferror(file_);
  // A write that failed for want of room says so (the error number of the failed
  // write or of the close that flushes the last of the file).
  bool full = !ok && errno == ENOSPC;
  if (fclose(file_) != 0) {
    full = full || errno == ENOSPC;
    ok = false;
  }
  // Keeps the destructor from closing the file twice.
  file_ = nullptr;
  if (ok && MoveFileExA(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING)) return EFERR_NONE;
  DeleteFileA(temporary_.c_str());
  return ok ? EFERR_CREATE_FILE : full ? EFERR_DISK_SPACE : EFERR_READ_WRITE;
}

SuppliedRows SupplyRows(EFSUPPLYPROC supply, MCALLERWORD user, UINT4 firstRow, const SupplyRowProc& onRow) {
  std::vector<_DATATYPE> cells;
  UINT4 skipped = 0;
  for (UINT4 row = firstRow;; ++row) {
    cells.clear();
    bool skip = false;
    for (UINT4 col = 0;; ++col) {
      _DATATYPE cell;
      memset(&cell, 0, sizeof cell);
      if (supply(&cell, row, col, user) == 0) break;
      cells.push_back(cell);
      if (cell.u4Type == DT_SKIPROW) {
        skip = true;
        break;
      }
    }
    // A skipped row holds its DT_SKIPROW cell, so it does not end the data.
    if (cells.empty()) return {row - firstRow, skipped};
    if (skip) ++skipped;
    else onRow(row, cells, skipped);
  }
}

void ShowLimitOnce(bool& shown, const char* format, int limit) {
  if (shown) return;
  shown = true;
  char text[512];
  snprintf(text, sizeof text, format, limit);
  mMessageBox(text, BoxCaption(), MB_OK);
}

}  // namespace qvxfile
