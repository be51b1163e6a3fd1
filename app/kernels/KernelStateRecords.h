// The kernels' state records (see qvxstate.h): the linear models' tolerances and the
// beta and F functions' constant of the input being evaluated.
#pragma once
#include <span>

#include "qvxstate.h"

std::span<const StateRecord> mKernelStateRecords();
