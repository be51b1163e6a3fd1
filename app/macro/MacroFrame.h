// The call frame of a local macro routine: its symbol table, the extra table for
// names declared later, its argument lists and the local variables its
// declarations were given (the local worksheet).
//
// Activation reads the caller's arguments (MENAG), binds them to the routine's
// template (MKPM, MCARGMATCH), turns the arguments of subcommands not given into
// plain locals (MCUNGIVEN), enters the other declarations (MKDL) and gives every
// declared local its worksheet variables (MGTRS). Leaving the routine empties
// every local handed out since it began (MRRSG). The frame of the running level
// is what the name services see (MacroFrameTables, MacroSymbols.h).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "macro/MacroLines.h"
#include "qvxtypes.h"

struct MacroInvocation;

// Actual argument records (6 integers): kind (98 main command, 99 subcommand, 2,
// 3, 4 variables, 12 a DEFAULT value), name position in the caller's names, name
// length, suffix, value (local number or encoded explicit reference), mark (-1 a
// constant made for the call, 1 a variable named for the call, else 0).
struct MacroActuals {
  std::vector<INT4> records;
  std::string names;  // the texts the name positions count from (position 1 = names[0])
  INT4 Count() const { return static_cast<INT4>(records.size()) / 6; }
  void Add(INT4 kind, const std::string& text, INT4 suffix, INT4 value, INT4 mark);
};

struct MacroFrame {
  std::string names;                 // the routine's file text (its name base)
  std::vector<INT4> templ;           // template records, 6 integers each
  std::vector<INT4> declarations;    // declaration records, 6 integers each
  std::vector<INT4> table;           // the routine table
  INT4 size = 0;                     // its entries
  std::vector<INT4> extraTable;      // names declared while paused: MTABSIZE(extraCapacity) entries
  INT4 extraCapacity = 0;            // declarations the extra table is sized for
  std::vector<INT4> extraDeclarations;
  std::string extraNames;
  std::vector<std::vector<INT4>> lists;  // argument lists; list 1 the caller's
  std::vector<INT4> rows;                // 3 integers per list: records, 0, list number
  std::array<INT4, 5> firstLocal{};      // the store's next local number per kind at the start
  bool active = false;
  INT4 DeclarationCount() const { return static_cast<INT4>(declarations.size()) / 6; }
};

// A new local constant holding the number (or the text when one is given): its
// local number, or -1 after error 23 (the local range is exhausted).
INT4 mNewLocalConstant(double value, const std::string* text = nullptr);
// Gives back local constant `local` when it is the newest one handed out, emptied:
// a constant made for one command line and no longer needed.
void mDropLocalConstant(INT4 local);

// MENAG for the invocation line (mode 2): the actual list of the invoking lines
// (line: the first line; more: its continuation and subcommand lines). false after
// a macro error.
bool mInvocationActuals(const MacroInvocation& run, MacroActuals& actuals);

// MENAG for a CALL statement (mode 1): the actual list of its lines (the CALL
// line, then its continuation and subcommand lines), names resolved in the
// caller's tables.
bool mCallActuals(const std::vector<std::string>& lines, MacroActuals& actuals);
// The same for a CALL in a global macro, which takes no arguments: false after
// macro error 32 when anything follows the routine's name on its line.
bool mGlobalCallActuals(const std::vector<std::string>& lines);

// Builds the frame of a routine (file f, code position of the routine) for the
// actuals; false after a binding error (severity above 2), with every local
// given so far emptied again.
bool MKDYIF(MacroFrame& frame, const MacroInvocation& run, INT4 file, INT4 routineStart, const MacroActuals& actuals);

// MKDF: the routine's DEFAULT statements (their texts) applied: each constant
// argument the caller did not give is bound to new local constants holding the
// values, appended to the caller's argument list; false after an error.
bool MKDF(MacroFrame& frame, const std::vector<std::string>& defaults);

// The extra table's first capacity and its growth.
constexpr INT4 kExtraDeclarationStep = 41;

// One declaration list and the symbol table its names are entered in (the
// routine's, or the extra ones of PAUSE mode); names count from names[0] as 1.
struct MacroDeclaredTable {
  const std::vector<INT4>& declarations;
  std::vector<INT4>& table;
  INT4 size;
  const std::string& names;
};
// MKDL: every declaration not yet in the table entered (arguments unbound,
// locals without storage, a local range ending in a count variable sized by
// it); false after an error.
bool MKDL(const MacroDeclaredTable& t);
// MGTRS: worksheet slots for every declared local without storage, and local
// constants for count variables; false after an error (47, or 23).
bool MGTRS(const MacroDeclaredTable& t);

// PAUSE mode's declaration line (classified in `line`) added to the frame's
// extra declarations: the extra table grown when it is nearly full (MCGROWXT),
// names the routine already declares refused (MCDUPDCL, error 5), the new
// entries entered and given storage. Errors are reported.
void mAddPausedDeclaration(MacroFrame& frame, const MacroInvocation& run, MacroLine& line);

// Makes the frame the one the name services see (nullptr: none).
void mUseFrame(MacroFrame* frame, const MacroInvocation* run);

// Leaves the frame: clears the names given for the call, empties every local
// handed out since the frame began and gives the numbers back.
void MRRLSE(MacroFrame& frame);
