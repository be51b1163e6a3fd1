// The message box that reports a command definition breaking the rules of the
// definition language.
#pragma once
#include "qvxtypes.h"

// Shows mFormatCDLError's text (CDLErrorText.h) for the definition's name, the
// reason (0 to 16) and the offending text, with the base library's message box
// under the caption "CDL Error" and the exclamation icon (style 48).
void mReportCDLError(const char* name, INT4 reason, const char* text);
