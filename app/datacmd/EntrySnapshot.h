// What a READ needs to leave the variables it is about to refill as they were when
// it fails: each column's text width, format, name and the place of its values, or
// a copy of the matrix's values and its shape (held outside the work area).
//
// A column's values are not copied: READ gives every column new storage at the top
// of the work area, so the old words stay where they lie, unused, until the next
// compaction, and nothing compacts the work area while the entry runs. Restore
// gives each column those words back in place before it takes any room.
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

  // Notes the n listed columns (distinct numbers) and where their values lie.
  void TakeColumns(const INT4* columns, INT4 n);
  // Copies matrix m.
  void TakeMatrix(INT4 m, const WorkArea& WORK);
  // Gives every variable noted back its values, width, format and name: the columns
  // their old words, then the matrix its copy (the work area is compacted first
  // when the copy would not fit above its top).
  void Restore(WorkArea& WORK);

 private:
  struct Saved {
    INT4 kind = 0;
    INT4 number = 0;
    INT4 width = 0;    // text width, 0 numeric
    INT4 rows = 0;
    INT4 columns = 0;  // matrix columns
    INT4 start = 0;    // a column's values follow this word (0: it has none there)
    std::vector<double> words;  // the matrix's values
    std::string name;
  };
  void RestoreColumn(Saved& s, WorkArea& WORK);
  void RestoreMatrix(const Saved& s, WorkArea& WORK);

  std::vector<Saved> saved_;
  std::vector<INT4> formatColumns_;
  MHANDLE formats_ = 0;
};
