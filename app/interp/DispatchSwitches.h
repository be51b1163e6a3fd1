// What the interpreter's dispatcher keeps for the application shell: the HELP
// command (interp/HelpCommand.h), the running flag and the yield switch.
//
// The running flag and the yield switch are plain state that the dispatcher sets
// and the shell and the data editor read.
#pragma once
#include "qvxtypes.h"

// HELP: opens the help topic of the words after HELP on the current input line
// (HelpCommand.h); the subcommand readers pass a level above 0 when a subcommand
// line reads HELP (HELP alone there gives the key "HELPINSU"), the dispatcher 0.
void CMDHELP(const INT4& level);

// The record of the running flag and the yield switch.
struct DispatchSwitches {
  MBOOL running = MFALSE;
  MBOOL yieldOn = MTRUE;
};
DispatchSwitches& mDispatchSwitches();

// The running flag: on while the interpreter dispatches a command; the data editor
// consults it to refuse edits while a command runs. Off at start.
MBOOL mIsCommandRunning();
void mSetCommandRunning(MBOOL running);

// The yield switch (the YIELD and NOYIELD commands): while it is off the shell's
// yield does not run the message loop. On at start.
MBOOL mIsYieldOn();
void mSetYieldOn(MBOOL on);
