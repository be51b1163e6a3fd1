// The eight command tables: fixed data that turns a four-letter command word into
// a table number, an entry number, an attribute code and an output title number.
//
//  1 column functions (sorted, binary search)    5 character graphs and charts (sorted)
//  2 classic commands (sorted, binary search)    6 reserved words (one by one)
//  3 operating-system commands (one by one)      7 newer commands and switches (one by one)
//  4 high-resolution graphs and charts (sorted)  8 design of experiments (one by one)
//
// A word is stored as its up to four letters; words are compared blank-padded to
// four characters ("CA" equals "CA  "), ordered by character code.
//
// The attribute code (3 to 11) tells the reader how to parse the rest of the line:
// code / 4 is the grammar (1 free, 2 strict), (code mod 4) / 2 + 1 whether the
// arguments are parsed (1) or the line is left to the command (2), code mod 2
// whether text columns are accepted. The title number names the output title,
// string 29000 + the number (OutputTitles.h); 0 is no title.
#pragma once
#include <span>

#include "qvxtypes.h"

// When a row applies, by the professional-graphics switch.
enum class GraphicsMode : INT2 { kAny, kProfessionalOnly, kStandardOnly };

struct CommandTableRow {
  const char* word;  // up to four upper-case letters
  INT2 entry;        // entry number within the table (table 7: fixed, with gaps, 0 and 999)
  INT2 attribute;    // attribute code
  INT2 title;        // output title number, 0 none
  // Table 1 (and DTYP of table 7): the function code, kind * 100 + function.
  INT2 function = 0;
  // The table a match reports when not the table searched (DTYP: table 1).
  INT2 reportsTable = 0;
  GraphicsMode graphics = GraphicsMode::kAny;
};

constexpr INT4 kCommandTableCount = 8;

// The rows of table t (1 to 8) in table order; empty for any other t.
std::span<const CommandTableRow> mCommandTableRows(INT4 t);

// 1 when table t is sorted and searched by binary search, 0 when it is searched
// one row after the other.
MBOOL mCommandTableSorted(INT4 t);

// Blank-padded comparison of a four-character word with a stored word: negative,
// 0 or positive as word sorts before, equal to or after the stored word.
INT4 mCompareCommandWord(const char* word4, const char* stored);
