// The token scanner of the macro language and its small text utilities.
//
// Texts are character arrays with positions counted from 1. RESOLVEMVAR cuts the
// next token out of a line: a name (a letter, then letters, digits, "_" and at most
// one "."), a number with its value, a single character, or the end of the line.
// Separators are blanks and, unless it is ";", the input list separator.
#pragma once
#include <string>
#include <string_view>

#include "qvxtypes.h"

constexpr INT4 kTokenEnd = -99;    // nothing but separators up to the last position
constexpr INT4 kTokenChar = -1;    // a single character (or a name with two dots)
constexpr INT4 kTokenNumber = 1;   // a number; value holds it
constexpr INT4 kTokenName = 234;   // a name

// Scans text(position..last): on return position is the first position after the
// token (unchanged at the end of the line, last + 1 when only separators were
// left), tokenText holds the token's characters blank-padded to tokenCapacity,
// tokenLength their count (at most tokenCapacity) and value a number's value.
void RESOLVEMVAR(const char* text, INT4& position, const INT4& last, INT4& tokenType, char* tokenText,
                 INT4& tokenLength, const INT4& tokenCapacity, double& value);

// A run of decimal digits from position (no further than last): value receives
// the number (the unset value -1.234E+30 when no digit stands there).
void MRDDIG(INT4& position, const char* text, const INT4& last, double& value);

// equal = 1 when the first n characters agree regardless of letter case (n >= 1).
void MCCOMP(const char* a, const char* b, const INT4& n, INT4& equal);
// end: the last non-blank position (0 for a blank line, first and last then 0);
// first: the first non-blank position; last: the last non-blank position before an
// unquoted "#" (a comment), 0 when none.
void MTRIMLN(const char* text, const INT4& length, INT4& first, INT4& last, INT4& end);
// The command word of a line: up to four letters, upper-cased; blank after the
// first character that is not a letter.
void MCWORD(const char* text, char* word);

// One token of a std::string line (1-based positions), for the macro code.
struct MacroToken {
  INT4 type = kTokenEnd;
  std::string text;  // the token's characters
  double value = 0.0;
  INT4 start = 0;    // its first position
};
MacroToken mScanToken(std::string_view line, INT4& position, INT4 last);
// The token upper-cased.
std::string mUpper(std::string_view text);
bool mSameText(std::string_view a, std::string_view b);  // regardless of letter case
