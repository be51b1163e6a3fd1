// The response optimizer's state records (see qvxstate.h).
#pragma once
#include <span>

#include "qvxstate.h"

std::span<const StateRecord> mOptimizeStateRecords();
