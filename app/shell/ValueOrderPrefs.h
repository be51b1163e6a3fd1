// The Value Order preference page: the user's own value orders of the workbook's
// list (worksheet/ValueOrderList.h), stored in the initialisation file's section
// "Value Order" under "VORDER0" to "VORDER49", each as "#" followed by the order's
// text. The page is not offered in the Preferences list; the data editor's value
// order dialog edits the list and calls the save step.
#pragma once
#include "qvxtypes.h"
#include "shell/PreferenceDriver.h"
#include "worksheet/ValueOrderList.h"

// The page handler: creates the workbook when there is none yet, then loads the
// workbook's list at operation 0 (result 1) and saves it at operation 1; every
// other operation does nothing. Results other than the load's are 0.
INT4 mValueOrderPrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block);

// Load: the list is cleared and given the four locale orders; then "VORDER0"
// onwards are read until the first that cannot be read or is empty, each value
// without its first character joining the list unless an equal entry is there.
INT4 mReadValueOrderPrefs(ValueOrderList* list, MHANDLE store);
// Save: all fifty keys are emptied, then every entry but "NEW ORDER" is written as
// "#" and its text to the next key from "VORDER0"; entries beyond the fiftieth key
// are not stored.
INT4 mWriteValueOrderPrefs(ValueOrderList* list, MHANDLE store);
