// The variable a word of a data-command line names, through the macro language's
// name services.
#pragma once
#include "qvxtypes.h"

// The word (length characters) as a command-line variable: a reference (C12, K3,
// M2, CK3) or, in a macro, a macro name; kind receives 2, 3 or 4 and number the
// variable's number, or kind 0 when it names none. C, K or M followed by nothing but
// digits stays a reference of that kind whatever its number (a number beyond every
// worksheet's is kept as 999999999), so that the caller reports the number as out
// of range instead of looking for a variable so named.
void mResolveVariableWord(const char* word, INT4 length, INT4& kind, INT4& number);
