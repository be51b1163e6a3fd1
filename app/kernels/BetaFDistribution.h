// The beta and F distribution functions and densities of the distribution
// commands, and the incomplete beta ratio of the beta distribution by Applied
// Statistics algorithm AS 63 (Majumder and Bhattacharjee, 1973), accurate to
// 1.0E-7. The computation support's F probability reaches the F distribution
// function through BETAFDIST too. Every argument is passed by reference.
#pragma once
#include "qvxtypes.h"

// The distribution codes BETAFDIST answers.
constexpr INT4 kBetaDistribution = 1;
constexpr INT4 kFDistribution = 7;

// kind 1: P(Z <= z); kind 2: the density at z (not divided by a scale); dist 1 beta
// with shapes a and b, 7 F with a and b degrees of freedom and the noncentrality
// (distribution function only). `result` is preset to the missing value and left
// so where the value cannot be computed (the beta density at an end where it is
// infinite). The log-beta constant of the beta and F families is computed when
// `perInput` is 0 and reused for later values of the same input; a log-gamma value
// at or above the missing value then sets `failed` to 1 (it is 0 otherwise).
// The log-beta constant of the input being evaluated, kept between the calls of one
// input (a state record).
struct BetaFInput {
  double logBeta = 0.0;
};
BetaFInput& mBetaFInput();

void BETAFDIST(const double& z, const INT4& kind, const INT4& dist, const double& a, const double& b,
               const double& noncentrality, const INT4& perInput, double& result, INT4& failed);

// I_x(a, b) by AS 63, given logBeta = ln B(a, b): 0 for x <= 0, 1 for x >= 1. A
// shape below 1.0E-12, or a series that does not settle within 16000 terms,
// records message 26 (severity 2) and leaves the result missing.
void BETACDF(const double& a, const double& b, const double& x, const double& logBeta, double& result);
