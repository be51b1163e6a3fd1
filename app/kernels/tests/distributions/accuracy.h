// What the distribution kernels' tests share: the relative error of a computed
// value against a reference, measured so that a reference of 0 compares
// absolutely.
#pragma once
#include <cmath>

namespace distkerneltest {

inline double RelativeError(double got, double expected) {
  if (expected == 0.0) return std::fabs(got);
  return std::fabs(got - expected) / std::fabs(expected);
}

}  // namespace distkerneltest
