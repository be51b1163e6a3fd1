// Logarithm, exponential, sine and cosine for the loops that run them over whole
// columns (LET's functions, the random normals).
//
// The toolchain's own std::log, std::exp, std::sin and std::cos go through the x87
// unit in extended precision and back, several times slower than double-precision
// code. The logarithm and exponential are the C runtime's double routines
// (msvcrt.dll), accurate to within an ulp; the sine and cosine are our own (see
// ElementaryFunctions.cpp), also within an ulp over the whole double range.
// Results may differ from the toolchain's in the last bit.
#pragma once

extern "C" {
// The runtime library's entries as the import library names them.
extern double (*__imp_log)(double);
extern double (*__imp_exp)(double);
}

inline double mLog(double x) { return __imp_log(x); }
inline double mExp(double x) { return __imp_exp(x); }

// sin x and cos x in radians; an infinite or NaN argument gives NaN.
double mSin(double x);
double mCos(double x);
