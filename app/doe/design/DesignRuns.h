// The number of rows a design record's stored design has, by its kind.
#pragma once
#include "doe/design/DesignRecord.h"

// n! as a double.
double mDOEFactorial(INT4 n);
// Rows of the design the record describes (0 for an unknown kind).
INT4 mDOETotalRuns(const DOEDesign& design);
