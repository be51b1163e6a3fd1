// The exec files being read: the nesting depth, each level's repeat counts and words,
// and the stack of command-file units.
#pragma once
#include "interp/InterpreterSizes.h"

struct ExecLevels {
  // Nesting depth (0 at the keyboard), and per level the runs wanted, the runs
  // started (0: opened otherwise, not repeated) and three words the exec-file
  // commands keep.
  static constexpr INT4 ExecLevelLimit = 10;
  INT4 ExecLevel = 0;
  INT4 ExecRepeatWanted[ExecLevelLimit] = {};
  INT4 ExecRepeatDone[ExecLevelLimit] = {};
  INT4 ExecLevelWords[3][ExecLevelLimit] = {};
  INT4 commandFileUnits[kCommandFileUnits] = {};  // bottom first
  INT4 commandFileCount = 0;
  INT4 commandFileOpen = 0;  // 1 while the stack of command-file units is not empty
};

ExecLevels& mExecLevels();

// Forgets the exec files' repeat counts and words at every level; the nesting depth
// stays. The main loop also does this after a cancel.
void mClearExecLevels();
