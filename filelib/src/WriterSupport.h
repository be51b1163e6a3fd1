// What the writers share: the file that takes its target's place only when it has
// been written whole, the row-by-row supply of cells, and the limit messages.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "FileLibrary.h"

namespace qvxfile {

// A new file beside the target, created exclusively; the target is untouched until
// Commit moves the new file over it, and a file not committed is removed.
class ReplacingFile {
 public:
  explicit ReplacingFile(const char* target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  FILE* get() const { return file_; }
  explicit operator bool() const { return file_ != nullptr; }
  // Closes the file and, when written is true and no write failed, puts it in the
  // target's place: 0, or 5 for a failed write (6 when the disk was full), 4 when the
  // target cannot be replaced.
  INT2 Commit(bool written);

 private:
  std::string target_, temporary_;
  FILE* file_ = nullptr;
};

// One row of supplied cells, none of them DT_SKIPROW, with the number of rows left out
// before it.
using SupplyRowProc = std::function<void(UINT4 row, const std::vector<_DATATYPE>& cells, UINT4 skipped)>;

// Asks the supply callback for the cells of row firstRow, column 0, 1, ... until it
// answers 0, then for the next row; a row that gives no cell ends the data. A row
// holding a DT_SKIPROW cell is left out whole. Returns the number of rows that gave
// cells (the rows left out included) and the number left out.
struct SuppliedRows {
  UINT4 rows;
  UINT4 skipped;
};
SuppliedRows SupplyRows(EFSUPPLYPROC supply, MCALLERWORD user, UINT4 firstRow, const SupplyRowProc& onRow);

// Shows a limit message ("...%d...") once: the flag remembers that it was shown.
void ShowLimitOnce(bool& shown, const char* format, int limit);

}  // namespace qvxfile
