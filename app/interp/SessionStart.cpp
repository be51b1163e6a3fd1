// The interpreter's session settings and input restore (see SessionStart.h).
#include "interp/SessionStart.h"

#include "interp/InterpreterState.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"

namespace {
SessionSettings g_settings;
SessionStartHooks g_hooks;

}  // namespace

SessionSettings& mSessionSettings() { return g_settings; }
SessionStartHooks& mSessionStartHooks() { return g_hooks; }

void RESTIO() {
  if (g_hooks.restoreInput) {
    g_hooks.restoreInput();
    return;
  }
  mInterpreterState().EndOfInput = 0;
  mParsedCommand().FileNameLength = 0;
  mOutputLine().InputUnit = mOutputLine().KeyboardUnit;
}
