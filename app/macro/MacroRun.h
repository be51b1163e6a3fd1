// One macro invocation: the compiled files (the file table), the compile driver
// that fills it, and the executor that runs its main routine.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "macro/MacroStores.h"

struct MacroInvocation {
  std::string line;              // the statement text of the invoking line
  std::vector<MacroFile> files;  // entry 0: the invoked file
  INT4 routines = 0;             // routines of the invoked file
};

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

// The reader's macro line source: the next line of the running statement into
// line (length characters, blank padded). Result 0.
INT4 MRLINE(char* line, INT4 length, INT4 width);

// The LET command's evaluation of a condition statement (the line in the
// interpreter's line buffer) into the column; installed by the program at
// start-up, since the data commands sit beside the macro language.
class MacroConditionCommand {
 public:
  virtual ~MacroConditionCommand() = default;
  virtual void evaluate(INT4 column, WorkArea& WORK);
};
MacroConditionCommand& mMacroConditionCommand();
void mSetMacroConditionCommand(MacroConditionCommand* command);  // nullptr restores the default
