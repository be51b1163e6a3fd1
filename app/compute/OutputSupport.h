// What the interpreter's number formatting uses of the computation support: the
// locale's output characters and the decimal reach of a set of values.
#pragma once
#include "qvxtypes.h"

// The locale's output decimal character and output list separator.
char mFGetOutputDecimal();
char mFGetOutputListSeparator();

// E receives the power of ten of the last digit needed to show every non-missing
// value of values[0 .. count - 1] exactly; big is the largest magnitude among them.
// The search starts at E0 = log10(big) + 1 truncated and lowers E while a value is
// farther than max(|value| x 1e-12, big x 1e-12 x 0.05) from the nearest multiple of
// 10^E, stopping at E0 - 9 at the latest. E = 0 when big <= 0 or count < 1.
// declaredLength is the caller's declared length of the array; it is not read.
void VALFMT(const double* values, const INT4& declaredLength, const INT4& count, INT4& E, const double& big);
