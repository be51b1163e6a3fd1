// The handlers of the basic statistics' definition-driven commands (CORR, PAIR,
// PONE, PTWO, TALL, VTWO, POWE) and POWE's post-process hook, built in objects/.
// Each handler takes the parsed command and returns 1 when the command completed,
// 0 when it failed.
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

// POWE's post-process hook: accepts every parse and does nothing.
INT4 mPOWEPostProcSSqMeans(CDLQVXCommand* subcommand, CDLQVXCommand& command);
