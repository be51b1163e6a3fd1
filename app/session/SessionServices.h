// What the rest of the program asks of the Session window and its text editor.
//
// The Session window is not built yet. Until it is, mSessionNoteError does nothing:
// no command can have been submitted from a dialog. Tests observe the calls through
// SessionServiceHooks.
#pragma once
#include "qvxtypes.h"

// When the running command was submitted from a dialog, marks that an error
// occurred in it; otherwise does nothing.
void mSessionNoteError();

// Test hooks: when a member is set, the service calls it instead of its own action.
struct SessionServiceHooks {
  void (*noteError)() = nullptr;
};
SessionServiceHooks& mSessionServiceHooks();
