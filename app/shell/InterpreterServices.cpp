// The upper layers' answers to the interpreter (see ProgramServices.h).
#include "shell/ProgramServices.h"

#include "graph/engine/GraphEngineServices.h"
#include "interp/InterpreterShell.h"
#include "shell/ShellServices.h"

namespace {

// The shell's message loop and History window, through its own services.
class ShellForInterpreter final : public InterpreterShell {
 public:
  void yield() override { mDoYield(); }
  void appendHistory(const char* text, INT4 length) override { mHistoryAppendCommand(text, length); }
};

ShellForInterpreter g_shell;

}  // namespace

void mInstallInterpreterServices() {
  mSetInterpreterShell(&g_shell);
  mInstallEngineGraphCancel();
}
