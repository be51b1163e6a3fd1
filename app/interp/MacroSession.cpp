// What the command reader and the main loop ask of the macro language (see
// MacroSession.h).
#include "interp/MacroSession.h"

#include "compute/ErrorRecorder.h"
#include "qvxmessages.h"
#include "qvxservice.h"

namespace {
// Passes line fetches, resets and invocations to the installed runner, while the state words live
// here and can be read without one.
constinit ServiceSlot<MacroRunner> g_runner;
}  // namespace

MacroRunner& mMacroRunner() { return g_runner.get(); }
void mSetMacroRunner(MacroRunner* runner) { g_runner.install(runner); }

MacroSessionState& mMacroSessionState() {
  static MacroSessionState state;
  return state;
}

MBOOL mMacroPromptsShown() {
  const MacroSessionState& state = mMacroSessionState();
  // The level is tested too, because promptMode alone does not show that a macro runs.
  return state.level != -99 && state.promptMode == 1 ? MTRUE : MFALSE;
}

INT4 mMacroNextLine(char* line, const INT4& length, const INT4& width, WorkArea& WORK) {
  return mMacroRunner().nextLine(line, length, width, WORK);
}

void mMacroReset(const INT4& flag) {
  // The state words go back to their defaults before the runner's reset, so values the runner sets
  // there survive. Another flag leaves them alone but still reaches the runner.
  if (flag == 0) mMacroSessionState() = MacroSessionState{};
  mMacroRunner().reset(flag);
}

void mMacroInvoke(WorkArea& WORK) { mMacroRunner().invoke(WORK); }

void MacroRunner::invoke(WorkArea&) { REPERR(msg::kNotImplemented, sev::kSevere); }
