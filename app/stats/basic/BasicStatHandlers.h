// The handlers of the basic statistics' definition-driven commands (CORR, PAIR,
// PONE, PTWO, TALL, VTWO, POWE) and POWE's post-process hook.
//
// The commands' computations are not built yet. Until then each handler records
// message 49 ("Command not implemented in this version.") with severity 4 through
// the seam hook of interp/CommandsNotBuilt.h and returns 0, so a user sees the
// parse's own messages for a wrong line and message 49 for a right one.
#pragma once
#include "qvxtypes.h"

class CDLQVXCommand;

INT4 mCorrelationCommand(CDLQVXCommand& command);  // CORR
INT4 mPairedTCommand(CDLQVXCommand& command);      // PAIR
INT4 mOnePropCommand(CDLQVXCommand& command);      // PONE
INT4 mProp2Command(CDLQVXCommand& command);        // PTWO
INT4 mTallyCommand(CDLQVXCommand& command);        // TALL
INT4 mVar2Command(CDLQVXCommand& command);         // VTWO
INT4 mPowerCommand(CDLQVXCommand& command);        // POWE

// POWE's post-process hook: accepts every parse.
INT4 mPOWEPostProcSSqMeans(CDLQVXCommand* subcommand, CDLQVXCommand& command);
