// The system constants: one block of doubles, fixed for the life of the program and
// the same in every deliverable. This header is their single source; the accessors
// other code names (GETBIG, mGetConstsXMiss, ...) return these values. C++ code
// writes the missing value as kMissingValue; mGetConstsXMiss is the program's
// export of it.
//
// The missing value marks a missing numeric value everywhere; the unset marker fills
// stored constants that were never given a value and is a different value; the work
// area's guard word holds minus the missing value.
#pragma once

// The system constants, in their fixed order.
struct SystemConstants {
  double XLIM;   // largest exponent, first copy (distribution commands)
  double PI;     // pi; also the predefined stored constant K1000
  double E;      // e; also the predefined stored constant K999
  double XLIM2;  // largest exponent, second copy (guarded exp, ten to a power, power)
  double UNSET;  // unset marker of stored constants and defaults
  double ARGB;   // largest argument of the guarded sine and cosine
  double EPS;    // relative tolerance for comparisons of doubles
  double IMAX;   // largest value converted to a 32-bit integer
  double MISS;   // the missing value
  double BIG;    // big-value limit: larger magnitudes are not accepted as data
};

inline constexpr SystemConstants kSystemConstants{
    86.0, 3.141592653589793, 2.718281828459045, 86.0, -1.234E+30,
    823549.0, 1.0E-12, 2147000000.0, 1.23456E+30, 1.001E+18};

// The missing value by itself, for code that needs nothing else of the block.
inline constexpr double kMissingValue = kSystemConstants.MISS;

// Whether a value was given: an option or bound left at the missing value was not.
inline constexpr bool Given(double v) { return v != kMissingValue; }

// The accessors of the statistical side, one for each constant but the missing
// value, which is kMissingValue.
inline double GETXLIM() { return kSystemConstants.XLIM; }
inline double GETPI() { return kSystemConstants.PI; }
inline double GETE() { return kSystemConstants.E; }
inline double GETXLIM2() { return kSystemConstants.XLIM2; }
inline double GETUNSET() { return kSystemConstants.UNSET; }
inline double GETARGB() { return kSystemConstants.ARGB; }
inline double GETEPS() { return kSystemConstants.EPS; }
inline double GETIMAX() { return kSystemConstants.IMAX; }
inline double GETBIG() { return kSystemConstants.BIG; }
