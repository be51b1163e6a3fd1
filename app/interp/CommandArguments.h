// Command arguments as command code sees them.
//
// After the interpreter has parsed a command line, argument i (1 to GETNARG())
// has a kind code (1 literal number or text, 2 stored constant, 3 column, 4 matrix)
// and a value: the variable's number for kinds 2 to 4, a text reference for a
// literal text; a literal number stands in its argument value slot, work-area word
// MAXCON + i. A literal text has the negated missing value in that slot.
//
// A text argument is a literal text kept in the work area or a stored constant that
// holds a text. The routines below hide the difference behind a text reference r:
// r > 0 a literal text from word r (its length as a double in word r, its
// characters packed eight to a word from word r + 1); r < 0 the text of stored
// constant -r; 0 not a text. Texts handled here are at most 80 characters.
//
// All routines take their arguments by reference. Only ARGMAT reports user errors;
// the other conditions are internal checks of module BOOK (the assertion line and
// message 63 with severity 4).
#pragma once
#include "compute/WorkArea.h"
#include "qvxbase.h"

// The longest text argument.
constexpr INT4 kLongestTextArgument = 80;

// Where the values of argument i are: a stored constant's number (inwork 0), a
// column's or matrix's start index in the work area (inwork 1; the values follow
// it), or the argument value slot MAXCON + i (inwork 0). While an error is pending,
// and for an i outside the argument slots, the harmless first argument value slot
// MAXCOL + 1 with inwork 0.
void ARGLOC(const INT4& i, INT4& location, INT4& inwork);

// 1 when argument i is a text, 0 when it is a numeric literal or stored constant,
// -1 for any other kind.
INT4 ISTXARG(const INT4& i, WorkArea& WORK);
// The text reference of argument i, 0 when it is not a text.
INT4 TXARGREF(const INT4& i, WorkArea& WORK);
// Length of the text at reference r (check 392900 for r = 0); TXARGL80 at most 80.
INT4 TXARGLEN(const INT4& r, WorkArea& WORK);
INT4 TXARGL80(const INT4& r, WorkArea& WORK);
// The text at reference r into text(1..length), blanks after its characters; got
// receives the number of characters copied (check 390000 for r = 0).
void KTXTXT(const INT4& r, const INT4& length, FSTRING text, INT4& got, WorkArea& WORK);
// KTXTXT of at most 80 characters; the rest of text(1..length) blank.
void KTXGET(const INT4& r, const INT4& length, FSTRING text, INT4& got, WorkArea& WORK);
// 1 when argument i (a literal or stored constant, check 351700) is missing: a
// number at or above the missing value, or a text of blanks only (also an empty one).
INT4 ARGMIS(const INT4& i, WorkArea& WORK);
// 1 when argument i is a literal or stored-constant text that the date/time parser
// accepts (it reads at most 79 characters); value is set by the parser.
INT4 ARGDAT(const INT4& i, double& value, WorkArea& WORK);
// Argument i parsed as a date/time value by the worksheet's date/time rules: result
// 1 with the value, 0 (at most 0) when it is not a valid date/time text.
INT4 TXARGDATE(const INT4& i, double& value, WorkArea& WORK);
// Requires argument i to exist (else error 4) and to be a matrix (else error 17),
// both with severity 4.
void ARGMAT(const INT4& i);
