// The character graphs' state records; RESTART keeps them.
#include "graph/chargraph/CharGraphStateRecords.h"

#include "graph/chargraph/CharPlotState.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"CharPlotState", FreshRecord<CharPlotState, mCharPlotState>, nullptr},
};

}  // namespace

std::span<const StateRecord> mCharGraphStateRecords() { return kRecords; }
