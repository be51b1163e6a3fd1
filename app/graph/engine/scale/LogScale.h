// Logarithmic axes: the guarded common logarithm that every log axis uses.
#pragma once

// log10 of a positive value; for a value not above 0 the error line "Invalid
// coordinate value with logscale" (the command is cancelled) and the missing value.
double GLOG10CHK(double value);
