// The text of the message that reports a command definition breaking the rules of
// the definition language (shown by mReportCDLError, CDLCommandControl.h, and
// printed by the build's definition compiler, tools/cdlc). Plain text building,
// free of platform code, so that both can link it.
#pragma once
#include <string>

// "The CDL *** " name " *** contains an invalid" and the part of the reason (0 to
// 16) with text in it; any other reason gives the text up to "invalid" alone.
std::string mFormatCDLError(const std::string& name, int reason, const std::string& text);
