// The interpreter's state records (see qvxstate.h): the parsed command, the output
// line, the reader, the session switches, the exec levels, the command cycle, the
// random generator, the session's settings, the macro session, the run-time error
// queue, the answer line, the file replace mode, the dispatcher's and the frame's
// switches and the Session text and switches the windows set through the interpreter.
#pragma once
#include <span>

#include "qvxstate.h"

std::span<const StateRecord> mInterpreterStateRecords();

// The reset of a record whose declared defaults would lose something the program
// keeps (a stack made once, a handler installed at start-up): the record's own reset,
// given the record its accessor returns.
//   {"TranscriptHost", ResetRecord<TranscriptHost, &mTranscriptHost, ClearTranscript>, ...}
template <class Record, Record& (*get)(), void (*reset)(Record&)>
void ResetRecord() {
  reset(get());
}
