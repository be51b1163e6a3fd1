// The access layer's state records and what RESTART sets back of them.
#include "compute/ComputeStateRecords.h"

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/FloatingPointFaults.h"
#include "compute/MacroBlockTable.h"
#include "compute/SessionInteraction.h"
#include "compute/WindowServices.h"
#include "compute/WindowSideState.h"

namespace {

// Data entry reserves this many rows for a column of unknown length at first.
constexpr INT4 kRowBlockAtStart = 200;

// A session starts with no carried no-store counts.
void RestartErrors() {
  mErrorState().NOSTOR = 0;  // PreCommandErrors
  mErrorState().NOSTCR = 0;  // CarriedErrors
}
void FirstRowBlock() { mSetHighestLength(kRowBlockAtStart); }
void DataEditorIdle() { mDESetBusy(MFALSE); }

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"ErrorState", FreshRecord<ErrorState, mErrorState>, RestartErrors},
    {"first row block", FirstRowBlock, FirstRowBlock},
    {"MacroBlockTable", FreshRecord<MacroBlockTable, mMacroBlockTable>, nullptr},
    {"cancel request", mFClearCancel, nullptr},
    {"Info repaint request", mFClearInfoRepaintRequest, nullptr},
    {"floating-point faults", mClearFloatingPointFaults, nullptr},
    {"data editor busy", DataEditorIdle, nullptr},
};

}  // namespace

std::span<const StateRecord> mComputeStateRecords() { return kRecords; }
