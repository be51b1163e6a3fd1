// The response optimizer's definition-driven commands MROPTIMIZE and QMERGE: their
// handlers and the post-process hooks their definitions name.
//
// MROP runs one multiple response optimization on responses whose quadratic models
// are stored in quadratic columns; QMER rewrites quadratic columns onto one common
// factor list. Every refusal happens in a hook, before the handler runs, so a
// refused command computes and stores nothing. Errors are reported at once with
// severity 4; messages from 5000 through the window side's printer.
#pragma once
#include "qvxtypes.h"

class CDLQVXCommand;

INT4 mMROptCommand(CDLQVXCommand& command);   // MROP
INT4 mQMergeCommand(CDLQVXCommand& command);  // QMER

// Post-process hooks: (parsed subcommand or null at command level, parsed command);
// 1 accepts, 0 refuses.
// QUADRATICS: m valid quadratic columns whose factor columns exist, hold numbers
// and are as long as the first response.
INT4 mAreQuadColsValid(CDLQVXCommand* subcommand, CDLQVXCommand& command);
// GOAL, MINACCEPT, TARGET, MAXACCEPT, UTWEIGHT, IMPORTANCE: m values, or a column
// of m rows.
INT4 mAreMROptArgsEqual(CDLQVXCommand* subcommand, CDLQVXCommand& command);
// The whole MROP command: every value list present with m values, goal codes,
// acceptable values around each target, weights and importances from 0.1 to 10,
// and the START point inside the design space.
INT4 mAreTargetValuesValid(CDLQVXCommand* subcommand, CDLQVXCommand& command);
// Message 5008 as a warning and 0 while a graph layout is in progress; else 1.
INT4 mCheckLayout(CDLQVXCommand* subcommand, CDLQVXCommand& command);
// The whole QMER command: one STORE column per input, every input valid.
INT4 mQMergeCheck(CDLQVXCommand* subcommand, CDLQVXCommand& command);
