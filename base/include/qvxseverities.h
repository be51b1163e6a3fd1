// The severities an error report is given with, by name. Every layer that reports
// names them from here: the kernels through KernelReports::message, the access layer
// and everything above it through REPERR and REPERK (app/compute/ErrorRecorder.h has
// the rules: 1 is taken as 4; 0 and 2 are notes with the same effect). A call never
// writes a severity as a number (the message_numbers test).
#pragma once
#include "qvxtypes.h"

namespace sev {
inline constexpr INT4 kNote = 2;    // printed after the command, which goes on
inline constexpr INT4 kError = 3;   // the command fails
inline constexpr INT4 kSevere = 4;  // the command fails and stores nothing
}  // namespace sev
