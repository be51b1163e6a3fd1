// The row selection shared by COPY and DELETE: a row list read from the command
// line (single rows and ranges a:b), one flag per row, and a column rewritten with
// its flagged rows.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

struct RowRange {
  INT4 first = 0;
  INT4 last = 0;
};

enum class RowListStatus {
  kStored,   // the list was read (reading stopped at the first column, if any)
  kSyntax,   // a value that is no row, a range that runs backwards, a ":" without end
  kReported, // an error was recorded (an undefined constant, a text)
};

// One item of a row list or value condition as written on the line.
struct SelectionToken {
  enum Kind { kNumber, kMissing, kText, kColumn, kMatrix, kColon, kBad } kind = kBad;
  double value = 0.0;  // a number (a stored constant's value)
  INT4 number = 0;     // a column or matrix number
  std::string text;    // a double-quoted text, or a stored text constant's
  bool constant = false;
};

// Splits the input line from position start to end into tokens: numbers (a K
// before the digits: the stored constant's value), columns Cn, matrices Mn, '*',
// quoted names, double-quoted texts and ":"; other characters separate. A value
// written against I, L or O, or a lone 0 or 1 against a letter, is kBad (a letter
// typed for a digit). kReported after error 52 (an undefined constant) or 196 (a
// text over 80 characters).
RowListStatus mScanSelection(INT4 start, INT4 end, std::vector<SelectionToken>& tokens);

// The row list of tokens[from..] up to the first column. Every row must be a whole
// number (within 0.009) of at least 1 and, when limit > 0, at most limit; the end of
// a range may pass the limit and must not be below its start. A text records error
// 195.
RowListStatus mRowList(const std::vector<SelectionToken>& tokens, size_t from, INT4 limit,
                       std::vector<RowRange>& ranges);

// mScanSelection and mRowList over the line from start to end.
RowListStatus mReadRowList(INT4 start, INT4 end, INT4 limit, std::vector<RowRange>& ranges);

// Sets flags[r - 1] to value for every listed row r that lies within the flags.
void mFlagRows(const std::vector<RowRange>& ranges, std::vector<char>& flags, char value);

// A column as it stood when the command began.
struct LocatedColumn {
  INT4 address = 0;  // the work-area word before its values
  INT4 rows = 0;
  INT4 width = 0;    // text width, 0 for numbers
};
LocatedColumn mLocateColumn(INT4 c);

// Prepares column out (new storage) and fills it with the listed rows of `in` (from
// 0, each within its rows), in the order given. Numbers above 1.001E+18 become the
// missing value.
void mCopyRows(const LocatedColumn& in, INT4 out, const INT4* rows, INT4 count, WorkArea& WORK);

// mCopyRows of the rows of `in` whose flag is set, in order; rows of `in` beyond the
// flags are not copied.
void mCopyFlaggedRows(const LocatedColumn& in, INT4 out, const std::vector<char>& flags, WorkArea& WORK);
