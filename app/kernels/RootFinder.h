// The bracketed root finder: where a monotone function changes sign inside a
// bracket, by the Illinois variant of regula falsi.
#pragma once
#include "qvxtypes.h"

// The function whose sign change is sought; `context` is the caller's word, passed
// unchanged to every call.
typedef double (*MROOTFUNCTION)(double x, MCALLERWORD context);

// Returns the root of function(x, context) between dXL and dXR (dXL < dXR). With
// integerMode non-zero it returns the first whole number, counting up from the
// floor of the left end the search stopped at, at which the function has the sign
// of the right end or is zero. `scale` is the magnitude of the function's values:
// the function counts as zero within max(abs(scale) * 1.0E-13, 1.0E-30).
//
// Non-fatal assertion boxes (source "MathUtilC"): "dXL < dXR" when the bracket is
// empty (the search goes on); "MFALSE" when neither the ends bracket a root nor one
// is within tolerance (the midpoint is returned), or when a step lands where the
// product of the function values is exactly zero (that point is returned). A search
// that does not end within its step cap records message 24 with severity 4 and
// returns the point it had reached.
double mFindRoot(double dXL, double dXR, MROOTFUNCTION function, MCALLERWORD context, INT4 integerMode,
                 double scale);
