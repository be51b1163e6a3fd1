// The message printer of the statistical side: the numbered message catalogue,
// the single-message entry ERMSG and ERFLUSH, which prints what the error recorder
// holds after a command.
#pragma once
#include "qvxtypes.h"

// Prints at once the catalogue message of the number held in slot k (1 to 5) of the
// error recorder: "* ERROR * " and the text when the slot's severity is above 2,
// "* NOTE  * " and the text otherwise, then the message's continuation lines.
// A number outside the catalogue, a free slot or a k outside 1 to 5 print nothing.
void ERMSG(const INT4& k);

// Prints the held messages after a command and clears the table; the interpreter
// calls it before reading the next command whenever MSGPND is 1.
void ERFLUSH();
