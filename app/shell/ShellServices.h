// What the rest of the program asks of the application shell: the system
// constants, the shell's preferences and state, and its windows.
//
// The shell itself (start-up, frame, Info and History windows, preferences pages)
// is not built yet. Until it is, the constants are real, the preference and state
// words are plain state that the shell will set, and the window services do nothing
// (there are no such windows). Tests steer the window services through
// ShellServiceHooks.
#pragma once
#include "qvxtypes.h"

// System constants.
double mGetConstsXMiss();   // the missing value 1.23456E+30
double mGetConstsXBig();    // the big-value limit 1.001E+18
double mGetConstsXUnset();  // the unset marker of a stored constant, -1.234E+30
double mGetConstsXEps();    // the relative tolerance 1.0E-12
double mGetConstsXLim();    // the largest exponent 86.0

// Preferences and state of the shell.
MBOOL mIsUndoEnabled();                // general preference "UndoEnabled"
void mSetUndoEnabled(MBOOL enabled);   // set by the shell's preference pages
MBOOL mGetFastBestRCFormat();          // data preference "FastBestRCFormat" (default 0)
void mSetFastBestRCFormat(MBOOL fast);
MBOOL mInYieldLoop();                  // 1 while the idle loop runs during a command
void mSetInYieldLoop(MBOOL inLoop);    // set by the idle loop around its run
const char* mProgramTitle();           // caption of the program's message boxes
