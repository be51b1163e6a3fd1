// The page handlers of the preference driver's table (PreferenceDriver.h), each with
// the page contract: (operation, store, dialog block or none) → result.
#pragma once
#include "shell/GeneralPrefs.h"
#include "shell/PreferenceDriver.h"

INT4 mSessionPrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block);
INT4 mWindowLayoutPrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block);
INT4 mDataPrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block);
INT4 mDateTimePrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block);
INT4 mValueOrderPrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block);
INT4 mRecentFilePrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block);
