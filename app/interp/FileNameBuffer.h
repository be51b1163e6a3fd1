// The command's file name: the name of the file that the next file command opens.
//
// It is kept in the parsed command record (FileName, 260 characters blank padded,
// FileNameLength and the flag FileNameGiven). The argument grammars fill it from a
// quoted argument; SETFNAME sets it from a text, and FNAMEFROMK takes it from the
// text held in a stored constant and opens a session file with it.
#pragma once
#include "compute/WorkArea.h"
#include "qvxbase.h"

// Makes the first n characters of the text the command's file name: FileName is
// blanked and receives them, FileNameLength = n, FileNameGiven = 1. An n below 1 or
// above 260 is an internal check of module FREEREAD (539900, 540000) and leaves the
// file name as it was. No more than textLength (and text.lLength) characters are
// read; when the text is shorter than n, the name is the characters it has.
void SETFNAME(FSTRING text, const INT4& textLength, const INT4& n);

// Opens a session file named by the text of a stored constant. unit receives the
// unit opened, -1 when none.
// - flag 0: no name from this command (FileNameGiven = 0); the session file of the
//   kind is opened or closed in the direction by OPNFIL.
// - otherwise the text of stored constant k (at most 260 characters) becomes the
//   file name and OPNFIL opens the file. An empty text prints the error line
//   "No characters in filename.", a text that begins or ends with a blank "Leading
//   or trailing blanks in filename."; either cancels the command and opens nothing.
void FNAMEFROMK(const INT4& flag, const INT4& k, const INT4& kind, const INT4& direction, INT4& unit, WorkArea& WORK);
