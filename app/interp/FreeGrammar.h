// The free argument grammar: the default way the argument part of a command line
// (or subcommand line) becomes the argument list of the parsed command record.
//
// The grammar is forgiving: only digits, quotes, the star, "=", parentheses and ";"
// mean anything to it, and every other character separates arguments. The kind of
// a number (plain number, stored constant, column or matrix) is decided by the one
// character written immediately before its first digit, so PRINT THE VALUES IN C1
// AND C2 reads the same as PRINT C1 C2. Ranges C1-C4, quoted variable names and
// file names 'name', texts "text", the missing value '*' (and * in data lines) and
// parenthesised groups are recognised; data lines (read modes 8 to 12) also accept
// exponents.
//
// Errors are recorded with the error recorder (severity 4 cancels the command,
// severity 2 is a note). Positions count from 1 in the parsed command's InputLine;
// nothing beyond InputEnd is examined and nothing outside the line is read.
#pragma once
#include "compute/WorkArea.h"
#include "qvxbase.h"

// Parses InputLine from the position to InputEnd and appends the arguments found.
// lineNumber: 1 for a command's first line, 2 and up for continuation lines;
// wordBlank: the position of the blank after the command word (0 when there is
// none). position receives the position past the last character examined. WORK and
// IWORK are the work area as doubles and as integers.
void PARSELINE(INT4& position, const INT4& lineNumber, const INT4& wordBlank, WorkArea& WORK, WorkArea& IWORK);

// Scans the number or variable reference whose first digit is at the position:
// TokenKind and TokenValue of the parsed command receive it (TokenKind -1 after an
// error, which is then recorded); position receives the position after the token.
void PARSEARGS(INT4& position, WorkArea& WORK);

// The look-alike warnings for the token from start to end: 12 when a neighbour is
// I, L or O; 13 when a one-digit number 0 or 1 stands next to a letter.
void NUMNEAR(const INT4& start, const INT4& end);

// Reads the single-quoted argument whose opening quote is at the position. status:
// 0 stop parsing, 1 a variable was found (TokenKind, TokenValue), 3 the text became
// the file name, 1000 the missing value written '*'. position receives the position
// after the argument.
void ARGQUOTE(INT4& position, INT4& status);

// Resolves the text between the quotes at positions open and close to a variable
// (TokenKind 2, 3 or 4 and TokenValue its number) or takes it as the command's file
// name (TokenKind 0); TokenKind -1 when it is neither. With nameOnly set, a text is
// never a file name. name receives the text's first nameLength characters, blank
// padded (nothing when name is null).
void ARGQNAME(const INT4& open, const INT4& close, const INT4& nameOnly, FSTRING name, const INT4& nameLength);

// Whether the parsed command takes a quoted text as its file name whatever its
// length (TYPE, DIR, CD, EXEC, JOURNAL, RETRIEVE, SAVE, STORE, OUTFILE, INSERT,
// READ, SET, WRITE).
bool mQuotedFileNameCommand();

// The note for a file command whose file name was typed without quotes; wordBlank is
// the position of the blank after the command word (0 when none).
void FNAMENOTE(const INT4& wordBlank);
