// The answer of command routines with nothing to run (see CommandsNotBuilt.h).
#include "interp/CommandsNotBuilt.h"

#include "compute/ErrorRecorder.h"
#include "qvxmessages.h"
#include "qvxservice.h"

namespace {

// Constant initialization makes the slot ready before any dynamic initializer runs.
constinit ServiceSlot<CommandSeams> g_seams;

}  // namespace

void CommandSeams::parse(const char*) { REPERR(msg::kNotImplemented, sev::kSevere); }
// Records nothing, so a command whose parse has already reported gets one message, not two.
void CommandSeams::execute(const char*) {}

CommandSeams& mCommandSeams() { return g_seams.get(); }
void mSetCommandSeams(CommandSeams* seams) { g_seams.install(seams); }

void mCommandNotBuilt(const char* routine) { mCommandSeams().parse(routine); }

INT4 mHandlerNotBuilt(const char* handler) {
  mCommandNotBuilt(handler);
  // A definition handler returns 1 for success, so 0 marks the command as failed.
  return 0;
}

void mCommandExecutionNotBuilt(const char* routine) { mCommandSeams().execute(routine); }
