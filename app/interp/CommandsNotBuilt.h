// The commands whose subsystem is not built yet, and the seam routines that stand
// in for them.
//
// Every command word of the eight command tables reaches a routine through the
// dispatcher (Dispatch.h). While the subsystem that owns a command is not built,
// its routines are seams in that subsystem's folder (the *Commands.h headers):
// the parse routine, or the command's only routine, records message 49 ("Command
// not implemented in this version.") with severity 4, so the command counts an
// error and its execution routine, which does nothing, is skipped.
//
// mCommandsNotBuilt() is the one list of those words. It shrinks as the owning
// subsystems land: each subsystem, when built, replaces its seams with the real
// routines and removes its words here (the dispatch tests check that the list and
// the behaviour agree).
#pragma once
#include <span>

#include "qvxtypes.h"

// A parse routine, or a command's only routine, not built yet: records message 49
// with severity 4. `routine` is the routine's name.
void mCommandNotBuilt(const char* routine);
// An execution routine not built yet: does nothing (its parse routine has refused
// the command).
void mCommandExecutionNotBuilt(const char* routine);

// Test hooks: when `reached` is set, both seam entries call it with the routine's
// name instead of their own action, so that a test sees which routines the
// dispatcher runs and in what order, and can act as the routine would.
struct CommandSeamHooks {
  void (*reached)(const char* routine) = nullptr;
};
CommandSeamHooks& mCommandSeamHooks();

// One command word waiting for its subsystem: where the lookup finds it and the
// folder whose seam routines stand in for it.
struct CommandNotBuilt {
  INT2 table;
  INT2 entry;
  const char* word;
  const char* folder;
};

// All of them, by owning folder.
std::span<const CommandNotBuilt> mCommandsNotBuilt();
