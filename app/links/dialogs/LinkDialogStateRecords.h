// The state of the link dialogs and the database query's windows, as the program's
// list of state records holds it.
#pragma once
#include <span>

#include "qvxstate.h"

std::span<const StateRecord> mLinkDialogStateRecords();
