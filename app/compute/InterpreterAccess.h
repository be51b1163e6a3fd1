// Accessors of the interpreter's state for the window side, as far as needed so far.
//
// The interpreter's state block does not hold the graph command word yet; until it
// does, the word is kept here as plain state that the graph engine sets while it
// draws a graph command.
#pragma once
#include "qvxbase.h"

// Copies the four-character graph command word into the text one character at a
// time, stopping after the first blank (never past the text's length); result 4.
INT4 GETGCMD(FSTRING text, const INT4& length);

// Sets the graph command word from the first four characters of the text,
// blank-padded; set by the graph engine.
void mSetGraphCommandWord(const char* word);
