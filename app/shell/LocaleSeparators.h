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
