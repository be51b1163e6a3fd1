// The Mann-Whitney two-sample rank test (MANN): the shift estimate ETA1 - ETA2
// (the median of the pairwise differences), its confidence interval by a root
// search on the count of differences, the rank sum W and its normal-approximation
// P-values. The pairwise differences are never formed.
#pragma once
#include <span>

#include <memory>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

std::unique_ptr<CommandOptions> MANNPARSE(WorkArea& WORK);
void MANNEXEC(WorkArea& WORK, CommandOptions& options);

// The number of pairs with q(j) - p(i) <= d for ascending p and q, in one merge
// pass.
double DIFFCNT(double d, std::span<const double> p, std::span<const double> q);

// The trimmed mean and the winsorized variance of the mean of n ascending values
// (10 percent trimmed from each end).
void TRIMVAR(std::span<const double> x, double& mean, double& var);

// The Hodges-Lehmann estimate of the shift of the ascending samples x and y and
// its interval; confidence (percent) is replaced by the achieved confidence.
// false after recording errors 24 and 19 (a sample of identical values).
struct ShiftInterval {
  double estimate = 0.0;
  double lower = 0.0;
  double upper = 0.0;
  double searchTol = 0.0;
};
bool SHIFTCI(std::span<const double> y, std::span<const double> x, double& confidence, ShiftInterval& result);
