// Character classes, the letters that name variables, and the decimal and list
// separators for reading input and printing output.
#include <windows.h>

#include "baseint.h"

namespace {

char g_inputDecimal = '.';
char g_outputDecimal = '.';
char g_inputListSeparator = ' ';
char g_outputListSeparator = ',';

// Case mapping of the system's character set for one character. The lower half is
// plain ASCII in every system character set, so it is mapped here; only the upper
// half asks the system (the command reader maps characters of every command).
char SystemUpper(char c) {
  if (static_cast<unsigned char>(c) < 128) return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  char text[2] = {c, '\0'};
  CharUpperBuffA(text, 1);
  return text[0];
}

char SystemLower(char c) {
  if (static_cast<unsigned char>(c) < 128) return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  char text[2] = {c, '\0'};
  CharLowerBuffA(text, 1);
  return text[0];
}

}  // namespace

INT4 mIsCharAlpha(char c) { return IsCharAlphaA(c) ? 1 : 0; }
INT4 mIsCharAlphaNumeric(char c) { return IsCharAlphaNumericA(c) ? 1 : 0; }
INT4 mIsCharUpper(char c) { return IsCharUpperA(c) ? 1 : 0; }
INT4 mIsCharLower(char c) { return IsCharLowerA(c) ? 1 : 0; }
INT4 mIsCharDigit(char c) { return c >= '0' && c <= '9'; }

// Plain ASCII below 128; above it nothing is white space and everything is
// graphic and printable, so text in the upper half is never trimmed or replaced.
INT4 mIsSpace(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }
INT4 mIsGraph(unsigned char c) { return (c >= 33 && c <= 126) || c >= 128; }
INT4 mIsPrint(unsigned char c) { return (c >= 32 && c <= 126) || c >= 128; }

INT4 mIsCharColumnAbbr(char c) { return SystemUpper(c) == 'C'; }
INT4 mIsCharMatrixAbbr(char c) { return SystemUpper(c) == 'M'; }
INT4 mIsCharKonstantAbbr(char c) { return SystemUpper(c) == 'K'; }
char mGetColumnAbbr(void) { return 'C'; }
char mGetMatrixAbbr(void) { return 'M'; }
char mGetKonstantAbbr(void) { return 'K'; }

char mToUpper(char c) { return SystemUpper(c); }
char mToLower(char c) { return SystemLower(c); }

char* mStringToUpper(char* ptString) {
  if (ptString) CharUpperA(ptString);
  return ptString;
}

char* mStringToLower(char* ptString) {
  if (ptString) CharLowerA(ptString);
  return ptString;
}

char mGetInputDecimal(void) { return g_inputDecimal; }
char mGetInputListSeparator(void) { return g_inputListSeparator; }
char mSetInputDecimal(char c) { return g_inputDecimal = c; }
char mSetInputListSeparator(char c) { return g_inputListSeparator = c; }
char mGetOutputDecimal(void) { return g_outputDecimal; }
char mGetOutputListSeparator(void) { return g_outputListSeparator; }
char mSetOutputDecimal(char c) { return g_outputDecimal = c; }
char mSetOutputListSeparator(char c) { return g_outputListSeparator = c; }
