// The recogniser of numbers written as text that pasting into the Data window and
// the dialog engine use: digits with an optional sign, decimal point and exponent
// (D or E), or the missing-value form "*" (an asterisk, digits after it ignored).
// Free of window code.
#pragma once
#include "qvxtypes.h"

// 1 and the value when the whole text is a number (or the missing-value form), else
// 0 and the value unchanged. The input decimal character counts as '.', and '.' is a
// decimal point whatever it is. No blanks are allowed anywhere. clipMissing, when
// given, is a text that stands for the missing value too; without it, while a paste
// into the current worksheet's Data window runs, the editor's clipboard
// missing-value text does.
MBOOL mDEParseNumber(const char* text, double& value, const char* clipMissing = nullptr);
