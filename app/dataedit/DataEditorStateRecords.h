// The data editor's state records (see qvxstate.h): its settings, the data extent
// the grid is laid out for and the target of Ctrl+D.
#pragma once
#include <span>

#include "qvxstate.h"

std::span<const StateRecord> mDataEditorStateRecords();
