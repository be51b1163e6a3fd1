// Test doubles for the base library's platform edges: modal prompts and the
// immediate process exit. A PromptRecorder records every box the code under test
// would show and answers it from a script; the exit hook throws ExitCalled so a
// test can see that the process would have ended.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "qvxbase.h"

namespace qvxtest {

struct Prompt {
  MHWND owner;
  std::string text;
  std::string caption;
  UINT4 style;
};

struct ExitCalled {
  INT4 code;
};

class PromptRecorder {
 public:
  PromptRecorder();
  ~PromptRecorder();
  PromptRecorder(const PromptRecorder&) = delete;
  PromptRecorder& operator=(const PromptRecorder&) = delete;

  // Answers given to the next prompts, in order; when none is left the answer is 1 (OK).
  void Answer(INT4 code) { answers_.push_back(code); }
  const std::vector<Prompt>& prompts() const { return prompts_; }
  size_t count() const { return prompts_.size(); }
  const Prompt& last() const { return prompts_.back(); }
  void clear() { prompts_.clear(); }

 private:
  static INT4 Hook(MHWND owner, const char* text, const char* caption, UINT4 style);
  static void Exit(INT4 code);
  std::vector<Prompt> prompts_;
  std::deque<INT4> answers_;
  QVXPROMPTHOOK previousPrompt_;
  QVXEXITHOOK previousExit_;
  static PromptRecorder* current_;
};

inline PromptRecorder* PromptRecorder::current_ = nullptr;

inline PromptRecorder::PromptRecorder()
    : previousPrompt_(qvxSetPromptHook(&PromptRecorder::Hook)),
      previousExit_(qvxSetExitHook(&PromptRecorder::Exit)) {
  current_ = this;
}

inline PromptRecorder::~PromptRecorder() {
  qvxSetPromptHook(previousPrompt_);
  qvxSetExitHook(previousExit_);
  current_ = nullptr;
}

inline INT4 PromptRecorder::Hook(MHWND owner, const char* text, const char* caption, UINT4 style) {
  PromptRecorder* self = current_;
  self->prompts_.push_back({owner, text ? text : "", caption ? caption : "", style});
  if (self->answers_.empty()) return 1;
  INT4 answer = self->answers_.front();
  self->answers_.pop_front();
  return answer;
}

inline void PromptRecorder::Exit(INT4 code) { throw ExitCalled{code}; }

}  // namespace qvxtest
