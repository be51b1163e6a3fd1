// Two small text operations of the calculator family of dialogs, which the Use-rows
// dialog of the database query shares: blanks stripped, line feeds made blanks.
#pragma once
#include <string>

#include "qvxtypes.h"

// Removes, in place, the leading blanks and tabs and the trailing white space
// (blank, tab, carriage return, line feed, vertical tab, form feed); the length left.
INT4 mStripBlanks(std::string& text);
// Replaces, in place, each line feed by a blank (carriage returns stay); how many.
INT4 mNewlinesToBlanks(std::string& text);
