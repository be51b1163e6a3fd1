// The program's own prompts, those it does not leave to the base library's message
// box: a box owned by a given window, a question the program asks with a dialog of
// its own, and the end of the process after a fatal notice. The default object shows
// them (and ends the process); the tests and the windowless Session host install an
// AnsweredPrompts instead, so that no prompt waits for a click and no code asks
// whether a test is watching.
#pragma once
#include <functional>

#include "qvxbase.h"

// A prompt as a message box shows it: the text as the user reads it, the caption and
// the box's buttons and icon (MB_ values), over the owner window (or none).
struct BoxPrompt {
  MHWND owner = nullptr;
  const char* text = "";
  const char* caption = "";
  UINT4 style = 0;
};

class ProgramPrompts {
 public:
  virtual ~ProgramPrompts() = default;
  // Shows the prompt as a message box; the button chosen (IDOK, IDYES, ...).
  virtual INT4 box(const BoxPrompt& prompt);
  // Asks by the program's own dialog, which `show` runs and which gives the button
  // chosen; `prompt` asks the same question as a box would.
  virtual INT4 dialog(const BoxPrompt& prompt, const std::function<INT4()>& show);
  // Ends the process at once with the exit code.
  virtual void endProgram(INT4 code);
};

// The installed object; the default one until something is installed.
ProgramPrompts& mProgramPrompts();
// Installs prompts (nullptr: the default again).
void mSetProgramPrompts(ProgramPrompts* prompts);

// Every prompt answered by `answer` instead of shown, a dialog as the box that asks
// its question, and the end of the process handed to `end` (the platform's end when
// it is null): how the tests and the Session host's answer lines answer.
class AnsweredPrompts final : public ProgramPrompts {
 public:
  explicit AnsweredPrompts(QVXPROMPTHOOK answer, QVXEXITHOOK end = nullptr) : answer_(answer), end_(end) {}
  INT4 box(const BoxPrompt& prompt) override;
  INT4 dialog(const BoxPrompt& prompt, const std::function<INT4()>& show) override;
  void endProgram(INT4 code) override;

 private:
  QVXPROMPTHOOK answer_;
  QVXEXITHOOK end_;
};
