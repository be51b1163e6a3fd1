// The macro invocation and the macro switches of command table 7.
//
// A "%" line (or MC, MCEX) makes the interpreter's main loop call the installed
// MacroRunner (interp/MacroSession.h), which is MCINVK here: it saves the
// interpreter settings a macro may change, compiles the macro file and every file
// it calls, runs the main routine, and restores the settings after a failed run or
// MRESET; a run that ended with an error of severity above 2 makes the invoking
// command fail.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// SWAP, PLUG, DEBU, NOSW, NOPL, NODE (table 7): code = entry + 2: 5 SWAP, 6 PLUG,
// 7 DEBUG, 9 NOSWAP, 10 NOPLUG, 11 NODEBUG.
void MCSWITCH(const INT4& code);
// Runs the macro named on the current command line.
void MCINVK(WorkArea& WORK);
// The start-of-session reset of the macro processor.
void MCINIT();
// Installs the macro language as the interpreter's MacroRunner; called at start-up.
void mInstallMacroRunner();
