// The graph elements' state records; RESTART keeps them.
#include "graph/elements/GraphElementStateRecords.h"

#include "graph/elements/BoxplotElement.h"
#include "graph/elements/BrushingSettings.h"
#include "graph/elements/ChartData.h"
#include "graph/elements/ContourElement.h"
#include "shared/graph/DrawWrappers.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"DrawUpdateSwitch", FreshRecord<DrawUpdateSwitch, mDrawUpdateSwitch>, nullptr},
    {"ContourLevelRange", FreshRecord<ContourLevelRange, mContourLevelRange>, nullptr},
    {"BrushingSettings", FreshRecord<BrushingSettings, mBrushingSettings>, nullptr},
    {"BoxplotModel", FreshRecord<BoxplotModel, mBoxplotModel>, nullptr},
    {"ChartBars", FreshRecord<ChartBars, mChartBars>, nullptr},
};

}  // namespace

std::span<const StateRecord> mGraphElementStateRecords() { return kRecords; }
