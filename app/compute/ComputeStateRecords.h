// The access layer's state records (see qvxstate.h): the error state, the first row
// block of data entry, the compiled macro blocks, and the requests and flags the
// windows leave below (cancel, Info repaint, floating-point faults, data editor busy).
#pragma once
#include <span>

#include "qvxstate.h"

std::span<const StateRecord> mComputeStateRecords();
