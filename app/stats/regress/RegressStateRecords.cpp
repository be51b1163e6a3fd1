// The regression commands' state records; RESTART sets STEPWISE's back too.
#include "stats/regress/RegressStateRecords.h"

#include "stats/regress/Stepwise.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"StepwiseState", FreshRecord<StepwiseState, mStepwiseState>, FreshRecord<StepwiseState, mStepwiseState>},
};

}  // namespace

std::span<const StateRecord> mRegressStateRecords() { return kRecords; }
