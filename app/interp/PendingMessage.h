// The window side's numbered messages, printed to the Session window.
//
// A message has a code (the number of its text among the program's strings, from
// 5000), a value, a severity and a pending flag. Reported with now = 1 it is
// printed at once as a line that begins "* NOTE *", "* WARNING *" or "* ERROR *"
// (kind 0, 1, 2) followed by a blank and the first line of the code's text; further
// lines of the text follow as lines of their own. Reported with now = 0 it is only
// kept, marked pending.
#pragma once
#include "qvxtypes.h"

class PendingMessage {
 public:
  PendingMessage() = default;

  void Report(INT4 code, INT4 value, INT4 kind, MBOOL now);

  INT4 code = 0;
  INT4 value = 0;
  INT4 severity = 0;
  MBOOL pending = MFALSE;
};
