// What RESTART and STOP ask before they end the session: whether to go on, the
// project and its graphs being closed.
//
// The interpreter does not know the project; the program installs its own
// StopQuestion at start-up, which asks the project-save question and says when the
// command was cancelled. A program without a project has nothing to save, so by
// default the command goes on (see qvxservice.h for replacing it).
#pragma once
#include "qvxbase.h"

class StopQuestion {
 public:
  virtual ~StopQuestion() = default;
  // Before the command named by text (length characters: "Restart" or "Stop"):
  // 1 to go on, 0 when the user stopped it.
  virtual INT4 askBeforeStop(FSTRING /*text*/, INT4 /*length*/) { return 1; }
};
StopQuestion& mStopQuestion();
void mSetStopQuestion(StopQuestion* question);  // nullptr restores the default
