// Output of the statistical side to the Session window.
//
// The interpreter's output line (OUTTEXT, OUTLINE, OUTFLUSH and their kin) is not
// built yet. Until it is, code that prints a finished line hands it to
// mOutForcedLine, which keeps it in an in-memory Session transcript that tests
// (and later the session test host) read and clear.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Sends one finished line to the Session window, whatever the output settings.
void mOutForcedLine(std::string_view line);

// The lines sent so far, oldest first.
const std::vector<std::string>& mOutTranscript();
void mOutClearTranscript();
