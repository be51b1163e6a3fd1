// The fixed numerical rules behind the multiple-comparison probabilities: the
// 48-point Gauss-Legendre rule (G48) for the integral over the error standard
// deviation, the 48-point Gauss-Hermite rule for the standard normal weight (H48)
// for the average over the common normal variable, and the tabulated normal
// distribution function UPNORMV that the integrands evaluate.
#pragma once
#include <array>

#include "qvxtypes.h"

constexpr int kMcRulePoints = 48;

struct McRule {
  std::array<double, kMcRulePoints> nodes;
  std::array<double, kMcRulePoints> weights;
};

// G48 on [-1, 1], weights summing to 2. Order: the 24 positive nodes from the
// largest down to the smallest, then their negatives in the same order.
const McRule& mGaussLegendre48();
// H48 for the standard normal weight: nodes are the roots of the probabilists'
// Hermite polynomial He48, weights sum to 1. Same order as G48.
const McRule& mGaussHermite48();

// results(i) = 1 - Phi(w(i)), i = 1..n, with Phi read from the 141-entry table of
// six-decimal normal probabilities at 0 (0.025) 2.5 (0.05) 4.5, interpolated
// linearly; Phi(|w|) is 1 beyond 4.5 and Phi(w) = 1 - Phi(|w|) for w < 0.
void UPNORMV(const INT4& n, const double* w, double* results);

// Entry i (0..140) of the table.
double mUpnormTableEntry(int i);
