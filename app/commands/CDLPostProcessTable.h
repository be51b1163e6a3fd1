// The post-process hooks of the definition-driven commands, by name: routines of
// the basic statistics and the response optimizer, which lie above the interpreter.
// The program installs the table at start-up:
//   mInstallCDLPostProcessTable(mCDLPostProcessTable());
#pragma once
#include <span>

#include "interp/cdl/CDLHooks.h"

// The rows, sorted by name.
std::span<const CDLPostProcessEntry> mCDLPostProcessTable();
