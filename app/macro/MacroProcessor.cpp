// The macro processor's state (see MacroProcessor.h).
#include "macro/MacroProcessor.h"

#include "interp/CommandCycle.h"
#include "interp/MacroSession.h"

namespace {
MacroProcessor g_processor;
}  // namespace

MacroProcessor& mMacroProcessor() { return g_processor; }
INT4& mMacroKind() { return mCommandCycle().macroKind; }
INT4& mMacroUnit() { return mMacroSessionState().inputUnit; }
