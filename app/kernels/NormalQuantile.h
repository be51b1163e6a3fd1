// The inverse of the standard normal distribution function, by Applied Statistics
// algorithm AS 241 (Wichura, 1988, PPND16), accurate to about 1 part in 10^16.
// Safe to call from anywhere: no message, no state.
#pragma once

// result = z with Phi(z) = p for 0 < p < 1; the missing value for every other p,
// the missing value itself included.
void INVNORMAL(const double& p, double& result);
