// The design of experiments commands' state records; RESTART keeps them.
#include "doe/compute/DoeComputeStateRecords.h"

#include "doe/compute/SurfacePlotModel.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"SurfacePlotState", FreshRecord<SurfacePlotState, mSurfacePlotState>, nullptr},
};

}  // namespace

std::span<const StateRecord> mDoeComputeStateRecords() { return kRecords; }
