// Text into character arrays and upper-case names, for the statistical side's
// utility routines. Arguments are passed by reference; a broken invariant is an
// internal check of module UTILITY (the command is abandoned).
#pragma once
#include <array>

#include "qvxbase.h"

// The longest name UPNAME makes.
constexpr INT4 kUpperNameLength = 31;
using UpperName = std::array<char, kUpperNameLength>;

// Copies the first n characters of the text into array(1..n), one character an
// element; positions past the text's length receive blanks. n < 1 is an internal
// check and copies nothing.
void TXTARR(FSTRING text, const INT4& textLength, char* array, const INT4& n);
// The first character of the text in upper case.
char UPCHAR(FSTRING text, const INT4& textLength);
// 31 characters: the first n characters of the text in upper case, stopping early
// at a zero character, blanks after them. n above 31 is an internal check; at most
// 31 characters are taken, and never more than the text holds.
UpperName UPNAME(FSTRING text, const INT4& textLength, const INT4& n);
