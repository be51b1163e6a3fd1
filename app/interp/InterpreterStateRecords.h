// The interpreter's state records (see qvxstate.h): the parsed command, the output
// line, the reader, the session switches, the exec levels, the command cycle, the
// random generator, the session's settings, the macro session, the run-time error
// queue, the answer line, the file replace mode, the dispatcher's and the frame's
// switches and the Session text and switches the windows set through the interpreter.
#pragma once
#include <span>

#include "qvxstate.h"

std::span<const StateRecord> mInterpreterStateRecords();

