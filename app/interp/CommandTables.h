// The command table: one row for each command word of the eight command tables,
// holding everything the lookup (CommandLookup.h) and the dispatcher (Dispatch.h)
// need to turn a four-letter word into a running command.
//
//  1 column functions (sorted, binary search)    5 character graphs and charts (sorted)
//  2 classic commands (sorted, binary search)    6 reserved words (one by one)
//  3 operating-system commands (one by one)      7 newer commands and switches (one by one)
//  4 high-resolution graphs and charts (sorted)  8 design of experiments (one by one)
//
// The rows themselves name the routines of the command subsystems, so they live
// above the interpreter (commands/CommandTable.h); whoever starts the interpreter
// installs them with mInstallCommandTable before the first command is read. The
// eight tables the lookup searches are views of the installed rows, built at
// installation: table t holds the rows of table t in the order they are installed.
//
// A word is stored as its up to four letters; words are compared blank-padded to
// four characters ("CA" equals "CA  "), ordered by character code.
//
// The attribute code (3 to 11) tells the reader how to parse the rest of the line:
// code / 4 is the grammar (1 free, 2 strict), (code mod 4) / 2 + 1 whether the
// arguments are parsed (1) or the line is left to the command (2), code mod 2
// whether text columns are accepted. The title number names the output title,
// string 29000 + the number (OutputTitles.h); 0 is no title.
#pragma once
#include <span>

#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

class CDLQVXCommand;

// The handler of a definition-driven command: takes the parsed command
// (interp/cdl/CDLQVXCommand.h) and returns 1 for success.
using CDLHandler = INT4 (*)(CDLQVXCommand& command);

// How the dispatcher runs a row.
enum class Run : INT2 {
  kRoutines,        // the command's only routine, or the parse routine and, when it
                    // returns options, the execution routine
  kNothing,         // END, ENDO, NRC, HIER
  kStop,            // result 1: STOP, QUIT, EXIT
  kRestart,         // result 2: RESTART
  kRunMacro,        // result 3: MC, MCEX run the macro named on the line
  kUnknownWord,     // a word without a command: message 1 as for an unknown word
  kDefinition,      // the definition-driven path with MainCommandWord
  kHelp,            // HELP: the shell's help for the command, reading further lines
  kStepwise,        // STEPWISE: parse and execution routines in turn
  kPrint,           // PRINT: its only routine with the command set up to list
  kClearErrors,     // ZERR
  kFoundElsewhere,  // holds its place in a sorted table; the lookup finds the word in
                    // another table, and dispatching this row is an internal error
};

// Whether the command's routines read further lines (subcommands, data): the
// dispatcher sets ReadingInput before them, and for some clears it again between
// the parse and the execution routine.
enum class Reads : INT2 { kNone, kLines, kLinesWhileParsing };

// When a row applies, by the professional-graphics switch (tables searched one row
// after the other).
enum class GraphicsMode : INT2 { kAny, kProfessionalOnly, kStandardOnly };

// What the subcommand reader makes of the command's BY subcommand.
enum class BySubcommand : INT2 {
  kGroups,       // groups of the rows by the BY columns' values (ByGroups in ParsedCommand.h)
  kCodedGroups,  // groups by the codes the grouping service gives the values (UNST)
  kCommands,     // the command's own keyword: no groups are formed (DESC, SORT, and the
                 // character DOTPLOT, BOXPLOT and HISTOGRAM, which group by it themselves)
};

// Who runs a command and how (CommandProtocol.h): a parse and an execution
// routine, or a single routine.
struct CommandRoutines {
  Run run = Run::kRoutines;
  ParseRoutine parse = nullptr;
  ExecRoutine exec = nullptr;
  Reads reads = Reads::kNone;
  CDLHandler definition = nullptr;  // kDefinition: the command's handler
  CommandRoutine routine = nullptr;  // a command with a single routine
};

struct CommandTableRow {
  INT2 table;         // the table (1 to 8) whose search finds the word
  const char* word;   // up to four upper-case letters
  INT2 entry;         // entry number within the table (table 7: fixed, with gaps, 0 and 999)
  INT2 attribute;     // attribute code
  INT2 title;         // output title number, 0 none
  const char* owner;  // the folder of the subsystem whose routines run the command
  bool built;         // false while those routines are seams that record message 49
  CommandRoutines routines;
  // Table 1 (and DTYP of table 7): the function code, kind * 100 + function.
  INT2 function = 0;
  // The table a match reports when not the table searched (DTYP: table 1).
  INT2 reportsTable = 0;
  GraphicsMode graphics = GraphicsMode::kAny;
  BySubcommand by = BySubcommand::kGroups;

  // The table number the lookup reports and the dispatcher receives.
  INT2 ReportedTable() const { return reportsTable != 0 ? reportsTable : table; }
};

constexpr INT4 kCommandTableCount = 8;

// Installs the command table and builds the eight tables from it. The rows must
// outlive the installation; installing the rows already installed does nothing.
void mInstallCommandTable(std::span<const CommandTableRow> rows);
// The installed rows (empty before the first installation).
std::span<const CommandTableRow> mInstalledCommandTable();

// The rows of table t (1 to 8) in table order; empty for any other t.
std::span<const CommandTableRow> mCommandTableRows(INT4 t);

// The row the dispatcher runs for a table and entry as the lookup reports them
// (DTYP: table 1, entry 72); the first such row, or null when there is none.
const CommandTableRow* mFindCommandRow(INT4 table, INT4 entry);

// The row of the command being run: that of the parsed command's table and entry
// (mFindCommandRow), or null.
const CommandTableRow* mCurrentCommandRow();
// What the current command's row makes of a BY subcommand (kGroups without a row).
BySubcommand mCurrentBySubcommand();

// 1 when table t is sorted and searched by binary search, 0 when it is searched
// one row after the other.
MBOOL mCommandTableSorted(INT4 t);

// Blank-padded comparison of a four-character word with a stored word: negative,
// 0 or positive as word sorts before, equal to or after the stored word.
INT4 mCompareCommandWord(const char* word4, const char* stored);
