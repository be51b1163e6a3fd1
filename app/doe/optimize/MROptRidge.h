// Ridges of the composite desirability.
//
// Each individual desirability has a kink where the prediction reaches its target:
// a target goal falls away on both sides of it, a larger- or smaller-is-better one
// is 1 on the far side. A response sitting at its kink makes a ridge of the
// composite desirability, sharp across and gently rising along it, on which a
// simplex of any size closes in without moving along (halving it keeps its shape
// across the kink). A climb that follows such a ridge moves each trial point onto
// it: onto the prediction's target, for a one-sided goal only from the side short
// of it, and into the design space, a factor at the edge staying there.
#pragma once
#include <span>
#include <vector>

#include "doe/optimize/MROptimizer.h"

// How near its target, relative to the acceptable range on that side, a prediction
// lies at its kink.
inline constexpr double kMROptRidgeBand = 1e-4;

// Moves x (k values) to the nearest point of the design space: each factor outside
// its range onto the end of the range.
void mMROptIntoDesignSpace(const MROptimizer& o, std::span<double> x);
// The responses whose predictions y (m values) lie at their kinks.
std::vector<INT4> mMROptRidges(const MROptimizer& o, std::span<const double> y);
// Moves x (k values) into the design space and onto the ridges of the responses
// listed, by Newton steps along each prediction's gradient (a factor held at the
// edge of the design space where the step would take it out), until every listed
// prediction is at its target or a few rounds have passed.
void mMROptOntoRidges(const MROptimizer& o, std::span<const INT4> ridges, std::span<double> x);
