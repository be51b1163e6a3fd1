// Judging a setting of the factors: each response predicted from its model in the
// common term order, turned into an individual desirability by its goal,
// acceptable values, target and weight, and the individual desirabilities combined
// into the composite desirability D with the responses' importances (geometric by
// default, arithmetic with ARITHMETIC).
#pragma once
#include <span>

#include "doe/optimize/MROptimizer.h"

// The term vector of x into terms (n values), the m predictions into y and the m
// individual desirabilities into d; gives D.
double mMROptEvalPoint(const MROptimizer& o, std::span<const double> x, std::span<double> terms,
                       std::span<double> y, std::span<double> d);
// Evaluates every vertex of the simplex into the vertex arrays and pVertexD.
void mMROptEvalSimplex(MROptimizer& o);
// Individual desirability of prediction y for response r.
double mMROptDesirability(const MROptimizer& o, double y, INT4 r);
// Composite desirability of the m individual desirabilities.
double mMROptComposite(const MROptimizer& o, std::span<const double> d);

// Response r as a quadratic a + b x_j + c x_j^2 in factor j, the other factors
// held at their values in x.
struct MROptQuadratic {
  double a = 0.0, b = 0.0, c = 0.0;
};
MROptQuadratic mMROptPartialQuadratic(const MROptimizer& o, INT4 r, INT4 j, std::span<const double> x);
