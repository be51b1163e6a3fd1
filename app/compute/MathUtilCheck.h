// How the numeric kernels report trouble.
//
// The kernels called from command code (the MATHUTIL routines) report a broken
// invariant through the statistical side's internal check with the module name
// "MATHUTIL" and a six-digit location code; the command is abandoned and the
// routine goes on. A series, fraction or search that does not settle within its
// iteration cap records message 24 ("Completion of computation impossible.") with
// severity 4 instead of looping for ever.
#pragma once

// OUTASSERT("MATHUTIL", location); location is six characters.
void MathUtilInternalError(const char* location);

// Records message 24 with severity 4: an iteration did not converge.
void MathUtilNoConvergence();

// The module name the by-value kernels (MathUtilC) give their assertion boxes.
inline constexpr const char* kMathUtilCModule = "MathUtilC";
