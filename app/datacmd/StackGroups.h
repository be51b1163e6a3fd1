// The parenthesised groups of STACK's and UNSTACK's arguments (STACKGROUPS): with
// the first argument in parentheses the groups are the parenthesised runs; without,
// every argument is a group of its own and none may stand in parentheses. All
// groups must be of one size.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "datacmd/CopyOptions.h"

// The groups of the current command's arguments; false after the error (message 2
// for parentheses where none may be, the error line for unequal groups).
bool STACKGROUPS(std::vector<std::vector<CopyArgument>>& groups, WorkArea& WORK);
