// The access layer's state records (see qvxstate.h): the error state, the first row
// block of data entry, the compiled macro blocks, the requests and flags the windows
// leave below (cancel, Info repaint, floating-point fault, data editor busy and
// brushing) and the processor's floating-point status flags.
#pragma once
#include <span>

#include "qvxstate.h"

std::span<const StateRecord> mComputeStateRecords();
