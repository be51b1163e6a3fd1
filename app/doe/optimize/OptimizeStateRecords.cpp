// The response optimizer's state records; RESTART keeps them.
#include "doe/optimize/OptimizeStateRecords.h"

#include "doe/optimize/MROptScratch.h"
#include "doe/optimize/OptiPlot.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"MROptScratch", FreshRecord<MROptScratch, mMROptScratch>, nullptr},
    {"OptiPlotCurrent", FreshRecord<OptiPlotCurrent, mOptiPlotCurrent>, nullptr},
};

}  // namespace

std::span<const StateRecord> mOptimizeStateRecords() { return kRecords; }
