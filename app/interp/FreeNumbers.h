// Free-format numbers of data lines.
//
// The data commands (READ, SET and INSERT with or without a format, the tab-separated
// reading of READ, the conversion of text to numbers) and the argument reader
// (RDNUMS, ArgumentChecks.h) read one number at a time from a field of the input
// line of the parsed command record. FREENUMS accepts the program's free number
// syntax:
//   - an optional sign directly before the number (no blank between);
//   - digits with at most one decimal character (the locale's input decimal
//     character); a second one is accepted only as the last significant character of
//     the line;
//   - an optional exponent: a letter E, e, D or d, optionally followed by exactly
//     one blank or a sign, then 1 to 4 digits; a sign directly after the digits is
//     an exponent too (1.5-3 reads as 1.5E-3);
//   - "*" alone stands for the missing value;
//   - without a decimal point or exponent and with d implied decimals the digits
//     must fill the field to its last column and the value is divided by 10^d.
// The decimal exponent of a number may go from -37 to 37 and its magnitude up to
// about 2.2E+37; an integer without point or exponent is not limited.
//
// A bad field is reported by NUMERR in four lines (the message, its text, the field
// and a row of "-" under it); after 10 messages of one read only a summary is
// given. The counters of the read are those of the data commands' read state
// (interp/DataReadState.h), which the data commands set to 0 before each read.
// While READ's TAB subcommand is in force, messages (and the error count) are
// given only once the tab reader has stored a whole line.
//
// All arguments by reference. Columns count from 1. The last two arguments are the
// work areas that the variable's label writer (VARLBL) is handed.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Codes of the number messages.
constexpr INT4 kNumIllegalNumber = 1;     // "Illegal number"
constexpr INT4 kNumTwoPoints = 2;         // "Two decimal points"
constexpr INT4 kNumTooLarge = 3;          // "Number is too large"
constexpr INT4 kNumNotRightJustified = 4;  // "Number is not right justified"
constexpr INT4 kNumEmbeddedBlank = 5;     // "Embedded blank"
constexpr INT4 kNumIllegalCharacter = 6;  // "Illegal character"

// Reads the field first..last (at most 36 columns) of InputLine into TokenValue and
// TokenKind of the parsed command record:
//   TokenKind 1: a number (or "*": the missing value);
//   TokenKind 0: the field is blank (TokenValue the missing value), no message;
//   TokenKind -1: a bad field (TokenValue the missing value); NUMERR reports it with
//     severity 4 and, when warningsOnly is 0, errorCount goes up by 1.
// A number followed by blanks within the field stands, with a warning (code 4,
// severity 2). decimals: implied decimals; variable and row name the value's place
// in the message. A field of more than 36 columns, or one that is not inside the
// input line, is an internal error (FREEREAD 734400): TokenKind -1, TokenValue the
// missing value.
void FREENUMS(const INT4& warningsOnly, const INT4& first, const INT4& last, const INT4& decimals,
              const INT4& variable, const INT4& row, INT4& errorCount, WorkArea& W1, WorkArea& W2);

// code >= 1: counts one message of the read (a warning when severity is below 3 or
// warningsOnly is set, else an error) and, while the read has given at most 10,
// prints it (as forced lines):
//   * ERROR * When reading row <row> of <label>        ("* WARNING * " for warnings)
//           * <text of the code>
//           * Number is:  <the field>
//                         ------
// (the "When reading ..." part only for row > 0; "row <row> of " only for the first
// error of the read and for warnings while no error has been counted; the label is
// the variable's, as a matrix while the read goes into a matrix). The 11th message
// prints instead that only a summary is given; later ones print nothing.
// code < 1: the end of the read: after more than 10 messages, the summary line
// "Summary:  <e> errors, <w> warnings" and two empty lines.
// A code above 6 is an internal error (FREEREAD 768900); nothing is counted.
void NUMERR(const INT4& warningsOnly, const INT4& code, const INT4& severity, const INT4& first, const INT4& last,
            const INT4& row, const INT4& variable, WorkArea& W1, WorkArea& W2);

// The internal check of the number reader and the argument checks: the assertion
// line of module FREEREAD at the six-character location, and message 63.
void mFreeReadCheck(const char* location);
