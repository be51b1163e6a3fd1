// What the command reader and the main loop ask of the macro language (see
// MacroSession.h).
#include "macro/MacroSession.h"

#include "compute/ErrorRecorder.h"

namespace {
MacroSessionState g_state;
}  // namespace

MacroSessionState& mMacroSessionState() { return g_state; }

MBOOL mMacroPromptsShown() { return g_state.level != -99 && g_state.promptMode == 1 ? MTRUE : MFALSE; }

INT4 mMacroNextLine(char*, const INT4&, const INT4&, WorkArea&) { return 1; }

void mMacroReset(const INT4& flag) {
  if (flag == 0) g_state = MacroSessionState{};
}

void mMacroInvoke(WorkArea&) { REPERR(49, 4); }
