// Whether a variable name must be written between apostrophes in command text.
#pragma once
#include "qvxtypes.h"

// Nonzero when the name must be quoted: its first character is a digit, a character
// is neither a letter nor a digit (an underscore too), or it reads as a variable
// identifier (C, K or M in either case followed by digits only). A null or empty
// name gives 0.
INT4 mNameNeedsQuotes(const char* name);
