// What the worksheet model asks of the external data links (the DDE server and link
// manager).
//
// The link layer is not built yet: DDE is never bound and no server link exists, so
// a change notice has no link to advise and does nothing. Tests observe the notices
// through DdeServiceHooks.
#pragma once
#include <cstddef>

#include "qvxtypes.h"

class Worksheet;

// After a column of the given worksheet changed: when DDE is bound and server links
// exist, checks the advised items for a circular update, marks the column (1 to
// 1000) changed and times the update cycle.
void mDdeNoteWsColumnChange(INT4 column, Worksheet* worksheet);

// The same for a column (1 to 1000) of the current worksheet.
void mDdeNoteColumnChange(INT4 column);

// The cell record that the DDE layer hands to the data-access layer: a 32-bit type
// (0 numeric, 1 text), the double at byte 8 and a terminated text from byte 16.
struct DDECellRecord {
  INT4 type;
  INT4 unused;
  double value;
};
static_assert(offsetof(DDECellRecord, value) == 8 && sizeof(DDECellRecord) == 16, "DDE cell record layout");
// The text of a cell record, which follows the fixed part.
inline const char* mDDECellText(const DDECellRecord* cell) {
  return reinterpret_cast<const char*>(cell) + sizeof(DDECellRecord);
}

// Test hooks: when a member is set, the service calls it instead of its own action.
struct DdeServiceHooks {
  void (*noteWsColumnChange)(INT4 column, Worksheet* worksheet) = nullptr;
  void (*noteColumnChange)(INT4 column) = nullptr;
};
DdeServiceHooks& mDdeServiceHooks();
