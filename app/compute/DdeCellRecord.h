// The cell record that the DDE layer hands to the data-access layer (mSetWsColCell
// in ColumnStorage.h): the access layer reads it, the link layer fills it.
#pragma once
#include <cstddef>

#include "qvxtypes.h"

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
