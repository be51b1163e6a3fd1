// The exec files' levels (see ExecLevels.h).
#include "interp/ExecLevels.h"

namespace {
ExecLevels g_levels;
}  // namespace

ExecLevels& mExecLevels() { return g_levels; }

void mClearExecLevels() {
  ExecLevels& e = g_levels;
  for (INT4 level = 0; level < ExecLevels::ExecLevelLimit; ++level) {
    e.ExecRepeatWanted[level] = 0;
    e.ExecRepeatDone[level] = 0;
    for (auto& words : e.ExecLevelWords) words[level] = 0;
  }
}
