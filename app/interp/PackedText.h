// Texts given as command arguments, kept in the work area.
//
// The argument list holds numbers only, so a text argument is stored once in the
// work area and the argument refers to it by the index of its first word: that
// word holds the number of characters n as a double, the following ceil(n / 8)
// words the characters, eight to a word in order, the last word blank padded.
// The words come from the top of the work area, so the text lives until the
// command's work space is released. Commands read a text back with UNPACKTXT
// (interp/TextArguments.h).
#pragma once
#include "compute/WorkArea.h"
#include "qvxbase.h"

// Stores n characters taken from the source text in packed form; index receives
// the index of the length word. With collapse set, a quote character in the
// source that is doubled stands for one quote: the second one is skipped, and n
// counts the characters stored, not the source characters. The source is read no
// further than text.lLength characters; characters missing there are stored as
// blanks. When the work area cannot supply the words its error is pending, index
// is 0 and nothing is stored.
void PACKTXT(FSTRING text, const INT4& collapse, const INT4& n, const char& quote, INT4& index, WorkArea& WORK);
