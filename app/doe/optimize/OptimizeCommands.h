// The response optimizer's definition-driven commands MROPT and QMERGE: their
// handlers and the post-process hooks their definitions name.
//
// The optimizer is not built yet. Until then each handler records message 49
// ("Command not implemented in this version.") through the seam hook of
// interp/CommandsNotBuilt.h and returns 0; the hooks that check arguments against
// each other accept. mCheckLayout is the real check: OPTIPLOT is refused while a
// graph layout is in progress.
#pragma once
#include "qvxtypes.h"

class CDLQVXCommand;

INT4 mMROptCommand(CDLQVXCommand& command);   // MROP
INT4 mQMergeCommand(CDLQVXCommand& command);  // QMER

// Post-process hooks: (parsed subcommand or null at command level, parsed command);
// 1 accepts, 0 refuses.
INT4 mAreMROptArgsEqual(CDLQVXCommand* subcommand, CDLQVXCommand& command);
INT4 mAreQuadColsValid(CDLQVXCommand* subcommand, CDLQVXCommand& command);
INT4 mAreTargetValuesValid(CDLQVXCommand* subcommand, CDLQVXCommand& command);
// Message 5008 as a warning and 0 while a graph layout is in progress; else 1.
INT4 mCheckLayout(CDLQVXCommand* subcommand, CDLQVXCommand& command);
INT4 mQMergeCheck(CDLQVXCommand* subcommand, CDLQVXCommand& command);
