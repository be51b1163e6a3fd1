// Delivery of link data: a received text handed to a link's UserFn cell by cell,
// bracketed by a start and an end event and followed by the link's commands.
#include <windows.h>

#include <cstring>

#include "LinkManager.h"

namespace qvxlink {

namespace {

// The wait cursor for the length of a delivery; the previous one comes back after.
class WaitCursor {
 public:
  WaitCursor() : previous_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

// A link's copy of its texts and placement values, handed to UserFn; the callee may
// write through the pointers without touching the caller's record.
struct Delivery {
  XDATA record;
  LINKUSERFN userFn;
  INT4 counters[2] = {0, 0};
  INT4 dimensions[2] = {0, 0};
  INT4 pairA[2];
  INT4 pairB[2];

  explicit Delivery(const LINKITEM& link)
      : record(link.xData), userFn(link.UserFn), pairA{record.AnchorRow, record.AnchorColumn},
        pairB{record.EndRow, record.EndColumn} {}

  INT4 Call(INT4 event, CELLDATA* cell, INT4 format) {
    return userFn(event, record.Application, record.Topic, record.Item, counters, dimensions, pairA, pairB,
                  record.UpdateMethod, cell, format);
  }
};

// Step 6: the link's commands as a text cell ending with a line feed; 0 when they
// are too long to run or the host refused them.
INT4 DeliverCommands(Delivery& d, CELLDATA& cell, INT4 format) {
  const size_t length = strnlen(d.record.Commands, sizeof d.record.Commands);
  if (length > 252) return 0;
  memcpy(cell.Text, d.record.Commands, length);
  cell.Text[length] = '\0';
  if (!memchr(cell.Text, '\n', length)) {
    cell.Text[length] = '\n';
    cell.Text[length + 1] = '\0';
  }
  cell.Kind = 1;
  return d.Call(LINK_EVENT_COMMANDS, &cell, format) != 0 ? 1 : 0;
}

// Step 5: every cell of the text; 0 when the host stopped the delivery.
INT4 DeliverCells(Delivery& d, INT4 kind, const char* text, CELLDATA& cell, INT4 format) {
  CellReader reader{text ? text : ""};
  for (INT4 token = mReadNextCell(reader, cell); token != kTokenEnd; token = mReadNextCell(reader, cell)) {
    if (token == kTokenLineEnd) {
      ++d.counters[0];
      d.counters[1] = 0;
      continue;
    }
    if (d.Call(kind, &cell, format) == 0) return 0;
    ++d.counters[1];
  }
  return 1;
}

}  // namespace

INT4 mDeliverLinkData(INT4 kind, const LINKITEM& link, const char* text, INT4 format) {
  if (!link.UserFn) return 0;
  Delivery d(link);
  if (kind == LINK_CHANGE_ENDED) {
    d.Call(LINK_EVENT_ENDED, nullptr, format);
    return 1;
  }
  WaitCursor wait;
  mMeasureDataText(text, d.dimensions);
  const INT4 action = d.record.Action;
  const bool data = action == 0 || action == 1;
  if (data && d.Call(LINK_EVENT_START, nullptr, format) != 1) return 0;

  Scratch<CELLDATA> cell;
  if (!cell.get()) {
    mSetLastError(DMGR_ERR_MEMORY);
    return 0;
  }
  if (data && !DeliverCells(d, kind, text, *cell, format)) return 0;
  if ((action == 0 || action == 2) && d.record.Commands[0] && !DeliverCommands(d, *cell, format)) return 0;
  if (!data) return 1;
  return d.Call(LINK_EVENT_END, nullptr, format) != 0 ? 1 : 0;
}

}  // namespace qvxlink
