// Character and text services of the statistical side: the locale's separator
// characters, character classes, the prefix letters of variable references, case
// conversion, the END-line test and the locale's month names.
//
// The rules themselves live in the base library; these entries give the statistical
// side its calling convention. A text argument is an FSTRING record followed by the
// field length by reference; every entry uses that explicit length, never the
// record's own. Characters are single bytes of the ANSI code page.
#pragma once
#include "qvxbase.h"

// ------------------------------------------------------------------- separators
// The getters return the character's code, 0 to 255. The setters take the first
// character of their text (no blank stripping).
INT4 mFGetInputDecimal();
INT4 mFGetInputListSeparator();
INT4 mFGetOutputDecimal();
INT4 mFGetOutputListSeparator();
void mFSetInputDecimal(FSTRING text, const INT4& length);
void mFSetInputListSeparator(FSTRING text, const INT4& length);
void mFSetOutputDecimal(FSTRING text, const INT4& length);
void mFSetOutputListSeparator(FSTRING text, const INT4& length);
// The names by which the command reader and the data commands ask for the input
// characters; the same operations as mFGetInputDecimal and mFGetInputListSeparator.
INT4 mCGetInputDecimal();
INT4 mCGetInputListSeparator();

// ------------------------------------------------------------ character classes
// Each tests the first character of the text: 1 when it holds, else 0.
INT4 mFIsCharAlpha(FSTRING text, const INT4& length);
INT4 mFIsCharAlphaNumeric(FSTRING text, const INT4& length);
INT4 mFIsCharUpper(FSTRING text, const INT4& length);
INT4 mFIsCharLower(FSTRING text, const INT4& length);
INT4 mFIsCharDigit(FSTRING text, const INT4& length);
INT4 mFIsCharColumnAbbr(FSTRING text, const INT4& length);
INT4 mFIsCharMatrixAbbr(FSTRING text, const INT4& length);
INT4 mFIsCharKonstantAbbr(FSTRING text, const INT4& length);

// The prefix letters of column, matrix and stored-constant references, as signed
// byte values widened to 32 bits.
INT4 mFGetColumnAbbr();
INT4 mFGetMatrixAbbr();
INT4 mFGetKonstantAbbr();

// ------------------------------------------------------------------------- case
// The first character of the text in upper (lower) case, as a signed byte value
// widened to 32 bits; the text is not changed.
INT4 mFToUpper(FSTRING text, const INT4& length);
INT4 mFToLower(FSTRING text, const INT4& length);
// Converts the whole field in place: copied out without trailing blanks, converted,
// written back blank-padded to the field length.
void mFStringToUpper(FSTRING text, const INT4& length);
void mFStringToLower(FSTRING text, const INT4& length);

// --------------------------------------------------------------------- END line
// 1 when the line is an END line: after leading white space (never past the field
// length) the letters E, N, D in any case followed by a white-space character
// within the field; else 0 (also when the field ends right after END).
INT4 mFIsEndLine(FSTRING text, const INT4& length);
// The same test under the name the command reader uses, for a plain character array.
INT4 mFStringToUpperTrim(const char* text, const INT4& length);

// ------------------------------------------------------------------ month names
// For n from 1 to 12 the field receives the full name of month n of the user's
// default locale (at most `length` characters), blank-padded; for any other n the
// field's characters stay as they were (trailing blanks stripped and padded again).
void mFGetMonthName(const INT4& n, FSTRING text, const INT4& length);
