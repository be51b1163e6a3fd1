// The interpreter's shared state.
//
// The command reader that owns and sets this state is not built yet; the members
// below are plain state with the values of a fresh interactive session. The window
// side, the command-definition parser and the host call-backs reach it only through
// the accessors of compute/InterpreterAccess.h.
#pragma once
#include <array>

#include "qvxtypes.h"

// Sizes of the interpreter's buffers and tables.
constexpr INT4 kCommandWordLength = 4;    // the command word, blank-padded
constexpr INT4 kArgumentSlots = 1000;     // arguments of one command (MAXARG)
constexpr INT4 kInputLineLength = 132;    // the input line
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
  INT4 interactive = 1;    // 1 interactive, 0 not interactive, 2 while echoing the command line
  INT4 outputLevel = 1;    // above 0 the notes of a command are printed after it, not only errors
  INT4 argumentCount = 0;  // number of arguments of the current command
  // Argument i (from 1) of the current command is element i - 1: its kind code and
  // its value slot (a variable number or the position of a literal).
  INT4 argumentKind[kArgumentSlots] = {};
  INT4 argumentValue[kArgumentSlots] = {};
  std::array<char, kCommandWordLength> commandWord = BlankText<kCommandWordLength>();
  std::array<char, kCommandWordLength> graphCommandWord = BlankText<kCommandWordLength>();  // set by the graph engine
  std::array<char, kInputLineLength> inputLine = BlankText<kInputLineLength>();
  INT4 scanPosition = 1;  // position (from 1) in the input line
  std::array<char, kLastCommandLength> lastCommand = BlankText<kLastCommandLength>();
  std::array<char, kFileNameLength> fileName = BlankText<kFileNameLength>();
  INT4 fileNameLength = 0;
  // Input units; equal while input comes from the Session window. The interpreter
  // assigns the unit numbers when it opens its units.
  INT4 terminalUnit = 5;
  INT4 inputUnit = 5;
  INT4 commandFileUnits[kCommandFileUnits] = {};  // bottom first
  INT4 commandFileCount = 0;
  INT4 commandFileOpen = 0;  // 1 while the stack of command-file units is not empty
  INT4 promptKind = 0;       // 0 none, 1 command, 2 continuation, 3 subcommand, 4 data, 5 other; +100 for a macro
  INT4 readMode = 0;         // 0 command, 2 subcommand or continuation, 3 data, ...
  INT4 inputEnded = 0;       // non-zero after the current input source ended
  INT4 inputWidth = 160;     // characters read from an input line (9 to 512)
  INT4 groupWarning = 100;   // an interactive command asks before handling more groups
  INT4 groupMaximum = 1000;  // grouping fails above this many groups
  INT4 professionalGraphics = 1;  // 1 high-resolution graph commands, 0 character graphs
  INT4 layout = 0;           // 1 while a page of several graphs is being composed
  INT4 macroKind = 0;        // 1 local macro, 2 global macro, other: no macro running
  INT4 projectCloseQuery = 1;  // 0: closing the project asks nothing
  INT4 sessionModeFlag = 0;  // the Session window's three-state flag (SETMODE)
  INT4 cancelLatch = 0;      // the user's cancel request, latched by POLLCANCEL; ordinary output is dropped while set
  INT4 sessionEchoAllowed = 1;  // a terminal line may be shown although the command language is off
  INT4 titlesOn = 1;      // TITLE / NOTITLE: output titles are loaded and printed
  INT4 readingInput = 0;  // on while a line is awaited or a parse routine reads further lines
};

InterpreterState& mInterpreterState();
