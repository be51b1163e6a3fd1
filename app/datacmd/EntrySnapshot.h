// A copy of the variables a READ is about to refill, so that a READ that fails can
// leave them as they were: each column's values, text width, format and name, or
// the matrix's values and shape. The copy is held outside the work area.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxbase.h"

class EntrySnapshot {
 public:
  EntrySnapshot() = default;
  EntrySnapshot(const EntrySnapshot&) = delete;
  EntrySnapshot& operator=(const EntrySnapshot&) = delete;
  ~EntrySnapshot();

  // Copies the n listed columns (distinct numbers).
  void TakeColumns(const INT4* columns, INT4 n, const WorkArea& WORK);
  // Copies matrix m.
  void TakeMatrix(INT4 m, const WorkArea& WORK);
  // Gives every copied variable back its values, width, format and name. The work
  // area is compacted first when the copies would not fit above its top.
  void Restore(WorkArea& WORK);

 private:
  struct Saved {
    INT4 kind = 0;
    INT4 number = 0;
    INT4 width = 0;    // text width, 0 numeric
    INT4 rows = 0;
    INT4 columns = 0;  // matrix columns
    std::vector<double> words;
    std::string name;
  };
  std::vector<Saved> saved_;
  std::vector<INT4> formatColumns_;
  MHANDLE formats_ = 0;
};
