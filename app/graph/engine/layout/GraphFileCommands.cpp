// The graph-file commands that are built (see GraphFileCommands.h).
#include "graph/engine/layout/GraphFileCommands.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "graph/engine/layout/GraphBuild.h"
#include "interp/ArgumentChecks.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"

namespace {

constexpr INT4 kSevere = 4, kCommandFails = 3;
constexpr double kLongestPause = 1800.0;

// The lines, then the command fails with no message of its own.
void NotSupported(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    OUTTEXT(static_cast<INT4>(line.size()), line.data());
    OUTLINE();
  }
  REPERR(msg::kUnnumbered, kCommandFails);
}

}  // namespace

void GPAUSECMD(WorkArea& WORK) {
  if (Failed()) return;
  const INT4 n = GETNARG();
  if (n == 0) {
    mGraphBuild().pauseSetting = -1;
    return;
  }
  if (n > 1) return REPERR(msg::kIllegalArgumentCount, kSevere);
  const double seconds = ARGREAL(1, WORK);
  if (Failed()) return;
  if (!(seconds >= 0.0 && seconds <= kLongestPause) || seconds != std::floor(seconds)) {
    const std::string_view text = "The range for GPAUSE is 0 to 1800 seconds.";
    return OUTERROR(static_cast<INT4>(text.size()), text.data());
  }
  mGraphBuild().pauseSetting = static_cast<INT4>(seconds);
}

void GEXPORTCMD(WorkArea&) {
  NotSupported({"* NOTE * Command not supported in this version of Quorvex.",
                "       * Use File > Other Files > Open Graph ", "       * and File > Print Window instead."});
}

void GHARDCOPYCMD(WorkArea&) {
  NotSupported({"* NOTE * Command not supported in this version of Quorvex.",
                "       * Use File > Print Setup instead."});
}
