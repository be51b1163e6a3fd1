// A prompt recorder for the program's own prompts (shell/ProgramPrompts.h) as well
// as the base library's: while it lives, the program's boxes and dialogs are
// answered and recorded as boxes, and its end throws qvxtest::ExitCalled, all
// through the same recorder.
#pragma once
#include "qvxservice.h"
#include "shell/ProgramPrompts.h"
#include "test_support.h"

namespace qvxtest {

class ProgramPromptRecorder : public PromptRecorder {
 private:
  AnsweredPrompts answered_{&PromptRecorder::Hook, &PromptRecorder::Exit};
  ServiceOverride<ProgramPrompts> installed_{mProgramPrompts, mSetProgramPrompts, answered_};
};

}  // namespace qvxtest
