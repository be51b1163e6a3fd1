// Arguments of the matrix commands seen as a shape and a source of values, and
// the destinations their results go to.
//
// A number or a stored constant is 1 by 1 with its value, a column is n by 1 (n
// its row count) and a matrix has its own rows and columns. Matrices are stored
// column by column: element (i, j) of an r by c matrix is work-area word
// start + (j - 1) x r + i, start being the variable's start index; row i of a
// column is word start + i.
//
// A result goes to a matrix (prepared with the result's shape), to a column (only
// when the result has one column) or to a stored constant (only when the result is
// 1 by 1). Destinations get new storage at the top of the work area, so the
// storage of an input read before stays readable and an output may name one of
// its own inputs.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

struct MatOperand {
  INT4 kind = 0;    // 1 number, 2 stored constant, 3 column, 4 matrix
  INT4 number = 0;  // the variable's number (kinds 2 to 4)
  INT4 rows = 0;
  INT4 cols = 0;
  INT4 start = 0;       // work-area start index of a column's or matrix's values
  double value = 0.0;   // the value of a number or stored constant

  // Element (i, j), counted from 1; a number or constant is its value everywhere.
  double At(const WorkArea& WORK, INT4 i, INT4 j) const {
    if (kind == 3 || kind == 4) return WORK.Word(start + (j - 1) * rows + i);
    return value;
  }
  // Numbers, stored constants and 1 by 1 matrices (a one-row column is not one).
  bool IsScalar() const { return kind == 1 || kind == 2 || (kind == 4 && rows == 1 && cols == 1); }
};

// Argument i of the current command with its shape, start index and value; a
// stored constant's value as it reads (the unset mark when it has none). Records
// nothing.
MatOperand mMatOperand(INT4 i);

// 1 when any value of the operand (a column or matrix) is the missing value, or
// when a number or constant operand is.
bool mMatHasMissing(const MatOperand& a, const WorkArea& WORK);

// Where a result goes: the destination argument and, once prepared, the start
// index of its storage.
struct MatResult {
  INT4 kind = 0;
  INT4 number = 0;
  INT4 rows = 0;
  INT4 cols = 0;
  INT4 start = 0;
};

// True when argument i can take a result of the shape: a matrix always, a column
// when cols is 1, a stored constant when the result is 1 by 1.
bool mMatDestinationFits(INT4 i, INT4 rows, INT4 cols);

// Prepares argument i for a result of the shape (new storage; `inPlace` reuses a
// matrix's own storage when it is large enough). False after an error of the
// storage preparation, which is then recorded.
bool mMatPrepareResult(INT4 i, INT4 rows, INT4 cols, bool inPlace, MatResult& result, WorkArea& WORK);

// Stores element (i, j) of a prepared result.
void mMatPut(const MatResult& result, INT4 i, INT4 j, double value, WorkArea& WORK);
