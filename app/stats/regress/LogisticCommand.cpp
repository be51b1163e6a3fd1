// The command routines of BLOGISTIC, OLOGISTIC and NLOGISTIC: each reader fills a
// LogisticState from the model line and the subcommands; LOGIEXEC runs it.
#include "compute/ErrorRecorder.h"
#include "interp/CommandsNotBuilt.h"
#include "stats/regress/LogisticDriver.h"
#include "stats/regress/LogisticState.h"
#include "stats/regress/RegressionCommands.h"

std::unique_ptr<CommandOptions> BLOGPARSE(WorkArea& WORK) { return LOGREAD(1, WORK); }
std::unique_ptr<CommandOptions> OLOGPARSE(WorkArea& WORK) { return LOGREAD(2, WORK); }
std::unique_ptr<CommandOptions> NLOGPARSE(WorkArea& WORK) { return LOGREAD(3, WORK); }

// The probit command shares this routine: its options are logistic options that
// carry its own fit.
void LOGIEXEC(WorkArea& WORK, CommandOptions& options) {
  auto* s = dynamic_cast<LogisticState*>(&options);
  if (s == nullptr) {
    mCommandExecutionNotBuilt("LOGIEXEC");
    return;
  }
  if (s->skipExecution || Failed()) return;
  mLogisticRun(*s, WORK);
}
