// The state of the design dialogs, as the program's list of state records holds it.
#pragma once
#include <span>

#include "qvxstate.h"

std::span<const StateRecord> mDoeDialogStateRecords();
