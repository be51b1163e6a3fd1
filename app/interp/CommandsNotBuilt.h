// The answer of a command routine that has nothing to run: message 49 ("Command
// not implemented in this version.") with severity 4, so the command counts an
// error. Every row of the command table is built; the routines still answer so
// where a form has no work: SAVE and RETRIEVE of a kind or mode with no file of
// its own, the WORKSHEET and VORDER handlers before the data editor installs its
// own, and the logistic execution routine handed options not its own.
#pragma once
#include <memory>

#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

// A command's only routine with nothing to run: records message 49 with severity 4.
// `routine` is the routine's name.
void mCommandNotBuilt(const char* routine);
// The handler of a definition-driven command with nothing to run: records message
// 49 as mCommandNotBuilt does and returns 0 (failure).
INT4 mHandlerNotBuilt(const char* handler);
// An execution routine with nothing to run: does nothing.
void mCommandExecutionNotBuilt(const char* routine);

// What the two seam entries do, as one replaceable object: a test installs its own
// to see which routines the dispatcher runs and in what order, and to act as the
// routine would.
class CommandSeams {
 public:
  virtual ~CommandSeams() = default;
  // A parse routine or a command's only routine: message 49 with severity 4.
  virtual void parse(const char* routine);
  // An execution routine: nothing.
  virtual void execute(const char* routine);
};
CommandSeams& mCommandSeams();
void mSetCommandSeams(CommandSeams* seams);  // nullptr restores the default
