// The operating-system commands of command table 3: TYPE, DIR, CHDI and CD.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// TYPE: prints each line of the file named after the command word, up to its last
// non-blank character and cut at the output width.
void TYPECMD(WorkArea& WORK);
// DIR: lists the folder or files named by the rest of the line.
void DIRCMD();
// CHDI and CD: with no text prints the current directory, else changes to it.
void CDCMD();
// Prints the current directory.
void SHOWCWD();
// Takes TYPE's file name from the input line into FileName: after the command word
// and blanks, a leading "'" passed over, up to the next "'" or blank or the line's
// end, at most 260 characters.
void TYPEFILENAME();
// The rest of the line after the command word and the blanks that follow it, blanks
// included, up to InputWidth and at most 260 characters (text is blank padded to 260).
void CMDTEXTARG(char* text, INT4& length);
