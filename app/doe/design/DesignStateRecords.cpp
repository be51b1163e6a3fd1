// The design records' state: the current records and the one-shot marks start
// clear; RESTART clears the marks, so no generated text's mark outlives it.
#include "doe/design/DesignState.h"

namespace {

constexpr StateRecord kRecords[] = {
    {"DOECurrentState", FreshRecord<DOECurrentState, mDOECurrent>, mDOEClearMarks},
};

}  // namespace

std::span<const StateRecord> mDesignStateRecords() { return kRecords; }
