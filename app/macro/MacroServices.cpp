// What the rest of the program asks of the macro language (see MacroServices.h).
#include "macro/MacroServices.h"

namespace {
MacroBlockTable g_blocks;
MacroServiceHooks g_hooks;
}  // namespace

MacroBlockTable& mMacroBlockTable() { return g_blocks; }
MacroServiceHooks& mMacroServiceHooks() { return g_hooks; }

INT4 MVARFLAG(const INT4& kind, const INT4& number) {
  if (g_hooks.varFlag) return g_hooks.varFlag(kind, number);
  return 0;
}

INT4 MVARKNOWN(const INT4& kind, const INT4& number) {
  if (g_hooks.varKnown) return g_hooks.varKnown(kind, number);
  return 0;
}

void MVARNAME(const INT4& kind, const INT4& number, FSTRING text, const INT4& length, const INT4& width,
              const INT4& justification, INT4& found, WorkArea&) {
  found = g_hooks.varName ? g_hooks.varName(kind, number, text, length, width, justification) : 0;
}
