// The parsed command record: everything the interpreter keeps about the line it is
// working on. There is exactly one for the whole process, shared state of the
// statistical side. The reader fills the line and the command word, the lookup the
// table entry and the attribute fields, the argument grammars the argument list,
// the subcommand reader the subcommand fields; parse routines read it in place.
//
// Positions in the input line and argument numbers count from 1; argument n of the
// arrays below is element n - 1, as in the interpreter's state. Texts are
// blank-padded character arrays without terminator.
//
// The record has no operations of its own: its resets are made by the routines
// that own them (the reader before each line, the subcommand reader's level reset
// and the main loop's per-command reset). The defaults below are the state after
// those resets.
// The argument values themselves are not kept here either: they live in the work
// area's argument slots, word ArgValueBase + n (see mArgTypedOrVariableNumber below).
#pragma once
#include <array>
#include <string>

#include "compute/WorkArea.h"
#include "interp/InterpreterSizes.h"
#include "qvxtypes.h"

constexpr INT4 kTitleLength = 80;  // characters of an output title

// Arguments of one line, and the work-area word below the first argument value.
constexpr INT4 ArgLimit = MAXARG;
constexpr INT4 ArgValueBase = MAXCON;
// Highest column and stored-constant number (C1000, K1000) and matrix number (M100).
constexpr INT4 MaxVariableNumber = MAXCOL;
constexpr INT4 MaxMatrixNumber = MAXMAT;
static_assert(ArgValueBase + ArgLimit == kWorkBottom, "the argument slots end where the work-area stack begins");

constexpr INT4 kByColumnLimit = 5;  // BY columns of one command
constexpr INT4 kSubLevelSlots = 2;  // subcommand keyword levels with a work-area directory

struct ParsedCommand {
  // ------------------------------------------------------------------ input line
  // The current input line as read: a read fills its first 512 characters (2048
  // for data lines read from files), blank padded.
  std::array<char, kInputLineLength> InputLine = BlankText<kInputLineLength>();
  // Columns of InputLine that count: 160 at session start, 9 to 512 by IW.
  INT4 InputWidth = 160;
  // Position of the last significant character of the input line: the last
  // non-blank before a "#"; 0 for an empty line.
  INT4 InputEnd = 0;
  // 1 when the line ends in "&" or "++": the command continues on the next line.
  INT4 InputContinues = 0;
  // The earlier lines of a line continued with "&" or "++", for readers that take
  // the text of a continued list (the chart subcommands' lists): each line's text
  // without its continuation mark, followed by a blank. Emptied by each new read of
  // a command or subcommand line.
  std::string ContinuedText;
  // What the reader expects next: 0 a command line; 1, 4 a line taken whole; 2 a
  // subcommand line; 3 the arguments after a subcommand keyword; 8 to 12 data
  // lines; 13 lines passed over after an unknown word; 20 lines copied to a file;
  // 22 an answer typed at the keyboard.
  INT4 ReadMode = 0;

  // --------------------------------------------------------------------- command
  // The command (or subcommand) word of the current line: up to four letters, upper
  // case, blank padded; "MC  " for a line that begins with "%", "HELP" for "?".
  std::array<char, kCommandWordLength> CommandWord = BlankText<kCommandWordLength>();
  // The command word of the last line read as a command line (not a subcommand or
  // data line), four characters, blank-padded.
  std::array<char, 4> MainCommandWord = {' ', ' ', ' ', ' '};
  INT4 CommandTable = 0;  // 1 to 8: the table where the word was found; 0 not found
  INT4 CommandEntry = 0;  // entry number within that table
  // 1 = the command is not to be carried out, 0 = carry it out (set by the parse
  // routine). For a table-1 command the lookup stores the function's kind here.
  INT4 SkipExecution = 1;
  INT4 Table1Function = 0;  // function within its kind for a table-1 command; a variant word otherwise
  INT4 ParseStyle = 1;      // 1 free grammar, 2 strict grammar
  INT4 ArgumentMode = 1;    // 1 the arguments are parsed, 2 the line is left to the command
  INT4 TextColumnsAccepted = -1;  // 1 accepted, 0 refused, -1 before the lookup
  INT4 CommandState = 0;    // 0 not looked up or unknown, 1 looked up, -1 refused
  // Output title: string 29000 + the number; negative while a loaded title waits
  // to be printed; 0 no title.
  INT4 TitleNumber = 0;
  std::array<char, kTitleLength> TitleText = BlankTitle();

  // ------------------------------------------------------------------- arguments
  INT4 ArgCount = 0;
  // 1 a value (number, missing value or quoted text), 2 stored constant, 3 column,
  // 4 matrix.
  INT4 ArgKind[ArgLimit] = {};
  // Kinds 2 to 4: the variable number; a text: the work-area word that starts its
  // packed form; a number: rounded and clamped to 1..MaxVariableNumber.
  INT4 ArgRef[ArgLimit] = {};
  // Parenthesised group of each argument: 0 outside parentheses, k for the k-th
  // "( )" group of the line; -1 for every argument when the line's parentheses are
  // nested or unbalanced.
  INT4 ArgGroup[ArgLimit] = {};
  INT4 EqualsCount = 0;  // "=" characters met on the line
  INT4 EqualsArg = 0;    // the argument count at the first "="

  // ------------------------------------------------------ scanner token, file name
  double TokenValue = 0.0;  // value of the token just scanned
  // Kind of that token: -1 error, 0 nothing or a file name, 1 number, 2 stored
  // constant, 3 column, 4 matrix; in the strict grammar also 11 a text and 1 to 10
  // the function number of a function construct.
  INT4 TokenKind = 0;
  INT4 ExponentCount = 0;  // numbers read with an exponent (reset and read by data entry)
  INT4 FileNameGiven = 0;  // 1 when a file name is set for this command
  std::array<char, kFileNameLength> FileName = BlankText<kFileNameLength>();
  INT4 FileNameLength = 0;  // characters in FileName, 0 to 260

  // -------------------------------------------------------- strict grammar state
  INT4 StrictCursor = 0;      // the strict scanner's position in the input line
  INT4 StrictLines = 0;       // lines read by the strict scanner for this command
  INT4 FunctionsAllowed = 0;  // function constructs such as MEAN(C1) are tokens

  // ------------------------------------------------------------------- BY groups
  INT4 ByColumnCount = 0;   // BY columns, 1 to 5; 0 when no groups were built
  INT4 ByRows = 0;          // rows of the BY columns
  INT4 ByGroupCount = 0;    // number of groups
  INT4 ByLargestGroup = 0;  // rows in the largest group
  INT4 ByOrder = 0;         // work-area integer index of the row numbers in group order
  INT4 BySizes = 0;         // work-area integer index of the group sizes
  INT4 ByColumn[kByColumnLimit] = {};  // the BY column numbers
  INT4 ByValues[kByColumnLimit] = {};  // work-area word index of each BY column's values

  // ---------------------------------------------------- subcommand keyword levels
  INT4 SubLevel = 0;        // keyword levels pushed by the running command
  INT4 SubLevelLimit = 2;   // at the deepest level nothing is stored in the work area
  INT4 SubResumeLevel = 0;  // the level the subcommand reader continues at
  INT4 SubLevelStart[kSubLevelSlots] = {};  // work-area integer index of each level's directory
  INT4 SubListCount = 1;    // keyword lists announced for the newest level
  INT4 SubListNumber = 0;   // keyword lists stored so far at the newest level
  INT4 SubLineHeld = 0;     // nonzero: the next read takes a subcommand line already read
  INT4 SubListGivenUp = 0;  // 1: outside the terminal the rest of the command's lists was
                            // given up ("* Remaining subcommands ignored."); reported once

  static constexpr std::array<char, kTitleLength> BlankTitle() {
    std::array<char, kTitleLength> text{};
    text.fill(' ');
    return text;
  }
};

// The one parsed command record of the program.
ParsedCommand& mParsedCommand();

// The slot of argument n (1 to ArgLimit), kept in work-area word ArgValueBase + n:
// the number typed, the variable number for kinds 2 to 4 (a stored constant's
// number, not its value: mArgNumber of the command kit reads the value), the
// missing value for "*", the negated missing value for a text. An n outside 1 to
// ArgLimit reads as the missing value and is not written, so no word outside the
// argument slots is touched.
double mArgTypedOrVariableNumber(INT4 n);
void mSetArgTypedOrVariableNumber(INT4 n, double value);
// The value of number argument n, typed or stored: the number typed (kind 1), or
// the value stored constant ArgRef(n) holds (kind 2) when asked; the missing value
// for "*" and for a column or matrix. A text typed on the line reads as the negated
// missing value; a stored constant that was never set or holds a text reads as the
// unset marker (GETUNSET). Records no error: ARGREAL is the read that refuses an
// unset constant.
double mArgNumber(INT4 n);
