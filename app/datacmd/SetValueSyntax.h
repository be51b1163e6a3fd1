// The one-column data entry of SET and of INSERT into one column.
//
// Without a FORMAT the data lines are a stream of values in the SET value syntax:
//   - numbers (1, -2.5, .5, 1E3), "*" or '*' for the missing value;
//   - stored constants: K5, 'price' (a constant's name), or a macro name that
//     stands for a stored constant while a macro runs;
//   - thru ranges a:b (step 1 toward b) and a:b/c (step |c| toward b); b is kept
//     only when it falls on a step;
//   - groups with repeat factors: k(...) repeats the group k times, (...)m repeats
//     each value of the group m times, k(...)m both; groups do not nest; the factor
//     is written next to the parenthesis without a blank.
// Blanks and the input list separator separate items. SETENTRY cuts the current
// line into tokens (kept in IOBLOCK), STOPIO and SETDATA turn them into values,
// SETSYNTAXERR reports a fault under the line with an X mark. With a FORMAT each
// record gives one value per data item (SETFMT).
//
// The values of the entry are collected in SetValueStore and copied into the work
// area once the entry ends; every expansion is counted in 64 bits and checked
// against the room the work area has before a value is written, so a pattern too
// large for the work area is the error "Too many data items.", never a write past
// the store.
#pragma once
#include <cstdint>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Codes of the value-syntax faults (SETSYNTAXERR).
constexpr INT4 kSetBadFactor = 1;           // "Incorrect character, missing blank, or invalid repeat factor."
constexpr INT4 kSetNested = 2;              // "Parentheses cannot be nested."
constexpr INT4 kSetUnmatched = 4;           // "Unmatched parenthesis."
constexpr INT4 kSetTooMany = 5;             // "Too many data items."
constexpr INT4 kSetNoData = 6;              // "No data."
constexpr INT4 kSetUndefinedConstant = 7;   // "Undefined stored constant."
constexpr INT4 kSetInvalidConstant = 8;     // "Invalid stored constant."
constexpr INT4 kSetThruNextLine = 9;        // "Thru construct cannot be continued onto a second line."
constexpr INT4 kSetIllegalNumber = 10;      // "Illegal number."
constexpr INT4 kSetIllegalThru = 11;        // "Illegal thru construct."
constexpr INT4 kSetBadIncrement = 12;       // "Thru construct has illegal increment."
constexpr INT4 kSetIncrementTooSmall = 13;  // "Increment too small relative to start and end."

// Outcomes of SETDATA.
constexpr INT4 kGroupContinue = 1;    // the group closed; reading goes on
constexpr INT4 kGroupTooMany = 2;     // too many data items
constexpr INT4 kGroupEndedEmpty = 3;  // the data ended and no value at all was stored
constexpr INT4 kGroupError = 4;       // an error without re-entry: the entry stops
constexpr INT4 kGroupDataEnded = 5;   // the data ended

// Outcomes of RPTFACT.
constexpr INT4 kFactorUnreadable = 1;  // digits after ")" that are not a number
constexpr INT4 kFactorError = 2;       // the token's error code is set
constexpr INT4 kFactorReady = 3;       // token 3 with its factor

// Integral flags of a value token.
constexpr INT4 kWholeNumber = 1;
constexpr INT4 kNotWhole = 2;
constexpr INT4 kMissingNumber = 3;

// A repeat factor before "(" must lie below this.
constexpr double kFactorLimit = 2147000000.0;

// The values of one entry.
struct SetValueStore {
  std::vector<double> values;  // the values read so far, in order
  std::vector<double> group;   // the values of the group that is open
  int64_t room = 0;            // most values (entry and open group together) the work area can take
  INT4 wanted = 0;             // NOBS: the most values the entry may read (0 = no limit)
  bool previous = false;       // the last value stored can start a thru range
  INT4 previousStart = 0;      // column of the line where that value began
};
SetValueStore& mSetValueStore();

// Appends one value to the open group (inGroup) or to the entry; false when the
// work area has no room left for it (nothing is written then).
bool mSetAppendValue(double value, bool inGroup);
// True when count more values fit in the room besides those held.
bool mSetRoomFor(double count);
// Makes room in the entry (or the open group) for count more values at once, so a
// long range is appended without the store growing step by step; the room rule is
// mSetRoomFor's, which the caller has checked.
void mSetReserveFor(double count, bool inGroup);
// Appends the steps a + k step, k = 1 .. count, of a range whose room the caller has
// checked; at the top level NOBS ends the entry: false when it cut the range.
bool mSetAppendSteps(double a, double step, double count, bool inGroup);

// Appends the expansion of a closed group to the entry: `factor` times over, each
// value of the group repeated `each` times. The size factor x values x each is
// counted in 64 bits; false when it exceeds the room (nothing is appended).
bool mSetExpandGroup(int64_t factor, int64_t each);

// The steps of the thru range a:b with increment c (1 without "/"): code 0 and
// the values a + k x step for k = 1 to count, step being |c| toward b; or code 12
// (a zero increment) or 13 (|c| not above 1E-12 x the larger of |a| and |b|).
struct ThruSteps {
  INT4 code = 0;
  double step = 0.0;
  double count = 0.0;  // whole number of steps (may exceed any integer type)
};
ThruSteps mSetThruSteps(double a, double b, double c);

// Reads the next data line of a free-format one-column entry (read mode 11) into
// the parsed command's InputLine, with the words of the data-entry dialogue
// handled. Result: kTokenValue when the line holds data; kTokenCommandLine when
// END or a command line ended the data; kTokenEndOfInput at the end of the input;
// kTokenHelp for HELP.
INT4 mSetDataLine(WorkArea& WORK);

// Reads the next token of the value syntax into IOBLOCK, reading a new data line
// first when the need-new-line flag is set.
void SETENTRY(WorkArea& WORK);
// The repeat factor after the ")" at the scan position (see the outcomes above).
void RPTFACT(WorkArea& WORK, INT4& outcome);
// While a macro runs: resolves the name at the position of the input line to a
// stored constant. value receives its value, error 0, 7 (no value or not a
// variable) or 8 (a column or matrix); position moves past the name.
void SETMVAR(INT4& position, double& value, INT4& error);
// Reports a fault of the value syntax (see the codes above) under the current line.
void SETSYNTAXERR(const INT4& code);

// Free-format reading of the values of one column into SetValueStore. count
// receives the number of values; ok is 0 when the entry failed (an error remains
// recorded), 1 otherwise.
void STOPIO(INT4& count, INT4& ok, WorkArea& WORK);
// Reads a group opened by token 2 with repeat factor `factor` up to its ")".
void SETDATA(const double& factor, INT4& outcome, WorkArea& WORK);

// Makes column c numeric holding, above the work-area top, its first `before`
// rows, the first `count` values of SetValueStore and its rows `first` to
// `length` (none when first > length); an empty result empties the column.
void mSetStoreNumbers(INT4 c, INT4 before, INT4 count, INT4 first, INT4 length, WorkArea& WORK);

// Formatted reading of column c (SET or INSERT with a valid FORMAT): count
// receives the number of values read; an error remains recorded when it failed.
void SETFMT(const INT4& c, INT4& count, WorkArea& WORK);
