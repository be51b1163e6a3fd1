// The choice of the decimal and list separators the program uses for the session,
// from the separators the control panel sets, and the warning that explains a
// deviation: free of window code (the reading of the control panel and the box are
// the frame's).
#pragma once
#include <string>

#include "qvxtypes.h"

// What the control panel's separators make of the session: the warning flags (one
// bit a paragraph) and the decimal and list separators used.
struct LocaleChoice {
  UINT2 flags = 0;
  char decimal = '.';
  char list = ',';
};

// The choice for list separator L and decimal separator D.
LocaleChoice mChooseLocaleSeparators(char list, char decimal);

// The warning's paragraphs of the set flags joined in bit order; the offending list
// and decimal separators fill paragraphs 2 and 4.
std::string mLocaleWarningText(UINT2 flags, char list, char decimal);

// ----------------------------------------------------- the session's reading
// (LocaleReading.cpp)

// Reads the control panel's decimal and list separators of the user locale and
// lets the date/time names be read again (first reading 1 at start-up, 0 when the
// control panel settings change); returns the warning flags, which the warning
// then shows (mCheckLocaleSeparators).
UINT2 mReadLocaleSeparators(INT4 firstReading);
// The same with the control panel's separators given: the first reading remembers
// them and sets the program's input and output separators from the table of
// choices; a later one whose decimal separator differs from the program's gives
// flag 512 alone and changes nothing; otherwise the choice is made again.
UINT2 mTakeLocaleSeparators(char list, char decimal, INT4 firstReading);
// The separators of an English locale, "." and ",", for input and output: the
// program's from its start until the locale's own are read (the start-up and the
// reset of the shell's state records set them).
void mTakeEnglishSeparators();
// When the warning switch is on and flags are set, shows the warning in a box owned
// by the frame (OK, product-name caption); clears the flags; the box's result or 0.
INT4 mCheckLocaleSeparators();
// The separator-warning switch and the second (alternate-language) switch: action
// 0 clears, 1 sets, 3 toggles, anything else queries; the switch's new value. Both
// start on.
INT4 mLocaleWarningSwitch(INT4 action);
INT4 mLocaleSecondSwitch(INT4 action);
// 1 when the user locale's language name is "English (United States)".
INT4 mIsUSEnglishLocale();

// The state record of the reading: the last reading's flags and offending
// separators, the first reading's separators and the two switches.
struct LocaleReading {
  UINT2 flags = 0;
  char list = ',';     // the offending separators, for paragraphs 2 and 4
  char decimal = '.';
  bool read = false;   // the first reading was made
  char firstList = ',';
  char firstDecimal = '.';
  INT4 warningSwitch = 1;
  INT4 secondSwitch = 1;
};
LocaleReading& mLocaleReading();
