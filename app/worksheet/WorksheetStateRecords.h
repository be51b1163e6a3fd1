// The worksheet model's state records (see qvxstate.h): the date/time default format
// and the idle loop's switch.
#pragma once
#include <span>

#include "qvxstate.h"

std::span<const StateRecord> mWorksheetStateRecords();
