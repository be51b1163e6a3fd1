// The interpreter's answers to the access layer (see AccessLayerAnswers.h).
#include "interp/AccessLayerAnswers.h"

#include "compute/InterpreterSession.h"
#include "interp/GroupLimits.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "interp/PendingMessage.h"
#include "interp/SessionServices.h"

namespace {

// The access layer's questions and messages are forwarded to the interpreter's own routines, with
// arguments reordered or filled in where the two sides differ. The one static object keeps no
// state of its own, and mInstallInterpreterSession registers it.
class SessionForAccessLayer final : public InterpreterSession {
 public:
  void printHeldMessage(INT4 slot) override { ERMSG(slot); }
  void noteCommandError() override { mSessionNoteError(); }
  void errorLine(const char* text, INT4 length) override { OUTERROR(length, text); }
  void windowMessage(INT4 code, INT4 value, INT4 severity) override {
    constexpr INT4 kAtOnce = 1;
    PendingMessage message;
    message.Report(code, kAtOnce, value, severity, kAtOnce);
  }
  MBOOL acceptGroupCount(INT4 k) override { return mCheckGroupCount(k); }
  INT4 commandsEnabled() override {
    constexpr INT4 kOnlyAsk = 2;
    return mSessionCommandsEnabled(kOnlyAsk);
  }
};

// Registered by address, so it has to live as long as the access layer may call it.
SessionForAccessLayer g_session;

}  // namespace

void mInstallInterpreterSession() { mSetInterpreterSession(&g_session); }
