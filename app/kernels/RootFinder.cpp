// The bracketed root finder (see RootFinder.h).
#include "kernels/RootFinder.h"

#include <algorithm>
#include <cmath>

#include "kernels/KernelReports.h"
#include "qvxbase.h"

namespace {

constexpr double kFunctionTolerance = 1.0E-13;
constexpr double kFunctionToleranceFloor = 1.0E-30;
constexpr double kWidthFloor = 1.0E-30;
constexpr double kIntegerWidthFloor = 2.0;
constexpr double kRelativeWidth = 1.0E-13;
// Step caps. The halving of the stale end's value makes the secant search close
// the bracket about as fast as bisection, so even the widest bracket (-1.0E+30 to
// 1.0E+30) closes to the width floors in a few hundred steps. The whole-number walk
// usually takes one to three steps; it is long only when a secant point lands on
// the root while the left end is still far away, and then it walks from that end.
constexpr int kMaxSecantSteps = 10000;
constexpr int kMaxWholeSteps = 1000000;

// Integer mode: from the floor of the left end, the first whole number at which the
// function has the sign of the right end (or is zero). fL is the left end's last
// value from the search.
double WalkToWholeNumber(double dXL, double fL, double fR, MROOTFUNCTION function, MCALLERWORD context) {
  dXL = std::floor(dXL);
  for (int step = 0; fR * fL < 0.0; ++step) {
    if (step == kMaxWholeSteps || dXL + 1.0 == dXL) {
      MathUtilNoConvergence();
      break;
    }
    dXL += 1.0;
    fL = function(dXL, context);
  }
  return dXL;
}

}  // namespace

double mFindRoot(double dXL, double dXR, MROOTFUNCTION function, MCALLERWORD context, INT4 integerMode,
                 double scale) {
  double x = (dXL + dXR) / 2.0;
  if (!(dXL < dXR)) mAssert("dXL < dXR", kMathUtilCModule, __LINE__, MFALSE, 0);
  const double ftol = std::max(std::fabs(scale) * kFunctionTolerance, kFunctionToleranceFloor);
  double fL = function(dXL, context);
  double fR = function(dXR, context);

  if ((fL < 0.0 && fR > 0.0) || (fL > 0.0 && fR < 0.0)) {
    const double xtol = integerMode ? kIntegerWidthFloor : kWidthFloor;
    for (int step = 0;; ++step) {
      if (step == kMaxSecantSteps) {
        MathUtilNoConvergence();
        break;
      }
      x = dXL - fL * (dXR - dXL) / (fR - fL);
      const double fx = function(x, context);
      if (std::fabs(fx) <= ftol) break;
      if (dXR - dXL < xtol) break;
      if (dXR - dXL < kRelativeWidth * std::max(std::fabs(dXL), std::fabs(dXR))) break;
      if (fx * fL > 0.0) {
        dXL = x;
        fL = fx;
        fR /= 2.0;
      } else if (fx * fL < 0.0) {
        dXR = x;
        fR = fx;
        fL /= 2.0;
      } else {
        mAssert("MFALSE", kMathUtilCModule, __LINE__, MFALSE, 0);
        return x;
      }
    }
  } else if (std::fabs(fL) <= ftol) {
    x = dXR = dXL;
  } else if (std::fabs(fR) <= ftol) {
    x = dXL = dXR;
  } else {
    mAssert("MFALSE", kMathUtilCModule, __LINE__, MFALSE, 0);
    return x;
  }

  if (integerMode) return WalkToWholeNumber(dXL, fL, fR, function, context);
  return x;
}
