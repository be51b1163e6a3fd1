// The deferred messages: a command's recorded messages printed after it from the
// catalogue, in the order they were first reported, with "* ERROR * " or
// "* NOTE  * " by severity; continuation lines, inserted values, the catalogue's
// page fallbacks, BRIEF 0, the batch warning and the carried error count.
// Expected lines are the catalogue's texts written out here by hand, not read from
// the catalogue; an empty entry is an empty line of the Session window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/ParsedCommand.h"
#include "interp/InternalCheck.h"
#include "interp/CommandCycle.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "output_test_support.h"
#include "qvxmessages.h"

namespace {

using outtest::Lines;

// Drives the error record and its printing through global state and compares the resulting
// transcript with handwritten lines. Errors enter the record through REPERR, or are written
// straight into a slot when a test needs exact contents; ERMSG then prints one slot, while ERFLUSH
// prints the whole record, ends the output with an empty line, clears the slots and updates the
// counts carried to later commands. The record, the parsed command, the output line settings and
// the transcript are shared, so a test sets them before the call that prints and clears the
// transcript before it looks at a second batch of output.
const char* const kRemaining = "*** REMAINING COMMANDS WILL NOT BE EXECUTED ********************";
// Both indents bring continuation text under the first line's text, because "* ERROR * " and "*
// NOTE  * " are both 10 characters wide. Eight blanks serve lines that start with their own "* "
// (8 + 2 = 10), and ten blanks serve lines without a star.
const std::string kEight(8, ' ');
const std::string kTen(10, ' ');

// Fixture whose helpers are static because they hold no state of their own: they work on the
// global records returned by the accessor functions. Whatever a helper does not reset stays as the
// test set it.
class MessagesTest : public outtest::OutputTest {
 protected:
  // Fills a slot directly, bypassing REPERR, so none of the totals such as MSGPND, IERROR or
  // ERSEV0 change. The slot number k counts from 1 as ERMSG's argument does, while the arrays
  // count from 0, hence k - 1. There is no range check: k must lie between 1 and kErrorSlots.
  static void Hold(INT4 k, INT4 number, INT4 severity, INT4 count = 1) {
    ErrorState& e = mErrorState();
    e.ERNUM[k - 1] = number;
    e.ERSEV[k - 1] = severity;
    e.ERCNT[k - 1] = count;
  }
  // Copies exactly four characters, so the argument must have at least four; a shorter command
  // word has to be padded with blanks, as in "XYZ ". The padding is visible in messages that
  // insert the word.
  static void SetWord(const char* word4) {
    std::copy(word4, word4 + 4, mParsedCommand().CommandWord.begin());
  }
  // The lines ERMSG prints for one message held in slot 1.
  static Lines Message(INT4 number, INT4 severity, INT4 count = 1) {
    // The transcript is emptied so that the result holds this message alone, and the whole error
    // record is replaced so that nothing from an earlier call remains. The argument count, command
    // word, input unit and BRIEF level are left alone, which lets a test set them once and call
    // this repeatedly.
    mSessionClearTranscript();
    mErrorState() = ErrorState{};
    Hold(1, number, severity, count);
    // Calling ERMSG directly leaves out what ERFLUSH adds at the end: the result starts with the
    // message's empty line but has no closing one, unless the catalogue text itself ends with an
    // empty line, as message 29 does.
    ERMSG(1);
    return Shown();
  }
};

TEST_F(MessagesTest, MessagesFollowTheCommandInReportOrderWithTheirSeverities) {
  // Message 5 three times with severity 4 and message 31 with severity 2.
  for (int i = 0; i < 3; ++i) REPERR(5, 4);
  // The three reports of message 5 share one slot and print once, so message 31 becomes the second
  // message, not the fourth. The expected five lines are an empty line and a text for each of the
  // two messages, then the empty line that ends the flush.
  REPERR(31, 2);
  ERFLUSH();
  EXPECT_EQ(Shown(), (Lines{"", "* ERROR * Illegal column number.", "",
                            "* NOTE  * Column contains unexpected non-integer value.", ""}));

  // Reported the other way round, they print the other way round.
  mSessionClearTranscript();
  // Reporting 31 before 5 shows that the order comes from the first report and not from the
  // message number or the severity. It also relies on the previous flush having freed the slots;
  // otherwise message 5 would still come first.
  REPERR(31, 2);
  REPERR(5, 1);  // severity 1 counts as 4
  ERFLUSH();
  EXPECT_EQ(Shown(), (Lines{"", "* NOTE  * Column contains unexpected non-integer value.", "",
                            "* ERROR * Illegal column number.", ""}));
}

TEST_F(MessagesTest, FlushWithNothingRecordedEndsTheLine) {
  // With an empty record the flush still ends the current line. As nothing was put on that line,
  // the transcript receives one empty line.
  ERFLUSH();
  EXPECT_EQ(Shown(), Lines{""});
  // A line the command left unfinished is ended first.
  mSessionClearTranscript();
  // The text is put on the line without OUTLINE, so the line is still open when the flush begins.
  // The line end that opens the message completes "Done" instead of producing an empty line, which
  // is why no "" stands between the two texts.
  OUTTEXT(4, "Done");
  REPERR(20, 2);
  ERFLUSH();
  EXPECT_EQ(Shown(), (Lines{"Done", "* NOTE  * Data lost.", ""}));
}

TEST_F(MessagesTest, CatalogueTexts) {
  // Message 4 inserts this count, giving "3 is an illegal number of arguments."
  mParsedCommand().ArgCount = 3;
  // The blank that pads the word to four characters is printed too. Message 102 therefore shows
  // two blanks after XYZ: the word's own and the one in the catalogue text.
  SetWord("XYZ ");
  struct Case {
    // The severity selects the prefix: in these rows 3 and 4 give "* ERROR * " and 2 gives "* NOTE
    // * ". The count shows in the arithmetic messages 26 to 28, where 12 becomes "returned 12
    // times"; it is inserted without regard to the plural, so 1 gives "1 times".
    INT4 number, severity, count;
    Lines lines;  // after the empty line that starts every message
  } cases[] = {
      {26, 4, 12, {"* ERROR * Arithmetic fault, MISSING returned 12 times.", kEight + "* Value out of bounds."}},
      {27, 2, 1, {"* NOTE  * Arithmetic fault, MISSING returned 1 times.", kEight + "* Division by zero."}},
      {28, 3, 3, {"* ERROR * Arithmetic fault, MISSING returned 3 times.", kEight + "* Negative value for SQRT, RAISE, LOG."}},
      {29, 4, 1,
       {"* ERROR * Insufficient storage space for worksheet and scratch area.", kEight + "* Erase unnecessary columns.", ""}},
      {4, 4, 1, {"* ERROR * 3 is an illegal number of arguments."}},
      {34, 4, 1,
       {"* ERROR * Unbalanced design. A cross tabulation of your factors", kTen + "will show where the unbalance exists."}},
      {63, 4, 1,
       {"* ERROR * Error in Quorvex system.", kEight + "* Please send complete input and output to Quorvex Inc."}},
      {72, 4, 1, {"* ERROR * This version of Quorvex only accepts 1000 arguments."}},
      {102, 4, 1, {"* ERROR * Unknown QUORVEX subcommand:  XYZ  or subcommand out of sequence."}},
      {146, 4, 1, {"* ERROR * Pathname length exceeds 260."}},
      {192, 2, 1, {"* NOTE  * Enter 1 for regular residuals, 2 standardized", "residuals, and 3 for deleted residuals."}},
      {224, 4, 1, {"* ERROR * XYZ  is a required subcommand."}},
      {190, 4, 1, {"* ERROR * Dunnet control level does not matchany of the control levels."}},
      {239, 4, 1, {"* ERROR * In one or more groups, all values in column are identical."}},
      // Above 239 every number prints the text of 231.
      {250, 4, 1, {"* ERROR * Target value must be greater than the minimum and less than or equal to the maximum."}},
      // Numbers without a text of their own print their page's first message.
      {91, 4, 1, {"* ERROR * Unmatched parentheses."}},
      {93, 2, 1, {"* NOTE  * Unmatched parentheses."}},
      {142, 4, 1,
       {"* ERROR * Argument is a constant or column, but a matrix was expected."}},
      {151, 4, 1,
       {"* ERROR * Argument is a constant or column, but a matrix was expected."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // The empty line that opens a message is added here so that the table need not repeat it.
    // Whole vectors are compared, so a missing or an additional continuation line fails as well as
    // a wrong text.
    Lines expected{""};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(Message(c.number, c.severity, c.count), expected);
  }
}

// Every name with the first line of its message.
const struct {
  // The number comes from the constant in qvxmessages.h, so a row ties the name to a text: if a
  // constant were renumbered, the catalogue would print another message and the row would fail.
  INT4 number;
  // Holds the text without the severity prefix and without continuation lines. Inserted values are
  // already filled in with what the test sets up: 3 for the argument count, QWER for the command
  // word and 1 for the repeat count.
  const char* firstLine;
} kNames[] = {
    {msg::kUnknownCommand, "Unknown QUORVEX command:  QWER"},
    {msg::kIllegalArgument, "Illegal argument."},
    {msg::kNoDataInColumn, "No data in column."},
    {msg::kIllegalArgumentCount, "3 is an illegal number of arguments."},
    {msg::kIllegalColumnNumber, "Illegal column number."},
    {msg::kIllegalRowNumber, "Illegal row number."},
    {msg::kExtraDecimalPoint, "Extra decimal point."},
    {msg::kTooFewArguments, "3 is too few arguments."},
    {msg::kTooManyInputFiles, "Too many input files."},
    {msg::kUnnecessaryArguments, "Unnecessary arguments."},
    {msg::kColumnExpected, "Argument is a constant, but a column was expected."},
    {msg::kLetterNextToNumber, "Letter O or I next to number. Was number intended?"},
    {msg::kDigitNextToLetter, "Number 0 or 1 next to letter. Was letter intended?"},
    {msg::kColumnLengthsNotEqual, "Column lengths not equal."},
    {msg::kUnexpectedControlLine, "Unexpected system control line or missing stop line."},
    {msg::kConstantExpected, "Argument is a column, but a constant was expected."},
    {msg::kMatrixWithoutM, "Matrix number without an M in front."},
    {msg::kNotEnoughData, "Not enough data in column."},
    {msg::kAllValuesIdentical, "All values in column are identical."},
    {msg::kDataLost, "Data lost."},
    {msg::kOnlyOneRowOrColumn, "Only one row or column."},
    {msg::kBlankLine, "Blank line."},
    {msg::kColumnRepeated, "Column repeated."},
    {msg::kImpossible, "Completion of computation impossible."},
    {msg::kTwoDecimalPoints, "Two decimal points in number."},
    {msg::kValueOutOfBounds, "Arithmetic fault, MISSING returned 1 times."},
    {msg::kDivisionByZero, "Arithmetic fault, MISSING returned 1 times."},
    {msg::kNegativeArgument, "Arithmetic fault, MISSING returned 1 times."},
    {msg::kInsufficientStorage, "Insufficient storage space for worksheet and scratch area."},
    {msg::kIncompleteDataLine, "Incomplete data line(s)."},
    {msg::kNonIntegerValue, "Column contains unexpected non-integer value."},
    {msg::kIllegalSubscript, "Illegal value in subscript column."},
    {msg::kEmptyCell, "Empty cell."},
    {msg::kUnbalancedDesign, "Unbalanced design. A cross tabulation of your factors"},
    {msg::kNumberNotInteger, "Column, stored constant, or matrix number not an integer."},
    {msg::kDataLineHasCKM, "Data line contains C, K, or M."},
    {msg::kContinuationNotFound, "Continuation line not found."},
    {msg::kBlanksWithinQuotes, "Leading or trailing blanks within quotes."},
    {msg::kMatrixNotSquare, "Matrix not square."},
    {msg::kFileDoesNotExist, "Requested file or device does not exist."},
    {msg::kFileAlreadyExists, "File already exists."},
    {msg::kIncompatibleDimensions, "Matrix dimensions are incompatible."},
    {msg::kNoInverse, "Inverse does not exist."},
    {msg::kIllConditioned, "Answer may be inaccurate - Illconditioned problem."},
    {msg::kStrayQuote, "Missing or stray quote."},
    {msg::kDataRowHasQuotes, "Data row contains quotes."},
    {msg::kStars, "*******"},
    {msg::kNoDataFound, "No data found."},
    {msg::kNotImplemented, "Command not implemented in this version."},
    {msg::kImproperMissingData, "Improper use of missing data"},
    {msg::kInvalidConstantNumber, "Invalid stored constant number."},
    {msg::kUndefinedConstant, "Undefined constant."},
    {msg::kInvalidStorage, "Invalid storage specified - check for missing C, M or K."},
    {msg::kArgumentsConflict, "Number of arguments conflicts with data or arguments."},
    {msg::kTooManyDataLines, "Too many data lines."},
    {msg::kIllegalMatrixNumber, "Illegal matrix number."},
    {msg::kConstantNotInteger, "Constant must be an integer."},
    {msg::kNoDataInMatrix, "No data in matrix."},
    {msg::kFilenameRequired, "Command requires a filename."},
    {msg::kIllegalMatrixOperation, "Illegal matrix operation."},
    {msg::kInvalidFormat, "Invalid format."},
    {msg::kTooFewDataLines, "Too few data lines."},
    {msg::kSystemError, "Error in Quorvex system."},
    {msg::kArgumentTooLarge, "One or more arguments too large."},
    {msg::kArgumentTooSmall, "One or more arguments too small."},
    {msg::kIllegalSequence, "Illegal sequence of arguments."},
    {msg::kMatrixTooLarge, "Matrix too large for this command."},
    {msg::kIllegalDash, "Illegal use of dash (thru) construction."},
    {msg::kPredictorCountRequired, "The number of predictor columns must be specified."},
    {msg::kEmptyCellOrSubscripts, "Empty cell (or subscripts not consecutive integers)."},
    {msg::kUnbalancedDesignCells, "Unbalanced design. A cross tabulation of your factors"},
    {msg::kTooManyArgumentsForVersion, "This version of Quorvex only accepts 1000 arguments."},
    {msg::kInvalidName, "Invalid name."},
    {msg::kCommandInDataFile, "Command in data file"},
    {msg::kUndefinedName, "Undefined name or improper use of quote."},
    {msg::kUnmatchedParentheses, "Unmatched parentheses."},
    {msg::kTextInDataLine, "Text found in data line."},
    {msg::kIllegalExponent, "Illegal exponent."},
    {msg::kInvalidRepeatFactor, "Invalid repeat factor."},
    {msg::kNestedParentheses, "Nested parentheses not allowed."},
    {msg::kInvalidThru, "Invalid (thru) construction."},
    {msg::kTooManyDigits, "Too many digits in data value."},
    {msg::kBadCloseParenthesis, ") not followed by blank, comma or repeat factor"},
    {msg::kUnitNotOpen, "File system error - unit not open."},
    {msg::kNoStoredCommands, "No commands have been stored for looping."},
    {msg::kAdjacentStars, "Adjacent stars on data line."},
    {msg::kEmbeddedSemicolon, "Embedded ; ignored."},
    {msg::kInvalidData, "Invalid data."},
    {msg::kAllMissing, "Column contains all missing data."},
    {msg::kIncrementTooSmall, "Increment specified is too small."},
    {msg::kInvalidFileName, "Invalid file name."},
    {msg::kIllegalTextUse, "Illegal use of text data."},
    {msg::kTextColumnsRefused, "Command cannot overwrite text columns"},
    {msg::kWorksheetTooLarge, "This command requires too large a"},
    {msg::kTooManyOutputFiles, "Too many output files."},
    {msg::kFilenameIsVariable, "Use a filename which does not match a variable name."},
    {msg::kValueTooLarge, "Data value(s) too large for this command."},
    {msg::kBookkeepingCorruption, "Bookkeeping corruption."},
    {msg::kMatrixExpected, "Argument is a constant or column, but a matrix was expected."},
    {msg::kUnknownSubcommand, "Unknown QUORVEX subcommand:  QWER or subcommand out of sequence."},
    {msg::kSubcommandTextRefused, "Subcommand cannot overwrite text columns"},
    {msg::kGraphicsError, "Error in graphics subsystem."},
    {msg::kTextExpected, "Expecting text data."},
    {msg::kTextConstantTooLong, "Too many characters in text constant."},
    {msg::kColumnOrConstantList, "Specify one column or a list of constants."},
    {msg::kListTooLong, "List is too long."},
    {msg::kMinimumNotBelowMaximum, "Minimum must be less than maximum."},
    {msg::kNumericExpected, "Expecting numeric data."},
    {msg::kVariableOrDirection, "Specify a variable or direction."},
    {msg::kEqualLengthsRequired, "Specify columns of equal length."},
    {msg::kNumericalError, "A numerical error has occurred.  Results of this command may be"},
    {msg::kNotEnoughMemory, "Not enough memory to run command. Some of the following may help."},
    {msg::kUnequalMidpoints, "Midpoints must be at equal intervals."},
    {msg::kVariableAsDirection, "This command does not accept variables as direction indicators."},
    {msg::kBaseWithStack, "BASE subcommand not allowed with STACK."},
    {msg::kTooManyGroupingVariables, "3 is the maximum number of grouping variables."},
    {msg::kCutpointsNotIncreasing, "Cutpoint and midpoint values must be increasing."},
    {msg::kTimeUnitAfterStart, "Time unit subcommand must precede START subcommand."},
    {msg::kTimeSeriesCombination, "Illegal combination of time series subcommands"},
    {msg::kTooManyTimeSeries, "TSPLOT allows a maximum of 3 time series subcommands."},
    {msg::kStartOutOfRange, "One or more of the START subcommand parameters are out of range."},
    {msg::kStartParameterCount, "Too many or too few START subcommand parameters were specified."},
    {msg::kOneValueOnly, "More than one value must be specified."},
    {msg::kAllValuesMissing, "Function calculated all missing values."},
    {msg::kStackClusterNotUnique, "The STACK and CLUSTER arguments and"},
    {msg::kOrderWithTimeSeries, "ORDER is not allowed for TSPLOT."},
    {msg::kIndividualCountWithTimeSeries, "The subsubcommands INDIVIDUAL and COUNT "},
    {msg::kClusterStackFirst, "State CLUSTER and STACK subcommands first."},
    {msg::kTimeUnitFirst, "Time unit subcommands must be specified"},
    {msg::kMaximumBelowMinimum, "Maximum must be greater than or equal to minimum."},
    {msg::kMinimumAboveMaximum, "Minimum must be less than or equal to maximum."},
    {msg::kTooManyMajorTicks, "The maximum number of major ticks is 1000."},
    {msg::kTooManyMinorTicks, "The maximum number of minor ticks is 100."},
    {msg::kMarginTooLarge, "Maximum margin exceeded."},
    {msg::kTimeScaleByUnit, "To control the TSPLOT time scale, use the"},
    {msg::kGraphTypeNotAllowed, "Graph type is not allowed for this command."},
    {msg::kTicksOnCategoricalAxis, "You cannot specify the number of ticks for categorical axes."},
    {msg::kGroupsNotDistinct, "Group variables must be distinct."},
    {msg::kProfessionalGraphicsOff, "Professional Graphics are disabled."},
    {msg::kStandardGraphicsOff, "Standard Graphics are disabled."},
    {msg::kNoValidGraphs, "No valid graphs are specified."},
    {msg::kBarWidthTooLarge, "Bar width too large--default used."},
    {msg::kPathTooLong, "Pathname length exceeds 260."},
    {msg::kInvalidTicks, "Invalid tick positions."},
    {msg::kCategoricalTicksOrder, "Categorical tick positions must be specified in ascending order."},
    {msg::kDifferentCategories, "Graphs must have the same categories"},
    {msg::kTimeSeriesConstantsOrder, "TSPLOT constants must be specified in ascending order."},
    {msg::kInvalidTimeScale, "Invalid time-unit scale id."},
    {msg::kGmacroInExec, "GMACRO cannot be used in an exec. If you are trying to run"},
    {msg::kObsoleteCommand, "This command is obsolete."},
    {msg::kTooManyAreaPoints, "The number of points for an AREA must be "},
    {msg::kTooManyPolygonPoints, "The number of points for a POLYGON must be "},
    {msg::kTooManyModels, "The maximum number of models is 500"},
    {msg::kSingleValue, "If you specify values, specify more than one."},
    {msg::kTextConstantTooShort, "Too few characters in text constant."},
    {msg::kContourLevelCount, "The number of contour levels specified must be "},
    {msg::kContourLevelsOrder, "The contour level values must be increasing. "},
    {msg::kMeshValueCount, "The number of mesh values must be "},
    {msg::kMeshValuesOrder, "The contour mesh values must be increasing. "},
    {msg::kLinkStringTooLong, "The SERVER, TOPIC, or ITEM string is too long, "},
    {msg::kTooFewSubplots, "MATRIXPLOT requires a minimum of 2 subplots."},
    {msg::kMatrixPlotConstants, "Use constants 1 or 2 and not columns with "},
    {msg::kTooFewDistinctPoints, "Must have at least 3 distinct points. "},
    {msg::kModelArgumentCount, "Number of arguments must equal number of models."},
    {msg::kCollinearPoints, "All points are collinear."},
    {msg::kDuplicatePoints, "Data contains duplicate (x,y) coordinates."},
    {msg::kMatrixPlotTooLarge, "Maximum rows or columns exceeded for MATRIXPLOT."},
    {msg::kMatrixPlotLowess, "Storing lowess fits and residuals not valid"},
    {msg::kEdgeAttributes, "Edge attributes are not valid for this command."},
    {msg::kQuadraticFactors, "Invalid number of factors in Quadratic Column."},
    {msg::kQuadraticBlocks, "Invalid number of blocks in Quadratic Column."},
    {msg::kQuadraticLength, "Invalid Quadratic Column length."},
    {msg::kFactorLengthsDiffer, "Factor columns have different lengths."},
    {msg::kResponseLength, "Response column not same length as factor "},
    {msg::kSingleColumnNotInModel, "Invalid column specified in SINGLE subcommand."},
    {msg::kTooManyArguments, "3 is too many arguments."},
    {msg::kGroupAllMissing, "All missing values in one or more groups."},
    {msg::kOutOfMemory, "Not enough memory to run command."},
    {msg::kDateTimeColumnRequired, "A date/time column must be specified."},
    {msg::kInvalidStartTime, "Invalid start time specified."},
    {msg::kInvalidEndTime, "Invalid end time specified."},
    {msg::kSecondIncrement, "Only 1 date/time increment subcommand permitted"},
    {msg::kIncrementRequired, "One date/time increment subcommand must be"},
    {msg::kIncompleteDateSpan, "Specify DSTART, DEND and one date/time increment"},
    {msg::kStartAfterEnd, "Start time must be earlier than end time."},
    {msg::kUnknownControlLevel, "Dunnet control level does not matchany of the control levels."},
    {msg::kCorruptDesign, "Design has been corrupted."},
    {msg::kResidualKind, "Enter 1 for regular residuals, 2 standardized"},
    {msg::kTextNotAccepted, "Text data not accepted as input."},
    {msg::kTextColumnRequired, "The specified column must be a text column."},
    {msg::kMixedTextAndNumbers, "Mixed text and numerical constants."},
    {msg::kTextTooLong, "Text data values limited to 80 characters."},
    {msg::kInputColumnIsText, "Input column is text."},
    {msg::kStackTextWithNumbers, "Text and numeric data cannot be stacked together."},
    {msg::kStackTextWithDates, "Text and date/time data cannot be stacked together."},
    {msg::kCategoryNamesNotText, "Category names must be in a text column."},
    {msg::kStorageColumnCount, "Incorrect number of storage columns."},
    {msg::kConfidenceLevel, "Specify a confidence level < 100."},
    {msg::kSubcommandRequired, "A subcommand must be specified."},
    {msg::kRbarSubgroupSize, "To use the RBAR method of estimating sigma, "},
    {msg::kConstantNotAllowed, "A constant was specified, but a column or"},
    {msg::kColumnNotAllowed, "A column was specified, but a constant or"},
    {msg::kMatrixNotAllowed, "A matrix was specified, but a constant or"},
    {msg::kConstantNotReal, "Constant must be a real."},
    {msg::kAllConstantsOrColumns, "All constants or all columns must be specified"},
    {msg::kAllConstantsOrMatrices, "All constants or all matrices must be specified"},
    {msg::kAllColumnsOrMatrices, "All columns or all matrices must be specified"},
    {msg::kMixedArgumentKinds, "Cannot mix column, constant, and matrix args"},
    {msg::kNumericOrDateColumn, "A numeric or date/time column must be specified."},
    {msg::kNumericOrTextColumn, "A numeric or text column must be specified."},
    {msg::kDateOrTextColumn, "A date/time or text column must be specified."},
    {msg::kAllNumericOrAllDates, "All numeric or all date/time columns must be specified."},
    {msg::kAllNumericOrAllText, "All numeric or all text column must be specified."},
    {msg::kAllDatesOrAllText, "All date/time or all text column must be specified."},
    {msg::kSubsubcommandNotHere, "Subsubcommand: QWER not permitted here."},
    {msg::kSubcommandConflict, "The subcommand: QWER is not permitted in conjunction with"},
    {msg::kTextConstantExpected, "A text constant is expected."},
    {msg::kDateTextExpected, "A date/time entered as text is expected."},
    {msg::kInvalidDateTime, "Invalid date/time."},
    {msg::kRequiredSubcommand, "QWER is a required subcommand."},
    {msg::kRequiredSubsubcommand, "QWER is a required subsubcommand."},
    {msg::kIllegalConstantValue, "An illegal constant value was entered."},
    {msg::kUnused, "Unused."},
    {msg::kQuadraticMismatch, "Quadratic columns do not use the same factors or blocks."},
    {msg::kColumnLengthResponses, "Column length must equal the number of responses."},
    {msg::kConstantCountResponses, "Number of constants must equal the number of responses."},
    {msg::kTargetAboveMinimum, "Target value must be greater than the minimum and less than or equal to the maximum."},
    {msg::kTargetBelowMaximum, "Target value must be greater than or equal to the minimum and less than the maximum."},
    {msg::kTargetInsideRange, "Target value must be greater than the mininum and less than the maximum."},
    {msg::kStartPointOutside, "Start point is not in the design space."},
    {msg::kStartPointDimension, "Number of start point coordinates does not equal the number of factors."},
    {msg::kInvalidCommandFile, "Invalid QVXCMNDS.DAT file or incompatible version."},
    {msg::kSubsubcommandRequired, "A sub-subcommand must be specified."},
    {msg::kInvalidVariableName, "Invalid variable name."},
    {msg::kGroupValuesIdentical, "In one or more groups, all values in column are identical."},
  };
// Each name of qvxmessages.h stands for the catalogue message its name says: the
// first line the catalogue prints for it, written out here from the catalogue's
// texts (3 arguments, the command word QWER, a repeat count of 1).
TEST_F(MessagesTest, EveryMessageNameHasItsCatalogueText) {
  // Both settings must precede the loop because the texts insert them, as in "3 is too few
  // arguments." and "QWER is a required subcommand." Message does not reset them, so they hold for
  // the whole table.
  mParsedCommand().ArgCount = 3;
  // QWER fills all four characters, so no padding blank appears after it. That is why message 102
  // reads "QWER or subcommand" here with a single blank, where the three-letter word in
  // CatalogueTexts leaves two.
  SetWord("QWER");

  for (const auto& name : kNames) {
    SCOPED_TRACE(name.number);
    // Severity 4 is used for the whole table so that one prefix fits all rows, including messages
    // that other tests report as notes, such as 20 and 31.
    const Lines shown = Message(name.number, 4);
    // Element 0 is the opening empty line and element 1 the first text line. The ASSERT form
    // leaves the test when the text is missing, which keeps the index below within the vector.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1], std::string("* ERROR * ") + name.firstLine);
  }
  // A report that counts its severity holds no message and prints none.
  mSessionClearTranscript();
  mErrorState() = ErrorState{};
  // An unnumbered report takes no slot, so ERNUM[0] stays 0, but its severity is kept in ERSEV0.
  // The flush needs that value: it lets an error without a message of its own still cause the
  // batch warning, as BatchWarningCases checks.
  REPERR(msg::kUnnumbered, 4);
  EXPECT_EQ(mErrorState().ERNUM[0], 0);
  EXPECT_EQ(mErrorState().ERSEV0, 4);
}

TEST_F(MessagesTest, UnknownCommandExplainsItselfOnlyWhenNotTyped) {
  SetWord("QWER");
  // With the session as the fixture sets it up, the command counts as typed, and the message is
  // the single text line. The severity of 3 gives the ERROR prefix just as 4 does.
  EXPECT_EQ(Message(1, 3), (Lines{"", "* ERROR * Unknown QUORVEX command:  QWER"}));
  mOutputLine().InputUnit = 21;  // read from an exec file
  EXPECT_EQ(Message(1, 3), (Lines{"", "* ERROR * Unknown QUORVEX command:  QWER",
                                  kEight + "* Misspelled name, or error in read or set, or data out of place."}));
  // The input unit goes back to the keyboard before the session is made non-interactive, so that
  // the two conditions are tested separately. Either one is enough to bring the explanation: the
  // three lines are the empty line, the message and its continuation.
  mOutputLine().InputUnit = mOutputLine().KeyboardUnit;
  mOutputLine().Interactive = MFALSE;
  EXPECT_EQ(Message(1, 3).size(), 3u);
}

TEST_F(MessagesTest, FreeSlotsAndSlotsOutsideTheRecordPrintNothing) {
  // All five slots get a printable message first. An index that was wrongly clamped or wrapped
  // into the record would then print something instead of passing unnoticed.
  for (INT4 k = 1; k <= 5; ++k) Hold(k, 18, 4);
  // The values lie just below the first slot, just past the last one and below zero. ERMSG must
  // check the range itself, since it subtracts to reach an array that starts at 0.
  for (INT4 k : {0, 6, -1}) ERMSG(k);
  // A slot number of 0 marks a free slot, and a negative number is treated the same way. The
  // severity stays at 4 in both slots, so it is the message number that decides. The transcript
  // must remain completely empty, without even the line that opens a message.
  Hold(2, 0, 4);
  Hold(3, -5, 4);
  ERMSG(2);
  ERMSG(3);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(MessagesTest, BriefZeroHidesNotesButNotErrors) {
  // The level must be set before the flush, since it acts when lines are printed: both reports
  // below are recorded, and the note is dropped while printing. Of the five lines a normal flush
  // would give, the error text alone remains.
  mOutputLine().BriefLevel = 0;
  REPERR(31, 2);
  REPERR(18, 4);
  ERFLUSH();
  // The empty lines are ordinary line ends: BRIEF 0 drops them too.
  EXPECT_EQ(Shown(), Lines{"* ERROR * Not enough data in column."});

  // The lines a message ends as ordinary lines are dropped with them.
  mSessionClearTranscript();
  // Message 149 has three text lines. At BRIEF 0 its second line, "when using SAME 1 or OVERLAY",
  // is lost because it is ended as an ordinary line, while the first and last lines survive.
  EXPECT_EQ(Message(149, 4), (Lines{"* ERROR * Graphs must have the same categories",
                                    kTen + "with INCREASING or DECREASING."}));
  // The same message at level 2 shows all three text lines and the opening empty line, which
  // proves that the shorter output above came from the level and not from the catalogue. Message
  // resets the error record but not this level, so it has to be changed here.
  mOutputLine().BriefLevel = 2;
  EXPECT_EQ(Message(149, 4), (Lines{"", "* ERROR * Graphs must have the same categories",
                                    kTen + "when using SAME 1 or OVERLAY", kTen + "with INCREASING or DECREASING."}));
}

TEST_F(MessagesTest, BatchWarningOnlyForTheFirstFailingCommand) {
  // The warning about the remaining commands belongs to batch sessions, so the test has to leave
  // interactive mode first.
  mOutputLine().Interactive = MFALSE;
  mErrorState().ERMODE = 4;  // errors of this command are carried
  REPERR(18, 4);
  ERFLUSH();
  // The warning comes after the command's messages and before the empty line that ends the flush.
  // It depends on the count carried from earlier commands, which was 0, although the flush leaves
  // it at 1 for this command's own error.
  EXPECT_EQ(Shown(), (Lines{"", "* ERROR * Not enough data in column.", kRemaining, ""}));
  EXPECT_EQ(mErrorState().NOSTCR, 1);

  // The next failing command: the carried count is not 0, so no second warning.
  mSessionClearTranscript();
  // ERMODE is still 4 and the slots were cleared by the first flush, so the one difference from
  // the first command is the carried count of 1. The message prints as usual and the warning is
  // left out.
  REPERR(19, 4);
  ERFLUSH();
  EXPECT_EQ(Shown(), (Lines{"", "* ERROR * All values in column are identical.", ""}));
}

TEST_F(MessagesTest, BatchWarningCases) {
  struct Case {
    MBOOL interactive;
    // These values go to NOSTCR, to the severity of slot 1 and to ERSEV0. Together with the
    // session mode they cover the whole decision: a batch session, nothing carried, and a severity
    // of 3 or more in a slot or in ERSEV0.
    INT4 carried, slotSeverity, unnumbered;
    bool warns;
  } cases[] = {
      {MFALSE, 0, 4, 0, true},   // a recorded error in a batch session
      {MFALSE, 0, 3, 0, true},
      {MFALSE, 0, 0, 4, true},   // an error the command printed itself (OUTERROR)
      {MFALSE, 0, 2, 2, false},  // notes only
      {MTRUE, 0, 4, 0, false},   // interactive
      {MFALSE, 2, 4, 0, false},  // errors already carried: warned before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interactive << c.carried << c.slotSeverity << c.unnumbered);
    // Has to come before the settings of the row, because it returns the shared state to its
    // start. Without it the count and the record left by one row's flush would decide the next
    // row's result.
    Reset();
    mOutputLine().Interactive = c.interactive;
    mErrorState().NOSTCR = c.carried;
    // A severity of 0 in the table means that no message is recorded at all. The slot is then left
    // free, so that the row tests ERSEV0 on its own.
    if (c.slotSeverity) Hold(1, 73, c.slotSeverity);
    mErrorState().ERSEV0 = c.unnumbered;
    ERFLUSH();
    const Lines& out = Shown();
    // The size is unsigned, so with fewer than two lines the subtraction below would wrap round to
    // a huge index. ASSERT stops the test before that.
    ASSERT_GE(out.size(), 2u);
    // The flush ends with an empty line, so the warning, when there is one, is the last line but
    // one. Comparing the result with the flag checks its absence in the same way as its presence.
    EXPECT_EQ(out[out.size() - 2] == kRemaining, c.warns);
  }
}

TEST_F(MessagesTest, FlushClearsTheRecordAndCarriesTheSevereCount) {
  struct Case {
    // The command severity goes to ERMODE and the second value is the count expected in both
    // NOSTCR and NOSTOR. With severity 4 the two reports of severity 4 are carried, giving 2; with
    // severity 3 the same reports carry nothing.
    INT4 commandSeverity, carried;
  } cases[] = {{4, 2}, {3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandSeverity);
    Reset();
    mErrorState().ERMODE = c.commandSeverity;
    REPERR(18, 4);
    REPERR(19, 4);
    // This third report has number 0 and severity 3. It raises the command's own count, so IERROR
    // ends at 3, but it is not part of the carried count, which stays at 2 in the first row.
    REPERR(0, 3);
    ERFLUSH();
    const ErrorState& e = mErrorState();
    // An analysing command (severity 3) does not count its severe errors against
    // later commands.
    EXPECT_EQ(e.NOSTCR, c.carried);
    EXPECT_EQ(e.NOSTOR, c.carried);
    EXPECT_EQ(e.MSGPND, 0);
    EXPECT_EQ(e.ERSEV0, 0);
    // Here k counts from 0, as the arrays do, unlike the slot numbers passed to Hold and ERMSG.
    // Number, severity and repeat count must all be back at 0, or a later report would meet
    // remains of this command.
    for (INT4 k = 0; k < kErrorSlots; ++k) EXPECT_EQ(e.ERNUM[k] + e.ERSEV[k] + e.ERCNT[k], 0);
    EXPECT_EQ(e.IERROR, 3);  // the command's own count stays until the next command starts
  }
}

TEST_F(MessagesTest, AssertionLineThenMessage63AtTheFlush) {
  // The module name is passed with its padding to 8 characters, so the printed line has three
  // blanks before AT: two from the name and one from the text. The call prints its line at once
  // and records message 63, which waits for the flush.
  OUTASSERT(FSTRING{const_cast<char*>("STREAM  "), 8}, 8, FSTRING{const_cast<char*>("146600"), 6}, 6);
  ERFLUSH();
  // The assertion line was already ended, so the line end that opens message 63 gives an empty
  // line here, in contrast to an unfinished line such as "Done", which it would merely complete.
  EXPECT_EQ(Shown(), (Lines{"* ASSERTION FAILED IN MODULE STREAM   AT LINE 146600", "",
                            "* ERROR * Error in Quorvex system.",
                            kEight + "* Please send complete input and output to Quorvex Inc.", ""}));
}

TEST_F(MessagesTest, MessagesAreSeenAfterACancel) {
  // After a cancel ordinary lines are dropped; the message lines still show.
  mCommandCycle().CancelLatch = 1;
  REPERR(48, 4);
  ERFLUSH();
  EXPECT_EQ(Shown(), Lines{"* ERROR * No data found."});
}

}  // namespace
