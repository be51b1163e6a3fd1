// The session's group limits: how many groups a grouping of the running command may
// make (see GRPCHK in compute/LevelLists.h, which reaches them through
// InterpreterSession).
#pragma once
#include "qvxtypes.h"

// Enforces the group limits for k levels. Above the group maximum: the forced line
// "* ERROR * More than " G " different groups." and message 24 (severity 4). Above
// the warning level in an interactive session reading from the terminal: the yes/no
// question "There are " k " different groups.  Continue processing?"; No records
// message 0 with severity 4. A count not above one already accepted in the command
// passes. Result 1 when accepted, 0 when the command failed.
MBOOL mCheckGroupCount(INT4 k);

// The largest group count accepted in the running command; the interpreter sets it
// to 0 before every command.
struct GroupLimitState {
  INT4 accepted = 0;
};
GroupLimitState& mGroupLimitState();
