// Hot links that other programs hold on the program's worksheets: one record per
// advised topic and item, column changes noted as they happen, the advised ranges
// that hold a changed column signalled when the program next has time, and the
// watch for updates bouncing between the program and another one.
#pragma once
#include <array>
#include <map>
#include <string>

#include "qvxtypes.h"

class Worksheet;

// One advised topic and item: the item's range in its worksheet, the further advise
// starts on it (0 for the first), whether its signal is being sent, and its names.
struct ADVISEREC {
  INT4 firstRow, firstColumn, lastRow, lastColumn;
  INT4 RefCount;
  INT4 bSignalling;
  std::string Topic, Item, WorksheetTitle;
};

// The tick counter the cycle watch reads (milliseconds, compared unsigned); tests
// install a clock of their own.
class DdeClock {
 public:
  virtual ~DdeClock() = default;
  virtual UINT4 now();
};
DdeClock& mDdeClock();
void mSetDdeClock(DdeClock* clock);  // nullptr restores the default

// The program-wide state of the served hot links (a state record: empty as the
// program starts, kept by RESTART).
struct DdeAdviseState {
  std::map<std::string, ADVISEREC> records;  // keyed "%s-%s" from topic and item
  bool tableCreated = false;
  INT4 nAdviseLinks = 0;
  bool bServedDataChanged = false;
  bool rangeTest = false;
  INT4 notedColumn = 0;
  Worksheet* walkWorksheet = nullptr;  // the worksheet of the range test, else the current one
  std::map<const Worksheet*, std::array<bool, 1001>> marks;  // changed columns 1 to 1000 per worksheet
  UINT4 servedTime = 0, servedWindow = 0;    // the last served change and the start of its window
  UINT4 clientTime = 0, clientWindow = 0;    // the last incoming update and the start of its window
  INT4 cycles = 0;
  UINT4 lastYield = 0;
};
DdeAdviseState& mDdeAdviseState();

std::string mDdeAdviseKey(const char* topic, const char* item);
// A client's advise start on topic and item (worksheet title or null); 1 when a
// record was inserted.
INT4 mDdeAddAdvise(const char* topic, const char* item, const char* worksheetTitle);
// An advise stop; 1 when a count was lowered.
INT4 mDdeRemoveAdvise(const char* topic, const char* item);
// After a column changed in the worksheet given (null: the worksheet given for the
// walk, else the current one): marks it there and notes whether an advised range
// holds it; result 1. The data editor and the worksheet model reach it through
// mDdeNoteColumnChange and mDdeNoteWsColumnChange (links/DdeServices.h).
INT4 mDdeNoteWorksheetColumnChange(INT4 column, Worksheet* worksheet);
// After each cell received from another program: times the incoming update; 1 when
// noted.
INT4 mDdeNoteClientUpdate(INT4 column);
// Signals the advised ranges that hold marked columns, then watches for cycles; 1
// when it walked the records.
INT4 mDdeSignalChanges();
// The break test: 1 when the user asked to break (the error beep sounded).
INT4 mDdeBreakRequested(MBOOL forced);
// The break question; Yes switches incoming data and requests off. 1 when answered No.
INT4 mDdeAskBreak();
// The circular-reference warning; Yes switches incoming data and requests off.
INT4 mDdeWarnCircular();
