// Reading back a text argument that the argument grammars kept in the work area
// (PACKTXT, interp/PackedText.h): word r holds the number of characters as a
// double, the following words the characters, eight to a word.
#pragma once
#include "compute/WorkArea.h"
#include "qvxbase.h"

// Unpacks the text kept from word r into text(1..length) (never more than
// text.lLength characters); got receives the number of characters copied: the
// text's length, cut to length. Characters after them are left as they were. A
// length word that is no count, or a word outside the work area, gives no
// characters.
void UNPACKTXT(const INT4& r, const INT4& length, FSTRING text, INT4& got, WorkArea& WORK);
