// The interpreter's answers to what the work area and access layer asks of its
// session (compute/InterpreterSession.h).
#pragma once

// Installs them: held messages are printed by ERMSG, a dialog's command is marked
// through mSessionNoteError, error lines go out through OUTERROR and window-side
// messages through PendingMessage, the group limits are mCheckGroupCount, and the
// command-language switch is read from the Session services. Called at start-up, before any
// command runs.
void mInstallInterpreterSession();
