// The Session window's state records; RESTART keeps them.
#include "session/SessionStateRecords.h"

#include "session/SessionCommandEditor.h"
#include "session/SessionGenerated.h"
#include "session/SessionOverflow.h"
#include "session/SessionSwitches.h"
#include "session/SessionWindow.h"

namespace {

// The generated commands' text slots are freed with the record.
void ResetGenerated(SessionGeneratedState&) { mResetSessionGenerated(); }

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"SessionWindowSwitches", FreshRecord<SessionWindowSwitches, mSessionWindowSwitches>, nullptr},
    {"SessionOverflowState", FreshRecord<SessionOverflowState, mSessionOverflowState>, nullptr},
    {"SessionGeneratedState", ResetRecord<SessionGeneratedState, &mSessionGeneratedState, ResetGenerated>, nullptr},
    {"SessionCommandEditorState", FreshRecord<SessionCommandEditorState, mSessionCommandEditorState>, nullptr},
    {"SessionWindowBuffers", FreshRecord<SessionWindowBuffers, mSessionWindowBuffers>, nullptr},
    {"SessionKeyState", FreshRecord<SessionKeyState, mSessionKeyState>, nullptr},
};

}  // namespace

std::span<const StateRecord> mSessionStateRecords() { return kRecords; }
