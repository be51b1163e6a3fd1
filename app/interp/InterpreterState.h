// The interpreter's shared state.
//
// One record for the process: the main loop's and the reader's state and the
// session switches. The line being worked on is in the parsed command record
// (ParsedCommand.h), output routing and paging in the output line (OutputLine.h).
// The window side, the command-definition parser and the host call-backs reach it
// only through the accessors of interp/InterpreterAccess.h.
#pragma once
#include <array>

#include "qvxtypes.h"

// Sizes of the interpreter's buffers and tables.
constexpr INT4 kCommandWordLength = 4;    // the command word, blank-padded
constexpr INT4 kArgumentSlots = 1000;     // arguments of one command (MAXARG)
constexpr INT4 kInputLineLength = 2050;   // the input line
constexpr INT4 kLastCommandLength = 80;   // the last command line
constexpr INT4 kFileNameLength = 260;     // the file-name buffer
constexpr INT4 kCommandFileUnits = 10;    // command files open at once (the most the file layer keeps open)

// A text buffer of N characters filled with blanks.
template <size_t N>
constexpr std::array<char, N> BlankText() {
  std::array<char, N> text{};
  text.fill(' ');
  return text;
}

struct InterpreterState {
  // ------------------------------------------------------------------- main loop
  // Result of the last read: 0 a line was read; 1 the current exec file or macro
  // input ended or could not be read; 2 the keyboard input ended.
  INT4 EndOfInput = 0;
  INT4 LineHeld = 0;      // the line in InputLine is parsed again by the next read
  INT4 ReadingInput = 0;  // on while a line is awaited or a parse routine reads further lines
  INT4 StopFlag = 0;      // set by STOP: the command cycle ends at its next turn
  // Exec files being read: nesting depth (0 at the keyboard), and per level the runs
  // wanted, the runs started (0: opened otherwise, not repeated) and three words the
  // exec-file commands keep.
  static constexpr INT4 ExecLevelLimit = 10;
  INT4 ExecLevel = 0;
  INT4 ExecRepeatWanted[ExecLevelLimit] = {};
  INT4 ExecRepeatDone[ExecLevelLimit] = {};
  INT4 ExecLevelWords[3][ExecLevelLimit] = {};
  INT4 CancelLatch = 0;  // the user's cancel request, latched by POLLCANCEL; ordinary output is dropped while set
  // The title a graph made by the running command takes (the command line or its comment).
  std::array<char, 80> CommandWindowTitle = BlankText<80>();

  // ---------------------------------------------------------------------- reader
  // The prompt last shown: 0 none, 1 "QVX > ", 2 "CONT> ", 3 "SUBC> ", 4 "DATA> ",
  // 5 none (store mode), 6 to 10 "QVX > "; 100 is added while a macro runs.
  INT4 PromptKind = 0;
  INT4 JournalUnit = 0;       // unit of the open journal file, 0 when none
  INT4 JournalThisLine = 1;   // the line being read goes to the journal and History
  INT4 EchoSwitch = 0;        // ECHO / NOECHO: echo lines read from exec files
  INT4 EchoToOutfile = 1;     // echo command lines into the output file
  INT4 SuppressEchoOnce = 0;  // the next line is not echoed (set by the data readers)
  INT4 LongLines = 0;         // lines from files are read up to 2048 characters, not 512
  INT4 TerminalEcho = 0;      // echo the line to the terminal as it is read (set only by callers)
  INT4 DataNoEcho = 0;
  INT4 SessionEchoAllowed = 1;  // a terminal line may be shown although the command language is off        // the data readers' request not to echo lines from files
  static constexpr INT4 StoreUnit = 9;  // lines are copied here in read mode 20
  // The path of a startup macro, taken as the next keyboard command line after "%".
  struct {
    std::array<char, kFileNameLength> text = BlankText<kFileNameLength>();
    INT4 length = 0;
    INT4 flag = 0;
  } QueuedLine;

  // ------------------------------------------------------------ session switches
  INT4 ConstantTerm = 1;          // CONSTANT / NOCONSTANT
  INT4 UpperCaseOutput = 0;       // UC / LC
  INT4 TitlesOn = 1;              // TITLE / NOTITLE: output titles are loaded and printed
  INT4 ProfessionalGraphics = 1;  // 1 high-resolution graph commands, 0 character graphs
  INT4 ProjectPrompt = 1;         // STOP and RESTART ask to save a changed project
  INT4 CharGraphWidth = 57;       // WIDTH
  INT4 CharGraphHeight = 17;      // HEIGHT
  INT4 FieldsPerLine = 6;         // numbers per output line, set with OW
  INT4 CharGraphNoteDue = 1;      // GSTD has not yet printed its note on character graphs

  // ---------------------------------------------------------------- random numbers
  // The uniform generator's three seeds (1..32362, 1..31726, 1..31656 after SETBASE)
  // and the clock number of the last session reset, modulo 1000000.
  INT4 RandomSeeds[3] = {1, 1, 1};
  INT4 ClockBase = 0;

  // ------------------------------------------- state the access layer reads besides
  std::array<char, kCommandWordLength> graphCommandWord = BlankText<kCommandWordLength>();  // set by the graph engine
  INT4 scanPosition = 1;  // position (from 1) in the input line
  std::array<char, kLastCommandLength> lastCommand = BlankText<kLastCommandLength>();
  INT4 commandFileUnits[kCommandFileUnits] = {};  // bottom first
  INT4 commandFileCount = 0;
  INT4 commandFileOpen = 0;  // 1 while the stack of command-file units is not empty
  INT4 groupWarning = 100;   // an interactive command asks before handling more groups
  INT4 groupMaximum = 1000;  // grouping fails above this many groups
  INT4 layout = 0;           // 1 while a page of several graphs is being composed
  INT4 macroKind = 0;        // 1 local macro, 2 global macro, other: no macro running
  INT4 sessionModeFlag = 0;  // the Session window's three-state flag (SETMODE)
};

InterpreterState& mInterpreterState();
