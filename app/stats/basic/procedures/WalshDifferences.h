// Services of the Walsh averages and differences module for other commands of the
// basic statistics.
#pragma once
#include "compute/WorkArea.h"
#include "qvxbase.h"

// Prepares column `column` for the n values, names it (the name's first
// nameLength characters; NAMSET's refusals apply) and copies the values in.
// Result 1; 0 when naming recorded an error (nothing is copied then).
INT4 STORENAMEDCOL(const INT4& column, const double* values, const INT4& n, FSTRING name, const INT4& nameLength,
                   WorkArea& WORK);
