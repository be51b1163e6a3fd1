// The preferences at the program's start and end: the store on the program's
// module and "QVXAPP.INI" with every page loaded, and, when the frame closes, help
// quit, every page told of the exit and the store ended.
#pragma once
#include "qvxtypes.h"

void mStartPreferences(MMODULE module);
void mEndPreferences();
// The Edit menu's "Preference&s..." (command 4050): the Preferences dialog over the
// frame.
void mPreferencesCommand(MHWND frame);
