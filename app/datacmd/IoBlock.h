// The data-entry block of READ, SET and INSERT.
//
// The block of one command lives in the command's options (DataEntryOptions): the
// parse routine READCMD fills it from the command line and its subcommands; the
// entry routines (the row-wise reader, the one-column reader of the value syntax,
// the format and tab readers and the data-entry dialogue) read and update it while
// the data are read. Both reach it through mIoBlock(), which the data-entry run of
// those commands (commands/CommandAdapters.h) points at the options' block for the
// time each routine runs (IoBlockInUse).
//
// Lists are kept in the work area: a "work-area integer list" field holds the
// integer index of the list's first element (WORK.Int(list + i - 1) is element i);
// a "word index" field the index of the first 8-byte word. Such indices move at a
// compaction of the work area: fetch them again after any call that may compact.
// Texts are blank-padded character arrays without terminator.
#pragma once
#include <array>

#include "interp/CommandProtocol.h"
#include "interp/InterpreterSizes.h"
#include "qvxtypes.h"

// Entry styles.
constexpr INT4 kEntryNone = 0;        // between commands
constexpr INT4 kEntrySingleColumn = 1;  // SET, one-column INSERT: a stream of values
constexpr INT4 kEntryRowWise = 2;     // READ, INSERT into several columns: one row per line

// Format states.
constexpr INT4 kFormatFailed = -1;  // a FORMAT was given and could not be compiled
constexpr INT4 kFormatNone = 0;
constexpr INT4 kFormatValid = 1;

// Entry regimes, fixed when an entry starts (see DataDialogue.h).
constexpr INT4 kRegimeReentry = 1;     // interactive mode at the terminal: faulty lines are typed again
constexpr INT4 kRegimeMissingRow = 2;  // row-wise, no FORMAT, input not the terminal: faulty lines become missing rows
constexpr INT4 kRegimeDrop = 3;        // every other case: faulty lines are dropped (rows) or stop the entry (one column)

// How the data of the current entry ended (set by the data-entry dialogue).
constexpr INT4 kDataNotEnded = 0;
constexpr INT4 kDataEndLine = 1;        // the END line
constexpr INT4 kDataEndOfInput = 2;     // the end of the data file, exec file or keyboard input
constexpr INT4 kDataCommandLine = 3;    // a command line from the command stream: it is run next
constexpr INT4 kDataCommandInFile = 4;  // a command line in a data file: the data end, the line is not run

// Kinds of the value-syntax token (the one-column reader's SETENTRY).
constexpr INT4 kTokenNone = -1;
constexpr INT4 kTokenValue = 1;
constexpr INT4 kTokenOpen = 2;         // "(" with its repeat factor
constexpr INT4 kTokenClose = 3;        // ")" with its repeat factor
constexpr INT4 kTokenThru = 4;         // ":"
constexpr INT4 kTokenCommandLine = 5;  // a command line ended the data
constexpr INT4 kTokenEndOfInput = 6;   // the reader reported the end of the input
constexpr INT4 kTokenHelp = 7;         // HELP
constexpr INT4 kTokenEndOfLine = 8;
constexpr INT4 kTokenIncrement = 9;    // "/" of a thru range

// Sizes.
constexpr INT4 kIoFileNameLength = kFileNameLength;  // a data file name, at most 260 characters
constexpr INT4 kIoRememberedLines = 10;              // line numbers remembered for the end-of-entry reports

struct IOBLOCK {
  // ------------------------------------------------------------- command, file
  std::array<char, 4> CommandWord = {' ', ' ', ' ', ' '};  // READ, SET , INSE
  INT4 FileGiven = 0;       // 1 when a data file was named (first argument or FILE)
  std::array<char, kIoFileNameLength> FileName = BlankText<kIoFileNameLength>();
  INT4 FileNameLength = 0;  // characters in FileName
  INT4 FileUnit = 0;        // unit on which the data file is open while the command runs, 0 none
  INT4 SavedInputUnit = 0;  // the interpreter's input unit when the entry began; restored at the end
  INT4 SavedDecimal = '.';        // the input decimal character when the entry began; restored at the end
  INT4 SavedListSeparator = ',';  // the input list separator when the entry began; restored at the end
  INT4 SavedLongLines = 0;        // the reader's long-line switch when the entry began
  INT4 SavedDataNoEcho = 0;       // the reader's switch against echoing data lines of files

  // ---------------------------------------------------------------- columns
  INT4 RowsWanted = 0;       // NOBS value, or the rows of the matrix; 0 = not given
  INT4 ColumnCount = 0;      // columns listed, counting repeats
  INT4 DistinctCount = 0;    // different columns listed
  INT4 ColumnList = 0;       // work-area integer list: the column numbers in the order given
  INT4 DistinctList = 0;     // work-area integer list: each column once, in order of first appearance
  INT4 AddressList = 0;      // work-area integer list: per listed column the word its values follow
                             // (row i of the column begins at word address + (i - 1) x words per row + 1)
  INT4 ColumnTypes = 0;      // work-area integer list per listed column: -1 numeric, a text width,
                             // or 1 for an ALPHA column before the types are known
  INT4 InsertFlag = 0;       // 1 for INSERT
  INT4 RowPairGiven = 0;     // 1 when INSERT named the rows K1 and K2
  INT4 FirstRow = 0;         // K1: the new rows go after this row (0 = before row 1)
  INT4 SecondRow = 0;        // K2 = K1 + 1
  INT4 TextColumnMark = 0;   // INSERT: 1 when a listed column is a text column
  INT4 MatrixFlag = 0;       // 1 when READ fills a matrix
  INT4 MatrixNumber = 0;     // that matrix

  // ------------------------------------------------------------ subcommands
  INT4 SkipCount = 0;      // SKIP: lines discarded before the data
  INT4 TabFlag = 0;        // 1 after TAB
  INT4 NamesFlag = 1;      // 1 = the first tab-delimited line may hold column names; NONAMES sets 0
  INT4 AlphaFlag = 0;      // 1 after ALPHA
  char FieldSeparator = ' ';  // blank, or the tab character after TAB
  char DecimalChar = '.';     // the input decimal character of this command
  char ListSeparator = ',';   // the input list separator of this command

  // ---------------------------------------------------------------- format
  INT4 FormatState = kFormatNone;
  INT4 FormatTable = 0;        // work-area integer index of the compiled FormatItem table
  INT4 FormatCapacity = 0;     // items the table has room for
  INT4 FormatItemCount = 0;    // items in the table
  INT4 FormatDataItems = 0;    // items that read a value
  INT4 FormatRecordWidth = 0;  // characters of one record

  // --------------------------------------------------------------- the entry
  INT4 EntryStyle = kEntryNone;
  INT4 PrintAfterRead = 0;       // 1 = after a successful entry the data-entry run may list what was read
  INT4 Abandon = 0;              // 1 after ABORT: the entry routines do nothing
  INT4 InteractiveReentry = 0;   // 1 when faulty lines are to be typed again
  INT4 Regime = kRegimeDrop;     // the entry regime, fixed when the entry starts
  INT4 FieldError = 0;           // nonzero while the current line or subcommand is in error
  INT4 InvalidFieldCount = 0;    // blank or invalid FORMAT fields converted to the missing value
  INT4 DataEnd = kDataNotEnded;  // how the data ended
  INT4 EntryFailed = 0;          // 1 when the entry ended in failure (its error is recorded)
  INT4 LastLineCommand = 0;      // row-wise entry from a data file: 1 when the last line parsed began with a command word

  // ------------------------------------------- row-wise storage (READ, INSERT)
  INT4 WordsPerRow = 0;    // 8-byte words of one row across the distinct columns
  INT4 RowBuffer = 0;      // word index of the row buffer (FORMAT and tab readers)
  INT4 RowBufferSize = 0;  // words the row buffer has room for
  INT4 OldRows = 0;        // INSERT: rows of the columns before the entry (L); 0 for READ
  INT4 Capacity = 0;       // rows of room for new rows every distinct column currently has
  INT4 RowsRead = 0;       // rows stored so far
  INT4 LineNumber = 0;     // data lines read (faulty, HELP and STOP lines included)

  // ------------------------------------------------- tab-delimited input (TAB)
  INT4 FieldPosition = 0;     // position in the line where the last field ended; 0 before the first
  INT4 FirstLineIsData = 0;   // 1 when the first line was read as data, not names
  INT4 TypesDecided = 0;      // 0 not yet, -1 tried on a short line at the terminal, 1 decided
  INT4 WidestList = 0;        // work-area integer list: per listed column the longest text value seen
  INT4 LongLineNotes = 0;     // "too long" notes given (at most 5 per command)
  INT4 ExtraDataNotes = 0;    // "extra data" notes given (at most 5 per command)
  INT4 TabStop = 0;           // set when deciding the types failed: the entry ends

  // ---------------------------------------- value-syntax token (SET, INSERT)
  INT4 TokenKind = kTokenNone;
  double TokenValue = 0.0;  // the value (kind 1) or the repeat factor (kinds 2 and 3)
  INT4 TokenIntegral = 0;   // 1 a whole number, 2 not whole, 3 the missing value
  INT4 TokenStart = 0;      // column of the line where the token begins (for the error mark)
  INT4 TokenError = 0;      // 0, or the code of the fault found
  INT4 TokenNewLine = 0;    // 1 when the token is the first of a newly read line
  INT4 TokenClean = 1;      // 0 when characters were skipped as unknown while the token was read
  INT4 ScanPosition = 0;    // current position in the line
  INT4 NeedNewLine = 1;     // the next token starts on a new line
};

// The block the data-entry routines work on: the running command's while an
// IoBlockInUse lives, else the program's spare block (where a test that calls the
// routines directly sets up its case).
IOBLOCK& mIoBlock();

// While it lives, mIoBlock() is `block`; the block before comes back at its end.
class IoBlockInUse {
 public:
  explicit IoBlockInUse(IOBLOCK& block);
  ~IoBlockInUse();
  IoBlockInUse(const IoBlockInUse&) = delete;
  IoBlockInUse& operator=(const IoBlockInUse&) = delete;

 private:
  IOBLOCK* previous_;
};

// The options of READ, SET and INSERT: the block their parse filled.
struct DataEntryOptions : CommandOptions {
  IOBLOCK block;
};
