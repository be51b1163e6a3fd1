// The exec files' levels (see ExecLevels.h).
#include "interp/ExecLevels.h"

// Keeps the one exec-level record; clearing it resets the per-level arrays but spares the depth
// and the command-file unit stack.
ExecLevels& mExecLevels() {
  static ExecLevels levels;
  return levels;
}

void mClearExecLevels() {
  ExecLevels& e = mExecLevels();
  for (INT4 level = 0; level < ExecLevels::ExecLevelLimit; ++level) {
    e.ExecRepeatWanted[level] = 0;
    e.ExecRepeatDone[level] = 0;
    for (auto& words : e.ExecLevelWords) words[level] = 0;
  }
}
