// The character graphs' state records; RESTART keeps them.
#include "graph/chargraph/CharGraphStateRecords.h"

#include "graph/chargraph/CharPlotState.h"
#include "graph/chargraph/ContourPlot.h"
#include "graph/chargraph/TimeSeriesPlot.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"CharPlotState", FreshRecord<CharPlotState, mCharPlotState>, nullptr},
    {"ContourState", FreshRecord<ContourState, mContourState>, nullptr},
    {"TimeSeriesState", FreshRecord<TimeSeriesState, mTimeSeriesState>, nullptr},
};

}  // namespace

std::span<const StateRecord> mCharGraphStateRecords() { return kRecords; }
