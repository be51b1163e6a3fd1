// The Date/Time preference page: the user's own date, time and date-time formats,
// kept in the program-wide date/time format object's two lists (the applied list 0
// and the edited list 1, worksheet/DateTimeEntry.h) and stored in the
// initialisation file's section "Date/Time" under "DATE0" to "DATE49", "TIME0" to
// "TIME49" and "DATE-TIME0" to "DATE-TIME49". It also supplies the list-editing
// steps of the column date/time format dialog, which work on the dialog's controls
// 12086 (the format text), 12087 (the list) and 12088 (the example).
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"
#include "shell/PreferenceDriver.h"

class WorkVariable;

// The page handler: 0 load, 1 save, 2 commit (the applied list becomes a copy of
// the edited one), 3, 4 and 6 revert (the other way), 5 the dialog
// "DATETIMEPREFDLG" (its result); every other operation returns 1. The page is not
// offered in the Preferences list.
INT4 mDateTimePrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block);
// Runs the dialog "DATETIMEPREFDLG" owned by the window: the edited list, the
// typed format added at OK; 1 after OK, 0 after Cancel.
INT4 mRunDateTimePrefsDialog(MHWND owner);

// Empties the list box and fills it with the edited list, the date formats first,
// then the time formats, then the date-time formats; the focus goes to the format
// text.
void mFillTimeFormatList(MHWND dialog);
// On a selection change of the list: the selected format goes into the format text,
// becomes the format object's current format and its example is shown.
void mTimeFormatSelChanged(MHWND dialog, UINT4 notification);
// Adds the typed format to the edited list where it belongs there (see
// mTimeFormatAdditionOf); a given column takes it as its date/time format. 0 with a
// message for a text that is no date/time format, else 1; added tells whether the
// list took the format.
INT4 mAddTimeFormat(MHWND dialog, WorkVariable* column, INT4* added);

// Whether a typed format joins the listed ones: match is the first listed entry
// equal to it ignoring case (-1: none). Without a match it is added. With one it is
// added only when no entry from the match onwards equals it with case and it is a
// form whose case matters: two characters holding "QQ" or four holding "WK" (in
// capitals).
struct TimeFormatAddition {
  int match;
  bool add;
};
TimeFormatAddition mTimeFormatAdditionOf(const std::string& text, const std::vector<std::string>& listed);
