// What the interpreter's dispatcher keeps for the application shell: the HELP
// command, the running flag and the yield switch.
//
// The shell's help is not built yet. Until it is, HELP records message 49
// ("Command not implemented in this version.") with severity 4 through
// mCommandNotBuilt (interp/CommandsNotBuilt.h; HELP's row in the command table is
// marked not built, and tests can watch the seam). The running flag and the yield
// switch are plain state that the dispatcher sets and the shell and the data
// editor read.
#pragma once
#include "qvxtypes.h"

// HELP: shows the help topic of the current command; the definition-driven parse
// passes level 1 when a subcommand line reads HELP, the dispatcher 0.
void CMDHELP(const INT4& level);

// The running flag: on while the interpreter dispatches a command; the data editor
// consults it to refuse edits while a command runs. Off at start.
MBOOL mIsCommandRunning();
void mSetCommandRunning(MBOOL running);

// The yield switch (the YIELD and NOYIELD commands): while it is off the shell's
// yield does not run the message loop. On at start.
MBOOL mIsYieldOn();
void mSetYieldOn(MBOOL on);
