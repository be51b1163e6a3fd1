// The interpreter's file-name buffer: the name of the file that the next file
// command opens.
//
// The command reader that owns the buffer is not built yet. Until it is, SETFNAME
// is real: it copies the name into the interpreter's 260-character buffer
// (InterpreterState::fileName) and records its length.
#pragma once
#include "qvxbase.h"

// Copies the first n characters (1 to 260, and at most textLength) of the text into
// the file-name buffer and records n as its length. Any other n leaves the buffer
// as it was.
void SETFNAME(FSTRING text, const INT4& textLength, const INT4& n);
