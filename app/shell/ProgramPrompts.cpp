// The program's own prompts (see ProgramPrompts.h).
#include "shell/ProgramPrompts.h"

#include <windows.h>

#include "qvxservice.h"

namespace {
// Each prompt goes through one replaceable object. Callers fetch it with mProgramPrompts, and the
// box, the dialog or the end of the process is then either carried out on the platform or handed
// to callbacks.
constinit ServiceSlot<ProgramPrompts> g_prompts;
}  // namespace

ProgramPrompts& mProgramPrompts() { return g_prompts.get(); }
void mSetProgramPrompts(ProgramPrompts* prompts) { g_prompts.install(prompts); }

INT4 ProgramPrompts::box(const BoxPrompt& prompt) {
  return MessageBoxA(static_cast<HWND>(prompt.owner), prompt.text, prompt.caption, prompt.style);
}

INT4 ProgramPrompts::dialog(const BoxPrompt&, const std::function<INT4()>& show) { return show(); }

void ProgramPrompts::endProgram(INT4 code) { ExitProcess(static_cast<UINT>(code)); }

INT4 AnsweredPrompts::box(const BoxPrompt& prompt) {
  return answer_(prompt.owner, prompt.text, prompt.caption, prompt.style);
}

// The show function is not run, so no dialog window appears; the answer comes from the same
// callback as a box's.
INT4 AnsweredPrompts::dialog(const BoxPrompt& prompt, const std::function<INT4()>&) { return box(prompt); }

void AnsweredPrompts::endProgram(INT4 code) {
  if (end_)
    end_(code);
  else
    ProgramPrompts::endProgram(code);
}
