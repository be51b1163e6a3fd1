// What the interpreter asks of the application shell (see InterpreterShell.h).
#include "interp/InterpreterShell.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<InterpreterShell> g_shell;
}  // namespace

InterpreterShell& mInterpreterShell() { return g_shell.get(); }
void mSetInterpreterShell(InterpreterShell* shell) { g_shell.install(shell); }
