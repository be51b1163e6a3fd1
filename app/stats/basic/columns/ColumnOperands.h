// What the column commands share: reading an argument's value at a row wherever it
// is kept (a column in the work area, a stored constant, a typed number in its
// argument slot), preparing a result column that may also be an input, scratch
// space given back when the command ends, and the small output pieces that several
// commands print alike.
#pragma once
#include <cstddef>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "qvxtypes.h"

namespace colcmd {

// Kinds of a command argument.
constexpr INT4 kNumber = 1;
constexpr INT4 kConstant = 2;
constexpr INT4 kColumn = 3;
constexpr INT4 kMatrix = 4;

void Fail(INT4 message);       // records the message as severe
INT4 Rows(INT4 column);        // rows of a column of the current worksheet (0 when empty)
// The values of a column: row r is element r - 1.
double* ColumnValues(INT4 column, WorkArea& WORK);

// Argument i resolved once: a column steps one word per row, a stored constant or
// a typed number stays put.
class Operand {
 public:
  Operand() = default;
  explicit Operand(INT4 i);
  INT4 kind() const { return kind_; }
  INT4 rows() const { return rows_; }  // a column's rows; 1 for a constant or number
  // The value at row r (from 1); a column shorter than r must not be asked.
  double At(INT4 r, const WorkArea& WORK) const;

 private:
  INT4 kind_ = 0;
  INT4 rows_ = 0;
  INT4 location_ = 0;
  bool inWork_ = false;
};

// Which of rows 1 to n the current row subset selects; asked once whether it
// selects them all, so that a loop over a long column pays for the subset only when
// there is one.
class SelectedRows {
 public:
  explicit SelectedRows(INT4 n);
  bool operator()(INT4 r) const;  // row r, from 1

 private:
  bool all_ = true;
};

// Prepares column c for n rows. When the column is also read by the command
// (`alsoInput`), new storage is taken so that the input's values stay where they
// were read from until the command ends. Result true when no error is pending.
bool PrepareColumn(INT4 n, INT4 c, bool alsoInput, WorkArea& WORK);
// True when column c is one of the column arguments first..last.
bool IsColumnArgument(INT4 c, INT4 first, INT4 last);

// The last argument n as the result of a row-by-row command with inputs 1 to n - 1:
// a column prepared for the rows, or a stored constant when there is one row;
// anything else is message 2 ("Illegal argument.").
class RowResult {
 public:
  RowResult(INT4 n, INT4 rows, WorkArea& WORK);
  bool ok() const { return ok_; }
  void Set(INT4 r, double value, WorkArea& WORK) const;  // the value of row r (from 1)

 private:
  INT4 kind_ = 0;
  INT4 number_ = 0;
  bool ok_ = false;
};

// The two column arguments of a command of the form CMD C C: the input, the
// output and the input's rows. False after an argument message or, for an empty
// input, message 3.
bool TwoColumns(INT4& input, INT4& output, INT4& rows);

// Stores one value in a stored constant (kind 2) or a new one-row column (kind 3).
void StoreValue(INT4 kind, INT4 number, double value, WorkArea& WORK);

// The median of the m values (m >= 1; they are reordered): the middle one, or the
// mean of the two middle ones, found by selection rather than a full sort.
double mMedianBySelection(double* x, INT4 m);

// Scratch space at the top of the work area for the running command: given back at
// the end of the scope when nothing was taken above it since (otherwise it stays
// unused until the next compaction).
class Scratch {
 public:
  Scratch(INT4 n, INT4 type, WorkArea& WORK);
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  bool ok() const { return ok_; }
  double* doubles() { return WORK_.Words(index_); }
  INT4* integers() { return reinterpret_cast<INT4*>(WORK_.base + WorkArea::IntOffset(index_)); }

 private:
  WorkArea& WORK_;
  INT4 mark_ = 0;
  INT4 after_ = 0;
  INT4 index_ = 0;
  bool ok_ = false;
};

// Output pieces.
// "    Answer = " and the value with four decimals in the width it needs.
void PutAnswerLine(double value);
// A value with the decimals that show five significant digits, in its own width.
void PutFiveDigits(double value);
// A column's name, or its identifier when it has none, in its own width.
void PutColumnName(INT4 column, WorkArea& WORK);

}  // namespace colcmd
