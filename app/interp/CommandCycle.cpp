// The command cycle's state (see CommandCycle.h).
#include "interp/CommandCycle.h"

CommandCycleState& mCommandCycle() {
  static CommandCycleState cycle;
  return cycle;
}
