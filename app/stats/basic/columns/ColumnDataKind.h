// The classification of a stored constant, column or matrix by the kind of data it
// holds, which the expression language's DTYP asks for (data commands).
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// kind: 1 typed number (number: its argument slot), 2 stored constant, 3 column,
// 4 matrix. Result:
//   a constant or number: 0 when it holds text (or is a typed number without a
//     slot), 10 when the constant was never set, 2 when its value is a whole
//     number, else 1;
//   a column or matrix: 10 when it has no rows; its format type when that is not
//     1 (2, 3 date/time, 4 text, 5 or 0); for format type 1, 2 when all its
//     nonmissing values are whole numbers, else 1;
//   any other kind: 10.
INT4 CSARGKIND(const INT4& kind, const INT4& number, WorkArea& WORK);
