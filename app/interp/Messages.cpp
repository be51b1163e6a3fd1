// The message catalogue and the printing of a command's recorded messages (see
// Messages.h).
#include "interp/ParsedCommand.h"
#include "interp/Messages.h"

#include <span>

#include "compute/ErrorRecorder.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"

namespace {

// A value some lines carry between their two texts.
enum class Insert : INT2 {
  // The row prints `text` and then `after` with nothing between. Because it is the default, rows
  // that only need another `end` or `shown` still have to write it out with an empty `after`,
  // since the fields are filled by position.
  kNone,
  // The count belongs to the slot being printed, not to the message number. With ERCNT at 3 for
  // that slot, message 26 reads "Arithmetic fault, MISSING returned 3 times."
  kRepeatCount,   // how many times the slot's number was reported
  // Read from the parsed command when the message is printed, not when the error was recorded, so
  // the messages must be flushed before another command's count replaces this one.
  kArgCount,      // the number of arguments of the command
  // Shares its name with the constant `kArgLimit` below. The enumeration is scoped, so the
  // unqualified name in PutInsert means the constant.
  kArgLimit,      // the most arguments a command may have
  // Like the argument count, the word is fetched at printing time. Message 102 puts it in the
  // middle of a line, between `text` and `after`.
  kCommandWord,   // the four characters of the command (or subcommand) word
  kPathLimit,     // the longest file name, in 3 columns
};

// How a line ends: as a forced line, seen whatever the BRIEF level and output
// routing, or (three lines of two messages) as an ordinary line.
enum class End : INT2 { kForced, kNormal };

// When a line is printed.
enum class Shown : INT2 { kAlways, kUnlessTypedAtTheKeyboard };

// One line of a message. The lines of a message are consecutive rows with its
// number; the first line follows the "* ERROR * " or "* NOTE  * " prefix, each
// later line starts after `indent` blank columns. A row with no text and no value
// is an empty line.
struct CatalogueLine {
  // Key of the lookup. MessageLines stops at the first row with a different number after a match,
  // so a row of the same message placed elsewhere in the table would not be printed. Ascending
  // order between messages is not needed for the lookup, only adjacency within one message.
  INT2 number;
  // Ignored on the first line printed, which follows the prefix. Both prefixes are 10 columns wide
  // with their second star in the ninth: an indent of 8 puts a leading "* " under that star, and
  // an indent of 10 lines the words up with the first line's words.
  INT2 indent;
  // Must not be null, because PutText reads it up to its terminator. A line that begins with its
  // value, such as message 4, has an empty string here.
  const char* text;
  Insert insert = Insert::kNone;
  // Text that follows the value. It brings its own leading blank, as in " times.", because nothing
  // is added between the value and this text.
  const char* after = "";
  // Applies to this row alone, so one message can mix both endings: the first two rows of message
  // 153 end as ordinary lines and its third as a forced one.
  End end = End::kForced;
  // Tested for each row before anything of it is put, so a hidden row leaves neither an indent nor
  // an empty line behind.
  Shown shown = Shown::kAlways;
};

using I = Insert;
using E = End;

// Only supplies the number shown in message 72. Nothing in this file enforces the limit, so
// changing the value here changes the wording alone.
constexpr INT4 kArgLimit = 1000;
// Only supplies the number shown in message 146. It is printed in a field of 3 columns, which 260
// fills exactly; a limit of four digits would need a wider field in PutInsert.
constexpr INT4 kPathLimit = 260;

// The catalogue, by number. Texts joined by the catalogue stand as adjacent
// literals; numbers 91, 93, 142 and 151 have no text of their own.
constexpr CatalogueLine kCatalogue[] = {
    {1, 0, "Unknown QUORVEX command:  ", I::kCommandWord},
    {1, 8, "* Misspelled name, or error in read or set," " or data out of place.", I::kNone, "", E::kForced,
     Shown::kUnlessTypedAtTheKeyboard},
    {2, 0, "Illegal argument."},
    {3, 0, "No data in column."},
    {4, 0, "", I::kArgCount, " is an illegal number of arguments."},
    {5, 0, "Illegal column number."},
    {6, 0, "Illegal row number."},
    {7, 0, "Extra decimal point."},
    {8, 0, "", I::kArgCount, " is too few arguments."},
    {9, 0, "Too many input files."},
    {10, 0, "Unnecessary arguments."},
    {11, 0, "Argument is a constant," " but a column was expected."},
    {12, 0, "Letter O or I next to number." " Was number intended?"},
    {13, 0, "Number 0 or 1 next to letter." " Was letter intended?"},
    {14, 0, "Column lengths not equal."},
    {15, 0, "Unexpected system control line" " or missing stop line."},
    {16, 0, "Argument is a column," " but a constant was expected."},
    {17, 0, "Matrix number without an M in front."},
    {18, 0, "Not enough data in column."},
    {19, 0, "All values in column are identical."},
    {20, 0, "Data lost."},
    {21, 0, "Only one row or column."},
    {22, 0, "Blank line."},
    {23, 0, "Column repeated."},
    {24, 0, "Completion of computation impossible."},
    {25, 0, "Two decimal points in number."},
    {26, 0, "Arithmetic fault, MISSING returned ", I::kRepeatCount, " times."},
    {26, 8, "* Value out of bounds."},
    {27, 0, "Arithmetic fault, MISSING returned ", I::kRepeatCount, " times."},
    {27, 8, "* Division by zero."},
    {28, 0, "Arithmetic fault, MISSING returned ", I::kRepeatCount, " times."},
    {28, 8, "* Negative value for SQRT, RAISE, LOG."},
    {29, 0, "Insufficient storage space for" " worksheet and scratch area."},
    {29, 8, "* Erase unnecessary columns."},
    {29, 0, ""},
    {30, 0, "Incomplete data line(s)."},
    {31, 0, "Column contains unexpected" " non-integer value."},
    {32, 0, "Illegal value in subscript column."},
    {33, 0, "Empty cell."},
    {34, 0, "Unbalanced design. A cross tabulation of your factors"},
    {34, 10, "will show where the unbalance exists."},
    {35, 0, "Column, stored constant, or matrix number" " not an integer."},
    {36, 0, "Data line contains C, K, or M."},
    {36, 8, "* Check for misspelled command name."},
    {37, 0, "Continuation line not found."},
    {38, 0, "Leading or trailing blanks within quotes."},
    {39, 0, "Matrix not square."},
    {40, 0, "Requested file or device does not exist."},
    {41, 0, "File already exists."},
    {41, 8, "* Delete old file first or use" " a different filename."},
    {42, 0, "Matrix dimensions are incompatible."},
    {43, 0, "Inverse does not exist."},
    {44, 0, "Answer may be inaccurate" " - Illconditioned problem."},
    {45, 0, "Missing or stray quote."},
    {45, 8, "* Name or file may be ignored."},
    {46, 0, "Data row contains quotes."},
    {47, 0, "*******"},
    {48, 0, "No data found."},
    {49, 0, "Command not implemented in this version."},
    {50, 0, "Improper use of missing data"},
    {50, 8, "* or missing data not implemented" " in this command."},
    {51, 0, "Invalid stored constant number."},
    {52, 0, "Undefined constant."},
    {53, 0, "Invalid storage specified - check" " for missing C, M or K."},
    {54, 0, "Number of arguments conflicts with" " data or arguments."},
    {55, 0, "Too many data lines."},
    {56, 0, "Illegal matrix number."},
    {57, 0, "Constant must be an integer."},
    {58, 0, "No data in matrix."},
    {59, 0, "Command requires a filename."},
    {60, 0, "Illegal matrix operation."},
    {61, 0, "Invalid format."},
    {62, 0, "Too few data lines."},
    {63, 0, "Error in Quorvex system."},
    {63, 8, "* Please send complete input and output to" " Quorvex Inc."},
    {64, 0, "One or more arguments too large."},
    {65, 0, "One or more arguments too small."},
    {66, 0, "Illegal sequence of arguments."},
    {67, 0, "Matrix too large for this command."},
    {68, 0, "Illegal use of dash (thru) construction."},
    {69, 0, "The number of predictor columns" " must be specified."},
    {70, 0, "Empty cell (or subscripts not" " consecutive integers)."},
    {71, 0, "Unbalanced design. A cross tabulation of your factors"},
    {71, 10, "will show where the unbalance exists."},
    {72, 0, "This version of Quorvex only accepts ", I::kArgLimit, " arguments."},
    {73, 0, "Invalid name."},
    {74, 0, "Command in data file"},
    {75, 0, "Undefined name or improper use of quote."},
    {76, 0, "Unmatched parentheses."},
    {77, 0, "Text found in data line."},
    {78, 0, "Illegal exponent."},
    {79, 0, "Invalid repeat factor."},
    {80, 0, "Nested parentheses not allowed."},
    {81, 0, "Invalid (thru) construction."},
    {82, 0, "Too many digits in data value."},
    {83, 0, ") not followed by blank, comma" " or repeat factor"},
    {84, 0, "File system error - unit not open."},
    {85, 0, "No commands have been stored for looping."},
    {86, 0, "Adjacent stars on data line."},
    {87, 0, "Embedded ; ignored."},
    {88, 0, "Invalid data."},
    {89, 0, "Column contains all missing data."},
    {90, 0, "Increment specified is too small."},
    {92, 0, "Invalid file name."},
    {94, 0, "Illegal use of text data."},
    {95, 0, "Command cannot overwrite text columns"},
    {95, 8, "* or does not accept text data as input."},
    {96, 0, "This command requires too large a"},
    {96, 8, "* worksheet for this version of Quorvex."},
    {97, 0, "Too many output files."},
    {98, 0, "Use a filename which does not match " "a variable name."},
    {99, 0, "Data value(s) too large for this command."},
    {100, 0, "Bookkeeping corruption."},
    {101, 0, "Argument is a constant" " or column, but a matrix was expected."},
    {102, 0, "Unknown QUORVEX subcommand:  ", I::kCommandWord, " or subcommand out of sequence."},
    {103, 0, "Subcommand cannot overwrite text columns"},
    {103, 8, "* or does not accept text data as input."},
    {104, 0, "Error in graphics subsystem."},
    {104, 8, "* See file QVXGRAPH.MSG for details."},
    {105, 0, "Expecting text data."},
    {106, 0, "Too many characters in text constant."},
    {107, 0, "Specify one column or a list of constants."},
    {108, 0, "List is too long."},
    {109, 0, "Minimum must be less than maximum."},
    {110, 0, "Expecting numeric data."},
    {111, 0, "Specify a variable or direction."},
    {112, 0, "Specify columns of equal length."},
    {113, 0, "A numerical error has occurred.  Results of " "this command may be"},
    {113, 8, "* incorrect.  Please notify the Quorvex " "technical support department"},
    {113, 8, "* or your distributor of this problem."},
    {114, 0, "Not enough memory to run command." " Some of the following may help."},
    {114, 8, "* Close other applications or their documents."},
    {114, 8, "* Close unnecessary graphs and worksheets in Quorvex."},
    {114, 8, "* Erase unnecessary columns and matrices."},
    {114, 8, "* Clear the Clipboard (by copying one character)."},
    {114, 0, ""},
    {115, 0, "Midpoints must be at equal intervals."},
    {116, 0, "This command does not accept variables as " "direction indicators."},
    {117, 0, "BASE subcommand not allowed with STACK."},
    {118, 0, "", I::kArgCount, " is the maximum number of grouping variables."},
    {119, 0, "Cutpoint and midpoint values must be increasing."},
    {120, 0, "Time unit subcommand must precede START " "subcommand."},
    {121, 0, "Illegal combination of time series subcommands"},
    {122, 0, "TSPLOT allows a maximum of 3 time series " "subcommands."},
    {123, 0, "One or more of the START subcommand parameters " "are out of range."},
    {124, 0, "Too many or too few START subcommand parameters " "were specified."},
    {125, 0, "More than one value must be specified."},
    {126, 0, "Function calculated all missing values."},
    {127, 0, "The STACK and CLUSTER arguments and"},
    {127, 8, "* the category variable must each " "be unique."},
    {128, 0, "ORDER is not allowed for TSPLOT."},
    {129, 0, "The subsubcommands INDIVIDUAL and COUNT "},
    {129, 8, "* are not allowed for TSPLOT."},
    {130, 0, "State CLUSTER and STACK subcommands first."},
    {131, 0, "Time unit subcommands must be specified"},
    {131, 8, "* before related graphics subcommands."},
    {132, 0, "Maximum must be greater than or equal to " "minimum."},
    {133, 0, "Minimum must be less than or equal to maximum."},
    {134, 0, "The maximum number of major ticks is 1000."},
    {135, 0, "The maximum number of minor ticks is 100."},
    {136, 0, "Maximum margin exceeded."},
    {137, 0, "To control the TSPLOT time scale, use the"},
    {137, 8, "* appropriate time unit variable."},
    {138, 0, "Graph type is not allowed for this command."},
    {139, 0, "You cannot specify the number of ticks for " "categorical axes."},
    {140, 0, "Group variables must be distinct."},
    {141, 0, "Professional Graphics are disabled."},
    {141, 10, "Use the GPRO command to enable " "Professional Graphics."},
    {143, 0, "Standard Graphics are disabled."},
    {143, 10, "Use the GSTD command to enable " "Standard Graphics."},
    {144, 0, "No valid graphs are specified."},
    {145, 0, "Bar width too large--default used."},
    {146, 0, "Pathname length exceeds ", I::kPathLimit, "."},
    {147, 0, "Invalid tick positions."},
    {148, 0, "Categorical tick positions must be " "specified in ascending order."},
    {149, 0, "Graphs must have the same categories"},
    {149, 10, "when using SAME 1 or OVERLAY", I::kNone, "", E::kNormal},
    {149, 10, "with INCREASING or DECREASING."},
    {150, 0, "TSPLOT constants must be specified in " "ascending order."},
    {152, 0, "Invalid time-unit scale id."},
    {153, 0, "GMACRO cannot be used in an " "exec. If you are trying to run", I::kNone, "", E::kNormal},
    {153, 10, "an exec, delete the GMACRO command. " "If you are trying to run ", I::kNone, "", E::kNormal},
    {153, 10, "a %macro, use a % in front of the macro " "name to execute it."},
    {154, 0, "This command is obsolete."},
    {154, 8, "* Use PLOT, CHART, HISTOGRAM, BOXPLOT, TSPLOT,"},
    {154, 8, "* or a control chart command without the 'G',"},
    {154, 8, "* such as RCHART or XBARCHART, instead."},
    {155, 0, "The number of points for an AREA must be "},
    {155, 10, "less than or equal to 900."},
    {156, 0, "The number of points for a POLYGON must be "},
    {156, 10, "less than or equal to 1800."},
    {157, 0, "The maximum number of models is 500"},
    {158, 0, "If you specify values, specify more than one."},
    {159, 0, "Too few characters in text constant."},
    {160, 0, "The number of contour levels specified must be "},
    {160, 10, "between 2 and 15, inclusive."},
    {161, 0, "The contour level values must be increasing. "},
    {162, 0, "The number of mesh values must be "},
    {162, 10, "between 2 and 101, inclusive."},
    {163, 0, "The contour mesh values must be increasing. "},
    {164, 0, "The SERVER, TOPIC, or ITEM string is too long, "},
    {164, 10, "the maximum length is 128 characters."},
    {165, 0, "MATRIXPLOT requires a minimum of 2 subplots."},
    {166, 0, "Use constants 1 or 2 and not columns with "},
    {166, 10, "this subcommand and MATRIXPLOT."},
    {167, 0, "Must have at least 3 distinct points. "},
    {168, 0, "Number of arguments must equal number of models."},
    {169, 0, "All points are collinear."},
    {170, 0, "Data contains duplicate (x,y) coordinates."},
    {171, 0, "Maximum rows or columns exceeded for MATRIXPLOT."},
    {172, 0, "Storing lowess fits and residuals not valid"},
    {172, 10, "for MATRIXPLOT."},
    {173, 0, "Edge attributes are not valid for this command."},
    {174, 0, "Invalid number of factors in Quadratic Column."},
    {175, 0, "Invalid number of blocks in Quadratic Column."},
    {176, 0, "Invalid Quadratic Column length."},
    {177, 0, "Factor columns have different lengths."},
    {178, 0, "Response column not same length as factor "},
    {178, 10, "columns."},
    {179, 0, "Invalid column specified in SINGLE subcommand."},
    {179, 10, "Column not included in model."},
    {180, 0, "", I::kArgCount, " is too many arguments."},
    {181, 0, "All missing values in one or more groups."},
    {182, 0, "Not enough memory to run command."},
    {182, 8, "* Clear the clipboard (by copying one character)"},
    {182, 8, "* or restart Quorvex to make more memory " "available."},
    {182, 0, ""},
    {183, 0, "A date/time column must be specified."},
    {184, 0, "Invalid start time specified."},
    {185, 0, "Invalid end time specified."},
    {186, 0, "Only 1 date/time increment subcommand permitted"},
    {186, 10, "for DSET."},
    {187, 0, "One date/time increment subcommand must be"},
    {187, 10, "specified when DSTART and DEND subcommands are used."},
    {188, 0, "Specify DSTART, DEND and one date/time increment"},
    {188, 10, "subcommand or use the LIST subcommand."},
    {189, 0, "Start time must be earlier than end time."},
    {190, 0, "Dunnet control level does not match" "any of the control levels."},
    {191, 0, "Design has been corrupted."},
    {192, 0, "Enter 1 for regular residuals, 2 standardized"},
    {192, 0, "residuals, and 3 for deleted residuals."},
    {193, 0, "Text data not accepted as input."},
    {194, 0, "The specified column must be a text column."},
    {195, 0, "Mixed text and numerical constants."},
    {196, 0, "Text data values limited to 80 characters."},
    {197, 0, "Input column is text."},
    {198, 0, "Text and numeric data cannot be stacked together."},
    {199, 0, "Text and date/time data cannot be stacked together."},
    {200, 0, "Category names must be in a text column."},
    {201, 0, "Incorrect number of storage columns."},
    {201, 10, "The number of storage columns must equal the number"},
    {201, 10, "of distinct values in the input column."},
    {202, 0, "Specify a confidence level < 100."},
    {203, 0, "A subcommand must be specified."},
    {204, 0, "To use the RBAR method of estimating sigma, "},
    {204, 10, "subgroup size must be less than or equal to 100."},
    {205, 0, "A constant was specified, but a column or"},
    {205, 10, "matrix is expected."},
    {206, 0, "A column was specified, but a constant or"},
    {206, 10, "matrix is expected."},
    {207, 0, "A matrix was specified, but a constant or"},
    {207, 10, "column is expected."},
    {208, 0, "Constant must be a real."},
    {209, 0, "All constants or all columns must be specified"},
    {210, 0, "All constants or all matrices must be specified"},
    {211, 0, "All columns or all matrices must be specified"},
    {212, 0, "Cannot mix column, constant, and matrix args"},
    {213, 0, "A numeric or date/time column must be specified."},
    {214, 0, "A numeric or text column must be specified."},
    {215, 0, "A date/time or text column must be specified."},
    {216, 0, "All numeric or all date/time columns must be specified."},
    {217, 0, "All numeric or all text column must be specified."},
    {218, 0, "All date/time or all text column must be specified."},
    {219, 0, "Subsubcommand: ", I::kCommandWord, " not permitted here."},
    {220, 0, "The subcommand: ", I::kCommandWord, " is not permitted in conjunction with"},
    {220, 10, "the subcommands that have already been entered."},
    {221, 0, "A text constant is expected."},
    {222, 0, "A date/time entered as text is expected."},
    {223, 0, "Invalid date/time."},
    {224, 0, "", I::kCommandWord, " is a required subcommand."},
    {225, 0, "", I::kCommandWord, " is a required subsubcommand."},
    {226, 0, "An illegal constant value was entered."},
    {227, 0, "Unused."},
    {228, 0, "Quadratic columns do not use the same factors or blocks."},
    {229, 0, "Column length must equal the number of responses."},
    {230, 0, "Number of constants must equal the number of responses."},
    {231, 0, "Target value must be greater than the minimum and " "less than or equal to the maximum."},
    {232, 0, "Target value must be greater than or equal to the " "minimum and less than the maximum."},
    {233, 0, "Target value must be greater than the mininum and " "less than the maximum."},
    {234, 0, "Start point is not in the design space."},
    {235, 0, "Number of start point coordinates does not equal " "the number of factors."},
    {236, 0, "Invalid QVXCMNDS.DAT file or incompatible version."},
    {236, 10, "Contact Quorvex support."},
    {237, 0, "A sub-subcommand must be specified."},
    {238, 0, "Invalid variable name."},
    {239, 0, "In one or more groups, all values in column are identical."},
};

// The catalogue is read in pages; a number without a text of its own prints the
// text of its page's first number. Above 239 every number prints the text of 231.
INT4 PageFallback(INT4 n) {
  // The tests run upwards and the first that holds wins, so each needs only the upper end of its
  // page. For example, 93 fails the tests up to 75, passes the one for 100 and yields 76. Each
  // returned number must have rows of its own in the catalogue, since CatalogueMessage does not
  // look further after the fallback.
  if (n <= 25) return 1;
  if (n <= 50) return 26;
  if (n <= 75) return 51;
  if (n <= 100) return 76;
  // Pages differ in length: this one covers 101 to 159, so 142 and 151 both fall back to the text
  // of 101.
  if (n <= 159) return 101;
  if (n <= 230) return 160;
  // Takes in 231 to 239 as well as all numbers above them, which is what lets CatalogueMessage use
  // the same function for numbers past the end.
  return 231;
}

// The rows of message n (none for n outside the catalogue's pages).
std::span<const CatalogueLine> MessageLines(INT4 n) {
  // Null until the first matching row is met, so it also serves as the "found" flag of the scan.
  const CatalogueLine* first = nullptr;
  size_t count = 0;
  for (const CatalogueLine& line : kCatalogue) {
    if (line.number != n) {
      // The message's block has ended, so the rest of the table need not be read. Before a match
      // the scan just moves on.
      if (first) break;
      continue;
    }
    if (!first) first = &line;
    // Counts the rows of the block, the first included. Message 114 gives 6, its closing empty row
    // among them.
    ++count;
  }
  // The span points into the constant table and copies nothing, so it stays valid after the
  // return. An empty span tells the caller that the number has no text of its own.
  return first ? std::span<const CatalogueLine>(first, count) : std::span<const CatalogueLine>();
}

// Resolves a number in up to two lookups: its own rows first, then those of its page's first
// number. For the positive numbers ERMSG passes, the result is never empty, because 1, 26, 51, 76,
// 101, 160 and 231 all have rows.
std::span<const CatalogueLine> CatalogueMessage(INT4 n) {
  // Must follow the last number in the catalogue. A message added as 240 without raising this
  // would print the text of 231.
  constexpr INT4 kLastOwnText = 239;
  // Replaces the number before the lookup, so 300 becomes 231 and is then found directly.
  if (n > kLastOwnText) n = PageFallback(n);
  std::span<const CatalogueLine> lines = MessageLines(n);
  // Reached with an empty span only for a gap inside the pages: 91 has no rows, its page starts at
  // 76, and so "Unmatched parentheses." is printed.
  return lines.empty() ? MessageLines(PageFallback(n)) : lines;
}

// Adds text to the current output line without ending it, so that a prefix, a text, a value and a
// trailing text can be put one after another. The caller ends the line.
void PutText(const char* text) {
  // Counts the characters before the terminator, because OUTTEXT is given a length. An empty
  // string gives 0.
  INT4 n = 0;
  while (text[n] != '\0') ++n;
  OUTTEXT(n, text);
}

// Takes its arguments by value and passes them on to OUTINT. Width 0 lets OUTREAL work out the
// field from the digits, so a count of 7 takes one column and 12 takes two, with no padding inside
// the sentence.
void PutInteger(INT4 value, INT4 width) { OUTINT(value, width); }

// Puts the value a row carries at the current place in the line. `slot` is the 1-based slot of the
// error record and matters only for the repeat count; the other values come from the parsed
// command or from the constants above.
void PutInsert(Insert insert, INT4 slot) {
  switch (insert) {
    // Slots are numbered from 1 and the array from 0. ERMSG has already checked that the slot lies
    // in 1 to `kErrorSlots`.
    case Insert::kRepeatCount: PutInteger(mErrorState().ERCNT[slot - 1], 0); break;
    case Insert::kArgCount: PutInteger(mParsedCommand().ArgCount, 0); break;
    case Insert::kArgLimit: PutInteger(kArgLimit, 0); break;
    // The length is fixed at four, so no terminator is looked for and the word must hold at least
    // four characters.
    case Insert::kCommandWord: OUTTEXT(4, mParsedCommand().CommandWord.data()); break;
    case Insert::kPathLimit: PutInteger(kPathLimit, 3); break;
    case Insert::kNone: break;
  }
}

// Whether the command was typed at the keyboard of an interactive session.
bool TypedAtTheKeyboard() {
  const OutputLine& o = mOutputLine();
  // Both conditions are needed. In an interactive session that is reading an exec file the input
  // unit is not the keyboard's, so the second line of message 1 is printed, as it is in a
  // non-interactive session.
  return o.Interactive && o.InputUnit == o.KeyboardUnit;
}

}  // namespace

// Builds each line from the row's text, its value and its trailing text, then ends it as the row
// asks. It only reads the error record; clearing the slots is left to ERFLUSH, so calling it twice
// prints the message twice.
void ERMSG(const INT4& k) {
  // Must come before the array accesses below, which use k - 1 as their index.
  if (k < 1 || k > kErrorSlots) return;
  const ErrorState& e = mErrorState();
  const INT4 number = e.ERNUM[k - 1];
  // Returns before any output, so a free slot does not even cause a line break. This lets ERFLUSH
  // call it for each slot without checking first.
  if (number <= 0) return;

  OUTLINE();  // a fresh line, after an empty line when nothing was pending
  // The severity comes from the slot, not from the catalogue, so the same number can appear as a
  // note in one command and as an error in another. Severity 2 gives a note, 3 an error.
  PutText(e.ERSEV[k - 1] > 2 ? "* ERROR * " : "* NOTE  * ");
  // Marks that the prefix already stands on the line, so the first row printed must not be
  // indented as well.
  bool first = true;
  for (const CatalogueLine& line : CatalogueMessage(number)) {
    // Skips the row before `first` is changed, so a hidden first row would leave the prefix to the
    // next one.
    if (line.shown == Shown::kUnlessTypedAtTheKeyboard && TypedAtTheKeyboard()) continue;
    if (!first) OUTSKIP(line.indent);
    first = false;
    PutText(line.text);
    // Passes k and not the message number, since the repeat count is kept by slot.
    PutInsert(line.insert, k);
    PutText(line.after);
    // Ends the line inside the loop, so each row becomes a line of its own. A row with no text and
    // no value, like the last one of message 29, therefore comes out as an empty line.
    if (line.end == End::kNormal)
      OUTLINE();
    else
      OUTFLUSH();
  }
}

// The order matters: NOSTOR is settled first, the messages are printed from the slots, the batch
// warning looks at the old NOSTCR, and only then are the counts carried over and the slots
// cleared. With NOSTCR 0 and NOSTOR 2, an ERMODE of 3 puts NOSTOR back to 0 and nothing is
// carried; an ERMODE of 4 leaves 2, which becomes the new NOSTCR.
void ERFLUSH() {
  ErrorState& e = mErrorState();
  // The severe errors of a command that analyses with severity 3 do not count
  // against later commands.
  if (e.ERMODE < 4) e.NOSTOR = e.NOSTCR;

  // Highest severity over the slots, needed after the loop for the batch warning. It stays 0 when
  // nothing was recorded.
  INT4 highest = 0;
  for (INT4 k = 1; k <= kErrorSlots; ++k) {
    const INT4 severity = e.ERSEV[k - 1];
    // Taken before the BRIEF test below, so the maximum covers slots whose message is not printed.
    if (severity > highest) highest = severity;
    if (mOutputLine().BriefLevel == 0 && severity < 3) continue;  // BRIEF 0 hides notes, never errors
    // Slots are printed in index order, not by severity, so a note in slot 1 comes before an error
    // in slot 2.
    ERMSG(k);
  }

  // NOSTCR still holds the count from before this command, so the warning is not repeated once
  // errors are being carried. ERSEV0 is tested separately because a report without a number leaves
  // no slot for `highest` to find.
  if (e.NOSTCR == 0 && !mOutputLine().Interactive && (highest >= 3 || e.ERSEV0 >= 3)) {
    PutText("*** REMAINING COMMANDS WILL NOT " "BE EXECUTED ********************");
    OUTFLUSH();
  }

  // Must come after the warning's test, which needs the old value. From here on the next command
  // starts with both counts equal.
  e.NOSTCR = e.NOSTOR;
  e.MSGPND = 0;
  e.ERSEV0 = 0;
  // Clears number, severity and repeat count together, and only after printing, because ERMSG
  // reads all three. A number of 0 is what marks the slot as free for ERMSG.
  for (INT4 k = 0; k < kErrorSlots; ++k) e.ERNUM[k] = e.ERSEV[k] = e.ERCNT[k] = 0;
  OUTLINE();  // separates the command's output from the next prompt
}
