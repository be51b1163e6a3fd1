// The matrix commands beside the routines the dispatcher calls directly
// (DEFINECMD, DIAGONALCMD, TRANSPOSECMD, INVERTCMD and EIGENCMD in DataCommands.h).
//
// Matrices are stored column by column: element (i, j) of an r by c matrix is
// work-area word start + (j - 1) x r + i.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Copies a diagonal between a square n by n matrix and a column whose values start
// after the given work-area indices: mode 1 puts a(1,1), ..., a(n,n) into the
// column's n rows; mode 2 makes the matrix all zero with the column's values on its
// diagonal.
void DIAGCOPY(const INT4& mode, const INT4& n, const INT4& matrix, const INT4& column, WorkArea& WORK);

// ADD E1 E2 E3, SUBTRACT E1 FROM E2 PUT INTO E3 and MULTIPLY E1 E2 E3 when any
// argument is a matrix: the arithmetic commands hand the whole command here. The
// operation is the current command's Table1Function (5 ADD, 1 SUBTRACT, 6
// MULTIPLY; 2 DIVIDE and 3 RAISE refuse matrices with message 2).
//
// Numbers, stored constants and 1 by 1 matrices are scalars and stand for every
// element; MULTIPLY of two other operands is the matrix product, everything else
// works element by element (SUBTRACT gives E2 - E1). A missing value anywhere in an
// element's computation makes the element missing. A 1 by 1 result is also
// written as the line "Answer = " and the value (15 columns, 4 decimals).
void MATARITH(WorkArea& WORK);
