// The INTERACT statement of a local macro: its line is a template of the
// routine's variables (names, ranges and groups, as a routine's template); the
// user types a line of arguments in the Session window, which is read into an
// actual argument list (MIARGS) and bound to the template's variables in the
// routine's symbol table (MIBIND, MIGRUP, MIBIN1), as a call binds its
// arguments.
//
// The list is kept in an argument row of the call frame that belongs to the
// statement, so a second run of the same statement (in a loop) reuses its row.
// A variable bound to the list refers to its records by a list reference,
// -(r x 1000) - i for row r (from 1) and record i (from 0).
//
// Actual records (6 integers): 98 a group marker; 1 a number typed by the user
// (word 5 the local constant holding it); 2, 3, 4 a variable named by the user
// (name position and length, suffix, value: a local number or an encoded
// explicit reference, generated-name mark).
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

struct MacroFrame;
struct MacroInvocation;

// MIKIND: 1 when an actual argument of kind actualKind (1 a number, 2, 3, 4)
// suits a variable of symbol kind variableKind (12, 13, 14 arguments and P
// variables, 17 free), else 0. A number and a constant suit each other; a free
// variable suits any kind and takes it (plus 10).
INT4 MIKIND(INT4 actualKind, INT4& variableKind);

// MINTRX: the INTERACT statement at statementIndex (its text lines) of the
// running local routine, whose frame has room for rowCapacity argument rows
// (the caller's list and one per INTERACT statement). Errors are macro errors
// of severity 4; nothing is bound after one.
void MINTRX(MacroFrame& frame, const MacroInvocation& run, INT4 statementIndex, const std::vector<std::string>& lines,
            INT4 rowCapacity);
