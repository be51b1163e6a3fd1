// The notes of MSSD and CENT about the columns they could not use: one line for
// the empty columns and one for the columns with too little data, each naming at
// most ten of them, and on request the line that nothing was stored.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// A list of column numbers that keeps the first ten and counts them all.
struct ColumnNoteList {
  static constexpr INT4 kCapacity = 10;
  INT4 columns[kCapacity] = {};
  INT4 count = 0;
  void Add(INT4 column) {
    if (count < kCapacity) columns[count] = column;
    ++count;
  }
};

// The empty list's line, then the insufficient list's (a list with count 0 prints
// nothing), each after an empty line before the first; then, with noResults,
// " * NOTE *  No results stored".
void BADCOLNOTES(const ColumnNoteList& empty, const ColumnNoteList& insufficient, bool noResults, WorkArea& WORK);
