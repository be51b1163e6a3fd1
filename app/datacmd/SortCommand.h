// SORT: the rows of m input columns, ordered by key columns, into m output columns.
//
// SORTPARSE checks the arguments and reads the subcommands (BY, DESC, NOCA, ASCI)
// into the command's options; SORTEXEC hands them to SORTRUN, which orders a row
// permutation one key at a time, least significant first, with the stable column
// sort of the computation support (SORTCOL), then writes each output through
// SORTCOPY. Every input is located before any output is prepared, and outputs take
// new storage, so an output may be one of the inputs.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

struct SortOptions : CommandOptions {
  INT4 m = 0;                   // input columns (= output columns)
  std::vector<INT4> inputs;     // column numbers in argument order
  std::vector<INT4> outputs;
  std::vector<INT4> addresses;  // work-area word before each input's values, taken by the parse
  std::vector<INT4> widths;     // 0 for a numeric input, else its text width
  INT4 wordsPerRow = 0;         // words one row of all inputs takes
  std::vector<INT4> keys;       // BY columns, most significant first
  std::vector<INT4> descending; // DESC columns
  INT4 ignoreCase = 0;          // NOCA
  INT4 characterCodes = 0;      // ASCI: set, passed along, orders nothing differently
};

// Orders the permutation (n row numbers) and fills the outputs.
void SORTRUN(const SortOptions& options, WorkArea& WORK);
// Output column `out` gets rows permutation(1..n) of the input whose values follow
// word `address` (text width `width`, 0 for numbers).
void SORTCOPY(const INT4& address, const INT4& out, const INT4* permutation, const INT4& n, const INT4& width,
              WorkArea& WORK);
