// The macro statements that work on text constants and variable names without
// the command interpreter: KKSET, KKCAT, KKNAME, MTYPE, MTITLE and the test
// statement TSTMNX. Each takes the statement's first line; a fault is a macro
// error of severity 4 that ends the statement, constants set so far kept.
#pragma once
#include <string_view>

#include "qvxtypes.h"

// KKSET constant 'text' [constant 'text' ...]: the texts (up to 260 characters)
// into the constants.
void MCKKSET(std::string_view line);
// KKCAT first second result: the two texts joined (at most 260 characters).
void MCKKCAT(std::string_view line);
// KKNAME constant variable [...]: the variable's label (its first 12 characters)
// as text into the constant.
void MCKKNAME(std::string_view line);
// MTYPE name constant: 1 constant, 2 column, 3 matrix into the constant.
void MCMTYPE(std::string_view line);
// MTITLE 'text': an 80-character title line in the Session window, and three
// records to an open output file.
void MCMTITLE(std::string_view line);
// TSTMNX column offset: prints the result of MCSUFSTEP.
void MCTSTMNX(std::string_view line);

// The worksheet column `offset` places after column c within the running
// routine's suffixed column variables (routine declarations, then the extra
// ones, the count carried on from one variable into the next); -1 when none.
INT4 MCSUFSTEP(INT4 c, INT4 offset);
