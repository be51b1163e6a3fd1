// The interpreter's shared state, as far as the parts built so far need it.
//
// The command reader that owns and sets this state is not built yet; the members
// below are plain state with the values of a fresh interactive session.
#pragma once
#include "qvxtypes.h"

struct InterpreterState {
  INT4 interactive = 1;    // 1 interactive, 0 not interactive, 2 while echoing the command line
  INT4 outputLevel = 1;    // above 0 the notes of a command are printed after it, not only errors
  INT4 argumentCount = 0;  // number of arguments of the current command
};

InterpreterState& mInterpreterState();
