// The state of the data commands' dialogs, as the program's list of state records
// holds it.
#pragma once
#include <span>

#include "qvxstate.h"

std::span<const StateRecord> mDataCommandDialogStateRecords();
