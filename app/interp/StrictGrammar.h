// The strict argument grammar: the argument part of a line read as a sequence of
// tokens separated by blanks and by the input list separator, where anything that
// is not a token is an error rather than a separator.
//
// Besides numbers, K/C/M references, quoted texts and the missing value '*' it
// reads variables named by their worksheet names without quotes, ranges C1-C4,
// number sequences start:end/increment and, while FunctionsAllowed is set (by the
// graph model parser), function constructs such as MEAN(C3). A line ending in "&"
// or "++" continues on the next line, which is read through the command reader.
//
// Scanner state is kept in the parsed command record: StrictCursor (the position
// in InputLine), StrictLines (lines read for the command) and the token fields
// TokenKind and TokenValue. Positions count from 1; nothing outside the line is read.
#pragma once
#include "compute/WorkArea.h"
#include "qvxbase.h"

// Token classes and subclasses.
constexpr INT4 kTokenItem = 1;       // class 1: a token, told apart by the subclass
constexpr INT4 kTokenCharacter = 2;  // class 2: a single character that is no token
constexpr INT4 kTokenEnd = 1;             // end of the line (also a final ";" or ".")
constexpr INT4 kTokenContinuation = 2;    // the next line could not be read
constexpr INT4 kTokenVariable = 3;        // TokenKind 2, 3 or 4, TokenValue its number
constexpr INT4 kTokenFunction = 4;        // TokenKind the function (1 to 10), TokenValue the column
constexpr INT4 kTokenNumber = 5;          // TokenKind 1, TokenValue the number
constexpr INT4 kTokenText = 6;            // TokenKind 11, TokenValue the packed text's word index
constexpr INT4 kTokenMissing = 7;         // '*': TokenKind 1
constexpr INT4 kTextTokenKind = 11;

// Parses the current line (and its continuation lines) into the argument list.
void STRICTLINE(WorkArea& WORK, WorkArea& IWORK);

// StrictLines = 1; in read modes 0 and 3 StrictCursor goes to the first blank after
// the line's first word (InputEnd + 1 when there is none), in other modes to 1.
void STRICTSTART();

// Reads the next token at StrictCursor: its class, subclass and (upper-case) first
// character; continued is 1 when a continuation line was met.
void STRICTTOKEN(INT4& tokenClass, INT4& subclass, char& c, INT4& continued, WorkArea& WORK, WorkArea& IWORK);

// STRICTTOKEN, then the whole function construct when FunctionsAllowed is set and
// the token is a function name.
void STRICTNEXT(INT4& tokenClass, INT4& subclass, char& c, INT4& continued, WorkArea& WORK, WorkArea& IWORK);

// Reads the next token and puts StrictCursor, TokenKind and TokenValue back; kind
// and value receive the token's. When a continuation line was read meanwhile, the
// cursor goes to the new line's start.
void STRICTPEEK(INT4& tokenClass, INT4& subclass, char& c, INT4& continued, INT4& kind, double& value,
                WorkArea& WORK, WorkArea& IWORK);

// A word that begins with a letter: a K/C/M reference, CKn, a worksheet name, or
// (with FunctionsAllowed) a function name followed by "(".
void STRICTNAME(INT4& subclass, WorkArea& WORK, WorkArea& IWORK);

// A text in single or double quotes (doubled quotes inside stand for one), a quoted
// worksheet name, or '*'.
void STRICTQUOTE(INT4& subclass, WorkArea& WORK);

// After a stored-constant, column or matrix argument: the rest of a range such as
// C1-C4. done is 1 when a range was read.
void STRICTRANGE(INT4& done, WorkArea& WORK, WorkArea& IWORK);

// After a number or stored-constant argument: a sequence start:end/increment.
void STRICTSEQ(WorkArea& WORK, WorkArea& IWORK);

// A function construct such as MEAN(C3) at StrictCursor (on the function name).
void STRICTFUNC(WorkArea& WORK, WorkArea& IWORK);
