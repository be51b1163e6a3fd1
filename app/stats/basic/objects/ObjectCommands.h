// What the basic statistics' definition-driven commands (CORR, PAIR, PONE, PTWO,
// TALL, VTWO) share: reading the common subcommands CONFIDENCE, ALTERNATIVE and
// TEST from a parsed node, recognising subcommand names, the start of a printout
// (the pending title, the Session window forward), the alternative's words, and
// the column reads they all make on worksheet variables.
//
// Every handler but CORR's constructs its option object, reads the parsed command
// into it, runs only when the read gave 1, and returns the last result (1 success,
// 0 failure). A failure is a numbered message (REPERR), an error line ("* ERROR * "
// and a text, which fails the command), or a non-fatal consistency check for a
// state the definition file excludes.
#pragma once
#include <string>
#include <vector>

#include "interp/CommandKit.h"
#include "interp/cdl/CDLCmndUtilities.h"
#include "interp/cdl/CDLQVXCommand.h"
#include "qvxmessages.h"
#include "qvxtypes.h"

class WorkVariable;

namespace objcmd {

// The four steps of a handler: the option object with its defaults, the read of
// the parsed command into it, the run only when the read gave 1; the last result.
template <class Options>
INT4 mRunObjectCommand(CDLQVXCommand& command, INT4 (*read)(Options&, const CDLQVXCommand&),
                       INT4 (*run)(Options&)) {
  Options options;
  INT4 result = read(options, command);
  if (result == 1) result = run(options);
  return result;
}

// The whole subcommand name equals `name` (the definition file's spelling).
bool mIsSubcommand(const CDLQVXCommand& node, const char* name);
// The consistency check for a subcommand name the reader does not know; the
// reader goes on.
void mUnknownSubcommand(UINT4 line);

// CONFIDENCE k: a value of 1 or more is a percentage and is divided by 100.
double mReadLevel(const CDLQVXCommand& node);
// ALTERNATIVE k rounded to the nearest whole number, halves away from zero.
INT4 mReadAlternative(const CDLQVXCommand& node);
// The node's first argument as a real.
double mReadValue(const CDLQVXCommand& node);
// Applies CONFIDENCE, ALTERNATIVE or TEST to the three fields (one given without
// its value leaves its field as it was); false for any other name.
bool mReadSharedSubcommand(const CDLQVXCommand& node, double& level, INT4& alternative, double& test);

// The first argument of the command is a column (not a number or constant).
bool mFirstArgumentIsColumn(const CDLQVXCommand& command);

// Writes the pending title and brings the Session window forward.
void mBeginPrintout();
// "< ", "not = " or "> " for -1, 0, +1.
const char* mAlternativeWord(INT4 alternative);
// The output list separator and one blank.
void mPutSeparator();
// x with d decimals in w columns; w = 0: as wide as it needs, so that a missing
// value is the "*" alone.
void mPutReal(double x, INT4 w, INT4 d);
// x with at most 6 significant digits in a field as wide as it needs; "*" when
// missing.
void mPutSignificant(double x);
// A text and the end of the line.
void mPutLine(const char* text);
// Blanks up to (but not into) column `column` from 1 of the output line.
void mMoveToColumn(INT4 column);
// The label of a column: its name, or C and its number.
std::string mColumnLabel(const WorkVariable* column);
// The text fitted to width: cut, then padded on the left (right-aligned) or right.
std::string mFit(const std::string& text, INT4 width, bool rightAligned);

// The text without leading and trailing blanks.
std::string mTrim(const std::string& text);

// Rows of a column (0 for a null variable).
INT4 mRowCount(const WorkVariable* column);
// The number at row r (from 1); the missing value past the column's end.
double mValueAt(const WorkVariable* column, INT4 r);
bool mIsTextColumn(const WorkVariable* column);
// The nonmissing values among the rows of the current row subset.
INT4 mNonMissingInSubset(const WorkVariable* column);
// True when every column has a nonmissing value among the selected rows; otherwise
// message 89 is recorded and false.
bool mEachColumnHasData(const CDLVariableList& columns);
// Mean and standard deviation over the nonmissing values of the selected rows; the
// standard deviation is the missing value when it is not defined (fewer than two
// values or no variation).
void mMeanStdDevInSubset(const WorkVariable* column, double& mean, double& sd);

// Stores rows x columns values (column-major), or texts in one column, into an
// output variable of the parsed command, which replaces the worksheet's variable
// when the command succeeds. The worksheet's variable takes them too, so that a
// variable that held nothing before has its place among the commands' data.
void mStoreNumbers(WorkVariable* output, INT4 rows, INT4 columns, const double* values);
void mStoreTexts(WorkVariable* output, const std::vector<std::string>& texts);

}  // namespace objcmd
