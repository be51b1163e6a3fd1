// One macro invocation: the compiled files (the file table), the compile driver
// that fills it, and the executor that runs its main routine.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "macro/MacroStores.h"

struct MacroInvocation {
  std::string line;              // the statement text of the invoking line
  std::vector<std::string> lines;  // its continuation and subcommand lines
  bool aborted = false;          // the user answered a prompt with ABORT
  std::vector<MacroFile> files;  // entry 0: the invoked file
  INT4 routines = 0;             // routines of the invoked file
  INT4 codeWords = 0;            // capacity of a file's code store (C)
  INT4 textChars = 0;            // capacity of a file's text store (T)
  INT4 fileEntries = 0;          // entries the file table has room for
  INT4 nextSwapRecord = 1;
  // The invocation's own objects: ghost maps, file table and work table (integer
  // objects) and the name pool (text object); 0 when not taken.
  INT4 ghostMaps = 0, namePool = 0, fileTable = 0, workTable = 0;
  bool slotsChosen = false;  // MCLSLT ran; MCLCHK is still due
};

// The store sizes of an invocation for a work area of W words: the code store
// min(W / 8, 25000) words, the text store min(51200, 20 * (C / 5)) characters.
void mMacroStoreSizes(INT4 workWords, INT4& codeWords, INT4& textChars);

// Takes the invocation's objects in order (ghost maps, name pool, file table, work
// table); false when one is short (the store has reported error 46).
bool mTakeInvocationObjects(MacroInvocation& run, INT4 workWords);
// Releases the compiled files' stores (last file first, its code then its text)
// and then the invocation's objects, newest first.
void MCRELS(MacroInvocation& run);

// Brings the stores of file `index` into memory (from the swap file when they were
// dropped); false after error 46 or a failed read.
bool MKSTIF(MacroInvocation& run, INT4 index);
// After compilation: shrinks the stores of file `index` to what they hold, with
// SWAP on writes them to the swap file and drops them, and packs the work area
// and the text store; false when the swap file could not be written.
bool mStoreCompiledFile(MacroInvocation& run, INT4 index);
// Drops the stores of file `index` from memory; their contents stay in the swap file.
void MCSWAPOUT(MacroInvocation& run, INT4 index);

// The local slots: MCLSLT picks, for constants, columns and matrices, up to 500,
// 500 and 50 empty nameless worksheet variables, highest numbers first, flags each
// "G", writes it into the kind's ghost map from the map's last entry down and sets
// the kind's local bounds; fewer than two of a kind is error 23. MCLCHK clears the
// flags and reports the first picked but unused variable of each kind that is no
// longer empty.
void MCLSLT(const MacroInvocation& run);
void MCLCHK(const MacroInvocation& run);
// Whether a variable is empty (a constant unset and no text, a column or matrix
// without rows; a reserved one is not empty) and has no name.
bool mEmptyNameless(INT4 kind, INT4 number);

// Reservations around the slot choice, so that no variable the invocation names
// becomes a slot: MCKAG takes the invoked file's name from the invocation's lines
// and reserves every empty nameless variable they name, singly or in a range
// (either direction); quoted texts, numbers and ":" are passed over, and the first
// token of a subcommand line is the subcommand's name. false after a macro error
// of severity 6 (a bad quote, reference, range or token, or more than 80 tokens);
// reservations made before the error stay until MCUNRS, which removes every
// reservation of the current worksheet.
bool MCKAG(const MacroInvocation& run, std::string& name);
void MCUNRS();
// Entry (from 1) of the ghost map of a kind: the worksheet number of that local
// number; -1 outside the map.
INT4 mGhostMap(const MacroInvocation& run, INT4 kind, INT4 entry);

// Reads the invocation's continuation and subcommand lines after the line in the
// interpreter's line buffer; false when nothing is to be compiled.
bool MRTOKN(MacroInvocation& run);
// Whether the invocation's first line holds anything after the file name (a
// global macro takes no arguments).
bool mInvocationHasArguments(const MacroInvocation& run);
// Whether a line holds a token from position (from 1, just after a file or
// routine name) on, a final "." of the line not counted.
bool mTokensAfterName(const std::string& line, INT4 position);
// The position (from 1) after the file or routine name that begins at or after
// position (a quoted name ends after its closing quote; a final "." or ";" of the
// line is no part of a name).
INT4 mAfterName(const std::string& line, INT4 position);
// GTNM: the file or routine name after the call keyword of a statement's lines
// (the first line, then its continuation and subcommand lines), taken from the
// next line when the keyword is followed only by a continuation mark ("&", or
// "++" ending the line); line (from 0) and position (from 1) are left just after
// the name. false after internal error "GTNM,2" (no line left for the name).
bool GTNM(const std::vector<std::string>& lines, INT4& line, INT4& position, std::string& name);

// The compile driver: takes the file name from the invoking line, compiles that
// file and every file its routines call with "%" or MC. false when nothing is to
// be run (an error line or message has then been printed).
bool MCMODU(MacroInvocation& run);

// The resolution of the call statements of every routine of file `index`.
void MCREFR(MacroInvocation& run, INT4 index);

// The file or routine name in text from position (1-based; a final "." or ";"
// ignored, a quoted name taken whole); empty when none.
std::string MCFNAM(const std::string& text, INT4 position, INT4 last);

// The executor: runs the main routine of the invoked file; reset is set to 1 when
// the run ended through "* Macro exiting..." or MRESET.
void MCEXEC(MacroInvocation& run, INT4& reset, WorkArea& WORK);

// The reader's macro line source: the next line of the running statement, whole,
// into line (length characters, blank padded). Result 0; when the statement has no
// line left, error 63 is recorded and the result is -2 (a failed read: the reader
// ends its input there, as at a file's failure, so that no reader waits for lines
// the statement does not have).
INT4 MRLINE(char* line, INT4 length);

// The LET command's evaluation of a condition statement (the line in the
// interpreter's line buffer); installed by the program at start-up, since the data
// commands sit beside the macro language. `values` receives the words a column
// stored from the condition's value would begin with, one a row (a text value's
// first words as a text column lays them out); it is left empty when the statement
// fails. No column is made or changed for it.
class MacroConditionCommand {
 public:
  virtual ~MacroConditionCommand() = default;
  virtual void evaluate(std::vector<double>& values, WorkArea& WORK);
};
MacroConditionCommand& mMacroConditionCommand();
void mSetMacroConditionCommand(MacroConditionCommand* command);  // nullptr restores the default
