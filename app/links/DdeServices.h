// What the worksheet model asks of the external data links (the DDE server and link
// manager).
//
// The link layer is not built yet: DDE is never bound and no server link exists, so
// a change notice has no link to advise and does nothing. Tests observe the notices
// through DdeServiceHooks.
#pragma once
#include "qvxtypes.h"

class Worksheet;

// After a column of the given worksheet changed: when DDE is bound and server links
// exist, checks the advised items for a circular update, marks the column (1 to
// 1000) changed and times the update cycle.
void mDdeNoteWsColumnChange(INT4 column, Worksheet* worksheet);

// Test hooks: when a member is set, the service calls it instead of its own action.
struct DdeServiceHooks {
  void (*noteWsColumnChange)(INT4 column, Worksheet* worksheet) = nullptr;
};
DdeServiceHooks& mDdeServiceHooks();
