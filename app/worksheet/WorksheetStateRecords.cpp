// The worksheet model's state records and what RESTART sets back of them.
#include "worksheet/WorksheetStateRecords.h"

#include "worksheet/DateTimeEntry.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

void OutOfYieldLoop() { mSetInYieldLoop(MFALSE); }

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"date/time default format", mTimeFmtInitLocaleDefault, mTimeFmtInitLocaleDefault},
    {"yield loop", OutOfYieldLoop, nullptr},
};

}  // namespace

std::span<const StateRecord> mWorksheetStateRecords() { return kRecords; }
