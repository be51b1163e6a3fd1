// The interpreter's shared state.
#include "interp/InterpreterState.h"

namespace {
InterpreterState g_state;
}  // namespace

InterpreterState& mInterpreterState() { return g_state; }
