// The multivariate tests of the linear-model commands (see Manova.h).
#include "stats/multivar/kernels/Manova.h"

#include "compute/ErrorRecorder.h"
#include "qvxmessages.h"

void MANOVA(const ManovaInput& /*input*/) {
  const INT4 note = 2;  // printed after the command, the command is not cancelled
  REPERR(msg::kNotImplemented, note);
}
