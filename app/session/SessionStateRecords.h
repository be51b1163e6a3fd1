// The Session window's state records (see qvxstate.h): its switches, the overflow
// rule, the generated commands' text, the Command Line Editor's text, the pending
// output, the held characters and the key-typed flag.
#pragma once
#include <span>

#include "qvxstate.h"

std::span<const StateRecord> mSessionStateRecords();
