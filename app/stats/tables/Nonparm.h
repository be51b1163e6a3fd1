// What the rank-test commands (SINT, STES and the others of the module) share: the
// options of SINT, STES, WINT and WTES, the handlers' verdicts, the gathering of a
// column's usable values and the decimals of printed values.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandKit.h"
#include "interp/CommandProtocol.h"
#include "interp/SubcommandReader.h"
#include "qvxtypes.h"

constexpr INT4 kNonparmMaxColumns = 100;

struct NonparmState : CommandOptions {
  INT4 isTest = 0;       // 1 for STES, 0 for SINT
  INT4 skipFlag = 0;     // the parse abandoned the command
  double confidence = static_cast<double>(0.95F);
  double median0 = 0.0;  // hypothesised median
  INT4 alternative = 0;  // -1 below, 0 not equal, 1 above
  INT4 nColumns = 0;
  std::array<INT4, kNonparmMaxColumns> columns{};
  INT4 maxRows = 1;
  INT4 anyMissing = 0;   // switches the N* column on
  double sampleMedian = 0.0;
};

// The module's commands read their subcommand lines with the reader's preset
// kTables; past the line limit the list just ends.
inline constexpr SubcommandLimit kNonparmListLimit{5000, kListJustEnds};

// A handler's verdict on a line it refused (its message given): typed at the
// terminal the line may be typed again, the list going on after a period too;
// elsewhere the reading ends.
SubcommandVerdict mNonparmRefused();
// A handler's verdict on a line it ignored (its message given): typed at the
// terminal as a refused line; elsewhere the line is passed over.
SubcommandVerdict mNonparmIgnored();

// The command's skip flag after the reading: 1 when ABORT abandoned the command
// (the end of the input only ends the list), and past the line limit with the
// internal check NONPARM `limitCheck` unless it is null; else 0.
INT4 mNonparmSkipFlag(SubcommandEnd end, const char* limitCheck);

// The non-missing values of column c in rows of the current row subset, in
// ascending order.
std::vector<double> mNonparmSortedValues(INT4 c);

// The median of n >= 1 ascending values.
double mNonparmMedian(const std::vector<double>& x);

// The decimals that show x with 4 significant digits, at most 5.
INT4 mNonparmDecimals(double x);
// The decimals that OUTDIGITS gives for x with the significant digits.
INT4 mNonparmDigits(double x, INT4 significant);

// The command line of SINT, STES, WINT and WTES: an optional leading number or
// stored constant (median0 for a test, else the confidence, a percentage when 1 or
// more), then 1 to 100 columns. A column count outside that range is message 4
// with message 24 at severity 0, or with countLine the line
// " * n is an illegal number of columns" and message 24. Failures set skipFlag.
void mNonparmReadArguments(NonparmState& s, bool countLine, WorkArea& WORK);

// The parse of SINT, STES, WINT and WTES: their options (a NonparmState), isTest = 0
// for the command word intervalWord, the command line, and for a test the
// subcommand ALTERNATIVE K (keywords "ALTE" and "ALT "): K of -1, 0 or 1 is taken,
// another value prints the line alternativeRefusal and the subcommand is ignored;
// the internal check NONPARM limitCheck after 30000 passes. The options are
// returned even when the parse abandoned the command: the execution reports it
// (mNonparmExecStart).
std::unique_ptr<CommandOptions> mNonparmParse(const char* intervalWord, bool countLine, const char* alternativeRefusal,
                                              const char* limitCheck, WorkArea& WORK);

// The start of their execution: the Session window forward; false after recording
// message 24 when the parse abandoned the command or an error is counted; else the
// title is printed.
bool mNonparmExecStart(const NonparmState& s);

// The execution of SINT, STES, WINT and WTES: mNonparmExecStart, the header of
// the test or of the interval, then for each column its label and the rest of its
// row (`row` gets the column, its count of values and of missing values); a row
// that returns false ends the command.
void mNonparmOneSampleExec(NonparmState& s, void (*testHeader)(const NonparmState&),
                           void (*intervalHeader)(const NonparmState&),
                           const std::function<bool(INT4 c, INT4 n, INT4 nMissing)>& row, WorkArea& WORK);

// "(lower,upper)" with the output list separator, each end w wide (0: as wide
// as it needs) with d decimals.
void mNonparmPutInterval(double lower, double upper, INT4 w, INT4 d);

// The hypothesis line of the sign and Wilcoxon tests and an empty line after it,
// on a fresh page when the table of the command's columns would not fit: title,
// median0 with d decimals, versus, the alternative (" < ", notEqual or " > "), a
// blank and median0 again.
void mNonparmHypothesis(const NonparmState& s, const char* title, const char* versus, const char* notEqual, INT4 d);

// The column's label, left-aligned in 8 characters.
void mNonparmPutLabel(INT4 c, WorkArea& WORK);

// Column c prepared for the values (COLALC) and filled with them; nothing is
// written once an error is pending.
void mNonparmStoreColumn(INT4 c, std::span<const double> values, WorkArea& WORK);

// The internal check of the module NONPARM at the six-digit location.
void mNonparmCheck(const char* location);
