// The prompts of the command language as the Session window recognises them at
// the start of a line: "QVX > ", "SUBC> ", "CONT> ", "STOR> ", "DATA> " (6
// characters), "Continue? " (10) and the "%" forms shown while a macro runs (7).
#pragma once
#include <string>
#include <string_view>

#include "qvxtypes.h"

// The length of the prompt that begins the text (6, 10 or 7), 0 when none does;
// the six-character prompts are tried first, then "Continue? ", then the "%" forms.
INT4 mSessionPromptLength(std::string_view text);
// Removes every prompt but "Continue? " wherever it occurs in the text.
void mSessionRemovePrompts(std::string& text);
