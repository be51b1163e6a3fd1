// Pieces shared by the prefactor and the power series of the incomplete beta
// ratio for a smaller parameter below 1.
#pragma once

namespace cdflib::detail {

// 1/Gamma(1 + s) for 0 < s <= 2, through GAMMA1M1.
double RecipGammaOnePlus(double s);

// For a0 < 1 < b0 < 8: b0 lowered step by step to (1, 2] and then less 1;
// lnFactor = ln Gamma(1 + a0) plus the logarithm of the product the lowering
// gives; t = 1/Gamma(1 + a0 + b0) of the final b0.
struct ReducedLargerShape {
  double lnFactor = 0.0;
  double b0 = 0.0;
  double t = 0.0;
};
ReducedLargerShape ReduceLargerShape(double a0, double b0);

}  // namespace cdflib::detail
