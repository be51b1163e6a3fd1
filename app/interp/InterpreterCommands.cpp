// Seams for the command routines (see InterpreterCommands.h).
#include "interp/InterpreterCommands.h"

#include "interp/CommandsNotBuilt.h"

void BASECMD(WorkArea&) { mCommandNotBuilt("BASECMD"); }
void BATCHCMD(WorkArea&) { mCommandNotBuilt("BATCHCMD"); }
void BRIEFCMD(WorkArea&) { mCommandNotBuilt("BRIEFCMD"); }
void NOBRIEFCMD(WorkArea&) { mCommandNotBuilt("NOBRIEFCMD"); }
void CONSTANTCMD(WorkArea&) { mCommandNotBuilt("CONSTANTCMD"); }
void NOCONSTANTCMD(WorkArea&) { mCommandNotBuilt("NOCONSTANTCMD"); }
void ECHOCMD(WorkArea&) { mCommandNotBuilt("ECHOCMD"); }
void NOECHOCMD(WorkArea&) { mCommandNotBuilt("NOECHOCMD"); }
void ERASECMD(WorkArea&) { mCommandNotBuilt("ERASECMD"); }
void EXECFILECMD(WorkArea&) { mCommandNotBuilt("EXECFILECMD"); }
void FINISHCMD(WorkArea&) { mCommandNotBuilt("FINISHCMD"); }
void HEIGHTCMD(WorkArea&) { mCommandNotBuilt("HEIGHTCMD"); }
void IWCMD(WorkArea&) { mCommandNotBuilt("IWCMD"); }
void JOURNALCMD(WorkArea&) { mCommandNotBuilt("JOURNALCMD"); }
void NOJOURNALCMD() { mCommandNotBuilt("NOJOURNALCMD"); }
void UCCMD(WorkArea&) { mCommandNotBuilt("UCCMD"); }
void LCCMD(WorkArea&) { mCommandNotBuilt("LCCMD"); }
void NEWPAGECMD(WorkArea&) { mCommandNotBuilt("NEWPAGECMD"); }
void NOTSUPPORTEDCMD(WorkArea&) { mCommandNotBuilt("NOTSUPPORTEDCMD"); }
void NOTECMD(WorkArea&) { mCommandNotBuilt("NOTECMD"); }
void OHCMD(WorkArea&) { mCommandNotBuilt("OHCMD"); }
void OWCMD(WorkArea&) { mCommandNotBuilt("OWCMD"); }
void SYSTEMCMD(WorkArea&) { mCommandNotBuilt("SYSTEMCMD"); }
void TSHARECMD(WorkArea&) { mCommandNotBuilt("TSHARECMD"); }
void WIDTHCMD(WorkArea&) { mCommandNotBuilt("WIDTHCMD"); }
void TYPECMD(WorkArea&) { mCommandNotBuilt("TYPECMD"); }
void DIRCMD() { mCommandNotBuilt("DIRCMD"); }
void CDCMD() { mCommandNotBuilt("CDCMD"); }
void GPROCMD(WorkArea&) { mCommandNotBuilt("GPROCMD"); }
void GSTDCMD(WorkArea&) { mCommandNotBuilt("GSTDCMD"); }
void XTACMD(WorkArea&) { mCommandNotBuilt("XTACMD"); }

namespace {
InterpreterCommandHooks g_hooks;
}  // namespace

InterpreterCommandHooks& mInterpreterCommandHooks() { return g_hooks; }

void BYPASSDATA() {
  if (g_hooks.bypassData) g_hooks.bypassData();
}
