// Test doubles for the base library's platform edges: modal prompts and the
// immediate process exit. A PromptRecorder records every box the code under test
// would show and answers it from a script; the exit hook throws ExitCalled so a
// test can see that the process would have ended.
#pragma once
#include <windows.h>

#include <deque>
#include <set>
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

  // The hooks the recorder installs, for doubles of other prompt services that
  // record into the recorder alive.
  static INT4 Hook(MHWND owner, const char* text, const char* caption, UINT4 style);
  static void Exit(INT4 code);

 private:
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

// The system allocator as the tests see it: it keeps every handle it gives out (a
// handle the system hands out again after a free is simply the new block) and
// refuses every request once `allowed` requests have been served (-1: never).
class AllocTracker {
 public:
  AllocTracker() : previous_(qvxSetSysAllocHook(&AllocTracker::Alloc)) {
    blocks_.clear();
    allowed = -1;
  }
  ~AllocTracker() { qvxSetSysAllocHook(previous_); }
  AllocTracker(const AllocTracker&) = delete;
  AllocTracker& operator=(const AllocTracker&) = delete;

  // Blocks handed out and not freed since the tracker was made.
  static size_t LiveBlocks() {
    size_t live = 0;
    for (MHANDLE block : blocks_)
      if (GlobalFlags(block) != GMEM_INVALID_HANDLE) ++live;
    return live;
  }
  static inline int allowed = -1;

 private:
  static MHANDLE Alloc(size_t size) {
    if (allowed == 0) return nullptr;
    if (allowed > 0) --allowed;
    MHANDLE block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (block) blocks_.insert(block);
    return block;
  }
  static inline std::set<MHANDLE> blocks_;
  QVXSYSALLOCHOOK previous_;
};

// The system allocator as the tests see it, made to refuse the next `refusals`
// requests and then to serve them again, for the object's lifetime.
class RefusingAllocator {
 public:
  RefusingAllocator() : previous_(qvxSetSysAllocHook(&RefusingAllocator::Alloc)) { refusals = 0; }
  ~RefusingAllocator() { qvxSetSysAllocHook(previous_); }
  RefusingAllocator(const RefusingAllocator&) = delete;
  RefusingAllocator& operator=(const RefusingAllocator&) = delete;
  static inline int refusals = 0;

 private:
  static MHANDLE Alloc(size_t size) {
    if (refusals > 0) {
      --refusals;
      return nullptr;
    }
    return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  }
  QVXSYSALLOCHOOK previous_;
};

// The resource-only test module with string tables in English and German, loaded
// as data from the test program's folder; null when it is missing.
inline HMODULE LoadTestModule() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder(path, length);
  folder.resize(folder.find_last_of("\\/") + 1);
  return LoadLibraryExA((folder + "qvxbase_testres.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}
// An id that no string table of the test module holds.
constexpr UINT4 kUnknownStringId = 999;

}  // namespace qvxtest
