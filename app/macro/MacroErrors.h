// The macro error reporter: every problem the macro language finds in a macro
// file, a macro statement or a command line inside a macro is printed here as one
// or more "** ERROR ** " lines, and the severities the compiler and the executor
// test are kept in MacroProcessor (worstSeverity, lastSeverity).
//
// Severities: 4 for a fault of the user's macro or line, 6 (7) for internal
// faults; code 0 records a severity without printing anything. A severity above 2
// abandons the current statement, command or compilation step; 5 or more ends the
// macro.
#pragma once
#include <string>
#include <string_view>

#include "qvxtypes.h"

// code: message 1 to 57 (0: none); place: 0 "main command", 1 "subcommand" in the
// messages that name one; text: the subject printed where the message has one.
void MERROR(const INT4& code, const INT4& place, const INT4& severity, const char* text, const INT4& textLength);
// Message 45 "Internal ERROR in " with the routine's name.
void MERRTXT(const INT4& code, const INT4& severity, const char* routineName, const INT4& nameLength);

// Convenience forms for the macro language's own code.
void mMacroError(INT4 code, INT4 severity, std::string_view subject = {}, INT4 place = 0);
void mMacroInternalError(std::string_view routine, INT4 severity = 6);
// The lines message `code` prints for the subject and place (without reporting).
std::string mMacroErrorText(INT4 code, INT4 place, std::string_view subject, bool debugOn);
