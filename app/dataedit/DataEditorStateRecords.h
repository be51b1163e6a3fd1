// The data editor's state records (see qvxstate.h): its settings and the target of
// Ctrl+D (the editor state of each worksheet lives with the worksheet).
#pragma once
#include <span>

#include "qvxstate.h"

std::span<const StateRecord> mDataEditorStateRecords();
