// The catalogue of command routines: for each entry of the command tables, who
// runs the command. The dispatcher (Dispatch.h) reads it; the special ways of
// running (stop, restart, the unknown-word path, STEPWISE, PRINT, data entry,
// ZERR, HELP and the definition-driven path) are carried out there.
#pragma once
#include <span>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

using CommandRoutine = void (*)(WorkArea& WORK);

enum class Run : INT2 {
  kRoutines,     // the parse routine, then the execution routine when there is one
  kNothing,      // END, ENDO, NRC
  kStop,         // result 1: STOP, QUIT, EXIT
  kRestart,      // result 2: RESTART
  kUnknownWord,  // a word without a command: message 1 as for an unknown word
  kDefinition,   // the definition-driven path with MainCommandWord (CORR)
  kHelp,         // HELP
  kStepwise,     // STEPWISE: parse and execution in turn
  kPrint,        // PRINT
  kDataEntry,    // INSERT, READ, SET
  kClearErrors,  // ZERR
};

// Whether the command's routines read further lines (subcommands, data): the
// dispatcher sets ReadingInput before them, and for some clears it again between
// the parse and the execution routine.
enum class Reads : INT2 { kNone, kLines, kLinesWhileParsing };

struct CommandRoutines {
  Run run = Run::kRoutines;
  CommandRoutine parse = nullptr;  // or the command's only routine
  CommandRoutine exec = nullptr;
  Reads reads = Reads::kNone;
};

// A table-7 entry with routines of its own.
struct NumberedRoutines {
  INT2 entry;
  CommandRoutines routines;
};

// Table 2, element entry - 1 (entries 1 to 137).
std::span<const CommandRoutines> mTable2Routines();
// Table 4, element entry - 1 (entries 1 to 25).
std::span<const CommandRoutines> mTable4Routines();
// Table 5, element entry - 1 (entries 1 to 19).
std::span<const CommandRoutines> mTable5Routines();
// Table 7: the entries that run routines of their own (not the switches the
// dispatcher sets itself, nor the entries of the definition-driven path).
std::span<const NumberedRoutines> mTable7Routines();
// Table 8, element entry - 1 (entries 1 to 6).
std::span<const CommandRoutines> mTable8Routines();
