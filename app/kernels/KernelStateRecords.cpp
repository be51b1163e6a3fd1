// The kernels' state records; RESTART keeps them.
#include "kernels/KernelStateRecords.h"

#include "kernels/BetaFDistribution.h"
#include "kernels/LinearModelTolerances.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"LinearModelTolerances", FreshRecord<LinearModelTolerances, mLinearModelTolerances>, nullptr},
    {"BetaFInput", FreshRecord<BetaFInput, mBetaFInput>, nullptr},
};

}  // namespace

std::span<const StateRecord> mKernelStateRecords() { return kRecords; }
