// What the library's tests share: a link record filled as the host fills one, a
// recording link callback, and a guard that leaves the link table and the change
// queue empty after each test.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "LinkManager.h"

namespace link_test_support {

// One call of the recording callback.
struct LinkEvent {
  INT4 event;
  std::string topic;
  INT4 row, column;     // counters (-1 when none were passed)
  INT4 rows, columns;   // dimensions (-1 when none were passed)
  INT4 kind;            // cell kind (-1 without a cell)
  double value;
  std::string text;
  INT4 format;
};

// The recorded calls and the answers the callback gives: `answers[event]` when set,
// else 1.
struct Recorder {
  std::vector<LinkEvent> events;
  INT4 answers[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
};

inline Recorder& TheRecorder() {
  static Recorder recorder;
  return recorder;
}

inline INT4 RecordingUserFn(INT4 event, const char*, const char* topic, const char*, INT4* counters,
                            INT4* dimensions, INT4*, INT4*, INT4, CELLDATA* cell, INT4 format) {
  LinkEvent e{event, topic ? topic : "", -1, -1, -1, -1, -1, 0.0, "", format};
  if (counters) e.row = counters[0], e.column = counters[1];
  if (dimensions) e.rows = dimensions[0], e.columns = dimensions[1];
  if (cell) e.kind = cell->Kind, e.value = cell->Value, e.text = cell->Text;
  TheRecorder().events.push_back(e);
  return event >= 0 && event <= 8 ? TheRecorder().answers[event] : 1;
}

// A link record with the names given, filled as the host fills one to open a link.
inline LINKITEM MakeLink(const char* application, const char* topic, const char* item, INT4 priority = 1,
                         INT4 status = LINK_ACTIVE, INT4 action = 0, const char* commands = "") {
  LINKITEM link{};
  strcpy(link.xData.Application, application);
  strcpy(link.xData.Topic, topic);
  strcpy(link.xData.Item, item);
  qvxlink::mFormatLinkName(link.xData.LinkName, application, topic, item);
  strcpy(link.xData.Commands, commands);
  link.xData.Priority = priority;
  link.xData.Status = status;
  link.xData.Action = action;
  link.UserFn = RecordingUserFn;
  return link;
}

// Empties the link table and the change queue (every queued change accepted)
// before and after a test, and clears the recorder and the last error.
class LinkGuard {
 public:
  LinkGuard() { Clear(); }
  ~LinkGuard() { Clear(); }
  LinkGuard(const LinkGuard&) = delete;
  LinkGuard& operator=(const LinkGuard&) = delete;

 private:
  static void Clear() {
    qvxlink::mDeleteAllLinks();
    Recorder& r = TheRecorder();
    for (INT4& answer : r.answers) answer = 1;
    while (DMGR_ProcessQueuedTransactions()) {
    }
    r.events.clear();
    qvxlink::mSetLastError(0);
  }
};

}  // namespace link_test_support
