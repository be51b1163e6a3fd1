// Logarithm and exponential on the C runtime's double-precision routines.
//
// The toolchain's own std::log and std::exp go through the x87 unit in
// extended precision and back, several times slower than the runtime library's
// double routines (msvcrt.dll), which are accurate to within an ulp. The hot loops
// (LET's functions over columns, the random normals) call these instead; results
// may differ from the toolchain's in the last bit.
#pragma once

extern "C" {
// The runtime library's entries as the import library names them.
extern double (*__imp_log)(double);
extern double (*__imp_exp)(double);
}

inline double mLog(double x) { return __imp_log(x); }
inline double mExp(double x) { return __imp_exp(x); }
