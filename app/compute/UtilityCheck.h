// The internal check of the statistical side's utility routines (level lists, group
// index, array and text routines, sorting helpers, column print formats).
//
// A utility routine that finds one of its own invariants broken reports it through
// the interpreter's internal-check routine with the module name "UTILITY" and a
// six-digit location code: the assertion line is forced out, message 63 is recorded
// with severity 4 (the command is abandoned and stores nothing) and the routine
// carries on.
#pragma once

// OUTASSERT("UTILITY ", location); location is six characters.
void UtilityInternalError(const char* location);
