// What the rest of the program asks of the macro language (see MacroServices.h).
#include "macro/MacroServices.h"

#include "qvxservice.h"

namespace {
MacroBlockTable g_blocks;
constinit ServiceSlot<MacroVariables> g_variables;
}  // namespace

MacroBlockTable& mMacroBlockTable() { return g_blocks; }
MacroVariables& mMacroVariables() { return g_variables.get(); }
void mSetMacroVariables(MacroVariables* variables) { g_variables.install(variables); }

INT4 MVARFLAG(const INT4& kind, const INT4& number) { return mMacroVariables().varFlag(kind, number); }
INT4 MVARKNOWN(const INT4& kind, const INT4& number) { return mMacroVariables().varKnown(kind, number); }

void MVARNAME(const INT4& kind, const INT4& number, FSTRING text, const INT4& length, const INT4& width,
              const INT4& justification, INT4& found, WorkArea&) {
  found = mMacroVariables().varName(kind, number, text, length, width, justification);
}
