// Names on the output line: a variable's name justified in a field, and the values
// of the BY columns that head a group's output.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Name flags of OUTVNAME, a bit set.
constexpr INT4 kNameCentre = 1;   // centre the name in the field
constexpr INT4 kNameRight = 2;    // right-justify it (neither: left)
constexpr INT4 kNameBlank = 4;    // an unnamed variable gives no text
constexpr INT4 kNameNumber = 8;   // always the letter C, K or M and the number
constexpr INT4 kNameLong = 16;    // names of up to 31 characters (else 8)

// Puts the name of variable kind/number (its name, or the letter and number) at
// the output line's Column in a field of w columns, justified by the flags; w = 0
// makes the field as wide as the name (long names allowed), a narrower field cuts
// the name. While a local macro runs, an unnamed variable takes the name the macro
// declares for it (at most 8 characters) unless the flags ask for the number form.
// The third word and WORK are not used.
void OUTVNAME(const INT4& kind, const INT4& number, const INT4& unused, const INT4& w, const INT4& flags,
              WorkArea& WORK);

// Puts "label = value" for the BY columns first to last (from 1) of the current
// command, for group `group`: the group's value of a column is word
// ByValues + groupRows[group - 1] of the work area ("*" when missing, else the whole
// number). Items are two columns apart; a line that has no room for 20 more
// columns is ended first. Nothing for last < first; first < 1 or last beyond the
// BY columns is an internal error (STREAM 208400).
void OUTBYVALS(const INT4& group, const INT4& first, const INT4& last, WorkArea& values, const INT4* groupRows);
