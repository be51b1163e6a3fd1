// The access layer's state records and what RESTART sets back of them.
#include "compute/ComputeStateRecords.h"

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/FloatingPointFaults.h"
#include "compute/MacroBlockTable.h"
#include "compute/ScratchBlocks.h"
#include "compute/WindowSideState.h"

namespace {

// A session starts with no carried no-store counts.
void RestartErrors() {
  mErrorState().NOSTOR = 0;  // PreCommandErrors
  mErrorState().NOSTCR = 0;  // CarriedErrors
}
void FirstRowBlock() { mSetHighestLength(ColumnLengthState::kRowBlockAtStart); }

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"ErrorState", FreshRecord<ErrorState, mErrorState>, RestartErrors},
    {"ColumnLengthState", FreshRecord<ColumnLengthState, mColumnLengthState>, FirstRowBlock},
    {"MacroBlockTable", FreshRecord<MacroBlockTable, mMacroBlockTable>, nullptr},
    {"WindowSideFlags", FreshRecord<WindowSideFlags, mWindowSideFlags>, nullptr},
    {"ScratchBlocks", FreshRecord<ScratchBlocks, mScratchBlocks>, FreshRecord<ScratchBlocks, mScratchBlocks>},
    {"floating-point status flags", mClearFloatingPointFaults, nullptr},
};

}  // namespace

std::span<const StateRecord> mComputeStateRecords() { return kRecords; }
