// The command-text emitter: every piece of generated text goes into the slots
// through it. It breaks lines with " &" and a four-blank indent at 70 columns, puts
// an input-width command for 160 columns into slot 0 when a piece cannot fit the
// session's input width, refuses a command too long for the session, converts the
// contents of edit boxes (variable lists, string lists, quoted and free texts) and
// writes the Name commands of new variables into slot 1.
#pragma once
#include <string>

#include "dialogs/TextBoxItems.h"
#include "qvxtypes.h"

inline constexpr INT4 kWrapColumn = 70;
inline constexpr INT4 SEL_DEFIN = 160;
inline constexpr INT4 kMaxNameEntries = 500;

// Appends text to a slot: 0, or 1 after the abort flag (the text is dropped), or the
// slot's own refusal.
INT4 mClgAddToken(INT4 slot, const char* text);
// Characters text[start] to text[start + count - 1] one at a time.
INT4 mClgAddChars(INT4 slot, const char* text, INT4 start, INT4 count);
INT4 mClgAddSplitText(const char* text);
INT4 mClgAddQuotedString(const char* text, char quote);
INT4 mClgAddVariableList(std::string text, const ClgTextFilter& filter);
INT4 mClgAddStringList(std::string text, const ClgTextFilter& filter);
// Names `count` new variables of a kind (1 columns, 2 constants, 3 matrices) from a
// stem; the text that refers to them.
INT4 mClgAddStoredNames(INT4 kind, std::string& text, const char* stem, INT4 count);
INT4 mClgAddNewName(INT4 kind, const std::string& item);
INT4 mClgAddNameEntry(INT4 kind, INT4 number, const std::string& name);
