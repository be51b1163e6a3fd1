// The LET command and the condition statements that run through it.
//
// LETCMD (declared with the other command routines in DataCommands.h) runs the
// statement on the interpreter's current command line: LET target = expression, or
// one of the condition statements IF, ELSEIF (also ELSE IF), WHILE and WHERE, which
// it treats as an assignment of the condition to the condition column that the
// caller chose first. Problems are printed under the echoed statement with marker
// letters; a fatal one also fails the command (message 24).
//
// LETWHERE evaluates the condition of the Subset worksheet command's WHERE for every
// row through LETCMD.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxbase.h"

// The column into which an IF, ELSEIF, WHILE or WHERE condition is evaluated; the
// caller sets it before LETCMD and reads the column afterwards.
//
// A macro's condition is evaluated for its value alone: with CondColumn
// kLetConditionValue and `values` set, the store leaves the worksheet as it is and
// puts into `values` the words a column stored from the value would begin with, one
// a row: the numbers of a numeric value; for a text value the first words of its rows
// laid out as a text column holds them (eight characters a word, each row padded with
// blanks to whole words). Nothing is put there when the statement fails.
constexpr INT4 kLetConditionValue = -1;
struct LetConditionTarget {
  INT4 CondColumn = 0;
  std::vector<double>* values = nullptr;
};
LetConditionTarget& mLetConditionTarget();

// Evaluates the condition text (its first `length` characters are the condition)
// for every row: flags[i - 1] receives row i's value truncated toward zero (0 for a
// missing value or one beyond the integer range). On entry count is the capacity of
// flags; on return the number of flags written, or -1 when the condition failed (its
// messages are then printed and the command has failed).
void LETWHERE(FSTRING condition, const INT4& length, INT4* flags, INT4& count, WorkArea& WORK);
