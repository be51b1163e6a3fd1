// The command cycle's state: the stop and cancel requests, the running command's
// graph title and graph command word, page layout and the kind of macro running.
#pragma once
#include <array>

#include "interp/InterpreterSizes.h"

struct CommandCycleState {
  INT4 StopFlag = 0;     // set by STOP: the command cycle ends at its next turn
  INT4 CancelLatch = 0;  // the user's cancel request, latched by POLLCANCEL; ordinary output is dropped while set
  // The title a graph made by the running command takes (the command line or its comment).
  std::array<char, 80> CommandWindowTitle = BlankText<80>();
  std::array<char, kCommandWordLength> graphCommandWord = BlankText<kCommandWordLength>();  // set by the graph engine
  INT4 layout = 0;     // 1 while a page of several graphs is being composed
  INT4 macroKind = 0;  // 1 local macro, 2 global macro, other: no macro running
};

CommandCycleState& mCommandCycle();
