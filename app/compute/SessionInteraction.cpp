// Session interaction services of the statistical side: the error-report side effects.
#include "compute/SessionInteraction.h"

#include <array>

#include "interp/OutputLine.h"
#include "session/SessionServices.h"

namespace {
SessionInteractionHooks g_hooks;
}  // namespace

SessionInteractionHooks& mSessionInteractionHooks() { return g_hooks; }

void mFErrorHook1() {
  if (g_hooks.errorHook1) g_hooks.errorHook1();
}

void mFErrorHook2() {
  if (g_hooks.errorHook2) g_hooks.errorHook2();
}

void mFActivateMainWindow() {
  if (g_hooks.activateMainWindow) {
    g_hooks.activateMainWindow();
    return;
  }
  // No main window to bring forward until the Session window exists.
}

void PARSNM(INT4& answer, const INT4& /*echo*/) {
  constexpr INT4 kAnswerLength = 512;
  std::array<char, kAnswerLength> line;
  line.fill(' ');
  OutputLine& o = mOutputLine();
  const INT4 inputUnit = o.InputUnit;
  o.InputUnit = o.KeyboardUnit;
  mSessionGetLine(FSTRING{line.data(), kAnswerLength}, kAnswerLength);
  o.InputUnit = inputUnit;

  answer = -1;
  for (char c : line) {
    if (c == ' ') continue;
    if (c == 'Y' || c == 'y') answer = 1;
    else if (c == 'N' || c == 'n') answer = 0;
    else if (c == 'H' || c == 'h' || c == '?') answer = -2;
    else answer = -3;
    break;
  }
}
