// The machine constants of the distribution kernels: the IEEE double table the
// tolerances and range limits are derived from, the relative precision, the
// smallest and largest numbers, and the exponent limits of exp().
//
// The distribution kernels (incomplete beta and gamma ratios, the normal, t,
// chi-square and F families) live in namespace cdflib, apart from the computation
// support's routines of the same names. Every argument is passed by reference.
#pragma once
#include "qvxtypes.h"

namespace cdflib {

// Entry `index` (1 to 10) of the integer table: 2, 31, 2147483647 (integer base,
// digits, largest); 2, 24, -125, 128 (floating base, single-precision digits and
// exponent range); 53, -1021, 1024 (double-precision digits and exponent range).
// Another index gives 0.
INT4 MACHINT(const INT4& index);

// 1: the relative precision 2^-52; 2: the smallest positive normalised number
// 2^-1022; 3: the largest number. Another selector gives 0.
double MACHREAL(const INT4& selector);

// l = 0: the largest w with exp(w) finite (about 709.7756); otherwise the most
// negative w with exp(w) non-zero (about -708.3893).
double EXPLIMIT(const INT4& l);

}  // namespace cdflib
