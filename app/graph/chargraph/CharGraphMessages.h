// The severities that the character graph commands record their messages with
// (the message numbers are named in qvxmessages.h).
#pragma once
#include "qvxtypes.h"

namespace chargraph {

enum Severity : INT4 {
  kNote = 2,    // printed as a note; the command goes on
  kCancel = 3,  // the command counts an error
  kSevere = 4,  // the command counts an error and stores nothing
};

}  // namespace chargraph
