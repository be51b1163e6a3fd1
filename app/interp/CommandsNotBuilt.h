// The seam routines that stand in for the commands whose subsystem is not built
// yet.
//
// Every command word of the command tables reaches a routine through the
// dispatcher (Dispatch.h). While the subsystem that owns a command is not built,
// its routines are seams in that subsystem's folder (the *Commands.h headers):
// the parse routine, or the command's only routine, records message 49 ("Command
// not implemented in this version.") with severity 4, so the command counts an
// error; a parse routine hands its execution routine, which does nothing, empty
// options, so that the dispatcher runs the pair as it will once it is built.
//
// The command's row in the command table says so (CommandTableRow::built false,
// with the owning folder), so the words still waiting can be read off the table.
// As each owning subsystem lands, its real routines replace the seams and its rows
// are marked built (the dispatch tests check that the marks and the behaviour
// agree).
#pragma once
#include <memory>

#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

// A command's only routine not built yet: records message 49 with severity 4.
// `routine` is the routine's name.
void mCommandNotBuilt(const char* routine);
// A parse routine not built yet: records message 49 as mCommandNotBuilt does and
// returns empty options for the execution seam.
std::unique_ptr<CommandOptions> mParseNotBuilt(const char* routine);
// The handler of a definition-driven command not built yet: records message 49
// as a parse routine does and returns 0 (failure).
INT4 mHandlerNotBuilt(const char* handler);
// An execution routine not built yet: does nothing (its parse routine has recorded
// message 49).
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
