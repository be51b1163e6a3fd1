// The command cycle's state (see CommandCycle.h).
#include "interp/CommandCycle.h"

namespace {
CommandCycleState g_cycle;
}  // namespace

CommandCycleState& mCommandCycle() { return g_cycle; }
