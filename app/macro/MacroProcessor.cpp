// The macro processor's state (see MacroProcessor.h).
#include "macro/MacroProcessor.h"

#include "interp/CommandCycle.h"
#include "interp/MacroSession.h"

// Gives callers one shared processor, built at the first call, and writable references to two
// session-owned words.
MacroProcessor& mMacroProcessor() {
  static MacroProcessor processor;
  return processor;
}
INT4& mMacroKind() { return mCommandCycle().macroKind; }
INT4& mMacroUnit() { return mMacroSessionState().inputUnit; }
