// Hot links served to other programs (see DdeAdvise.h).
#include "links/DdeAdvise.h"

#include <windows.h>

#include <set>
#include <vector>

#include "links/DdeBinding.h"
#include "links/DdeHost.h"
#include "links/DdePrefs.h"
#include "links/DdeServer.h"
#include "qvxservice.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/WorkBook.h"

namespace {

// Keeps the advise links that other programs hold on worksheet ranges and signals them when served
// columns change. mDdeAddAdvise stores a record under its topic and item;
// mDdeNoteWorksheetColumnChange marks the changed column, and mDdeSignalChanges later signals the
// records whose range holds a mark, then clears the marks. Both served changes and client updates
// leave a time, and CycleTest compares the two after a walk to detect links that feed each other.
// Everything shares the one DdeAdviseState, so changes must be noted before the walk that is to
// signal them.
constinit ServiceSlot<DdeClock> g_clock;

// The highest column that can be marked. Columns index the marks directly, counted from 1, so a
// worksheet's marks need at least 1001 entries.
constexpr INT4 kMaxColumn = 1000;
constexpr UINT4 kUnforcedYieldGap = 64;

constexpr const char* kCircularText =
    "WARNING:\nThere seems to be a circular reference with your DDE Links.\n\nAction:\nDisable external updates and "
    "remove circular ref's. Select Yes to disable links.\n\nSee also: DDE Documentation";
constexpr const char* kBreakText =
    "Question:\nQUORVEX detected a Break request during a DDE Update. If you want to globally disable DDE press the "
    "Yes button.\n\nSee also: DDE Documentation";

// Milliseconds between two tick counts, either way round.
UINT4 Apart(UINT4 a, UINT4 b) { return a > b ? a - b : b - a; }

// Notes a time by the window rule: a window started longer ago than the threshold
// starts again now and the time is cleared; without a window one starts now.
void NoteTime(UINT4& time, UINT4& window) {
  const UINT4 now = mDdeClock().now();
  const UINT4 threshold = static_cast<UINT4>(mGetDdePrefs()->CircularRefTimeDeltaThreshold);
  if (window != 0 && Apart(now, window) > threshold) {
    // The call that restarts the window does not record its own time. With a threshold of 500 and
    // a window from 1000, a call at 1400 sets time to 1400, one at 1600 clears it, and one at 1700
    // records 1700. CycleTest reads 0 as "no time noted".
    window = now;
    time = 0;
  } else {
    if (window == 0) window = now;
    time = now;
  }
}

Worksheet* OpenWorksheet(const std::string& title) {
  MHWND handle = mCFindWorksheetByTitle(title.c_str());
  return handle ? mCFindWorksheet(handle) : nullptr;
}

// Switches incoming data and requests off (a question answered Yes).
void SwitchDdeOff() {
  // 1 means disabled for both options. The advise records and their count stay as they are.
  mGetDdePrefs()->ExternalDataDDELinkOpt = 1;
  mGetDdePrefs()->ExternalRequestDDELinkOpt = 1;
}

// The cycle test after a signalling walk.
INT4 CycleTest() {
  DdeAdviseState& s = mDdeAdviseState();
  if (s.nAdviseLinks < 1) return 0;
  if (mDdeBreakRequested(MFALSE)) {
    mDdeAskBreak();
    mDdeHost().pollBreak(MFALSE);  // clears the break flag
    return 0;
  }
  const DDEPREFS* prefs = mGetDdePrefs();
  // Both times must be present and closer together than the threshold. Served at 5000 and client
  // at 5200 with a threshold of 500 counts as one cycle.
  if (s.servedTime != 0 && s.clientTime != 0 &&
      Apart(s.servedTime, s.clientTime) < static_cast<UINT4>(prefs->CircularRefTimeDeltaThreshold)) {
    if (++s.cycles >= prefs->CircularRefSensitivityLevel) {
      // The count starts over even when the check is disabled; in that case only a break request
      // leads to a question.
      s.cycles = 0;
      if (prefs->CircularRefCheckEnabled) {
        mDdeWarnCircular();
      } else if (mDdeBreakRequested(MTRUE)) {
        mDdeAskBreak();
        mDdeHost().pollBreak(MFALSE);
      }
    }
  } else {
    // Only cycles in succession add up, so one walk with the times apart starts the count again.
    s.cycles = 0;
  }
  return 1;
}

}  // namespace

UINT4 DdeClock::now() { return GetTickCount(); }
DdeClock& mDdeClock() { return g_clock.get(); }
void mSetDdeClock(DdeClock* clock) { g_clock.install(clock); }

DdeAdviseState& mDdeAdviseState() {
  static DdeAdviseState state;
  return state;
}

std::string mDdeAdviseKey(const char* topic, const char* item) {
  return std::string(topic ? topic : "") + "-" + (item ? item : "");
}

INT4 mDdeAddAdvise(const char* topic, const char* item, const char* worksheetTitle) {
  DdeAdviseState& s = mDdeAdviseState();
  // Counted before the checks, so this follows requests rather than records; a repeated advise
  // raises it too.
  ++s.nAdviseLinks;
  if (!topic || !item || !worksheetTitle) return 0;
  Worksheet* worksheet = OpenWorksheet(worksheetTitle);
  if (!worksheet) return 0;
  ADVISEREC record{};
  if (!mDdeItemRange(item, worksheet, record.firstRow, record.firstColumn, record.lastRow, record.lastColumn))
    return 0;
  s.tableCreated = true;
  const std::string key = mDdeAdviseKey(topic, item);
  if (auto found = s.records.find(key); found != s.records.end()) {
    // A repeat shares the existing record and returns 0; 1 is returned only when a new record is
    // stored.
    ++found->second.RefCount;
    return 0;
  }
  record.Topic = topic;
  record.Item = item;
  record.WorksheetTitle = worksheetTitle;
  s.records.emplace(key, std::move(record));
  return 1;
}

INT4 mDdeRemoveAdvise(const char* topic, const char* item) {
  DdeAdviseState& s = mDdeAdviseState();
  if (!s.tableCreated) return 0;
  --s.nAdviseLinks;
  auto found = s.records.find(mDdeAdviseKey(topic, item));
  if (found == s.records.end()) return 0;
  // With RefCount at 1, the first removal lowers it to 0 and the next one erases the record.
  if (found->second.RefCount < 1) s.records.erase(found);
  else --found->second.RefCount;
  return 1;
}

INT4 mDdeNoteWorksheetColumnChange(INT4 column, Worksheet* worksheet) {
  DdeAdviseState& s = mDdeAdviseState();
  if (!mDdeIsLoaded() || s.nAdviseLinks < 1) return 1;
  // The worksheet passed in comes first, then the one being walked, then the current one.
  Worksheet* where = worksheet ? worksheet : s.walkWorksheet ? s.walkWorksheet : mGetCurrentWorksheet();
  s.bServedDataChanged = false;
  s.rangeTest = false;
  s.notedColumn = column;
  const std::string title = where ? where->title : "";
  for (const auto& [key, record] : s.records) {
    if (s.rangeTest) break;
    // Titles match without regard to case, and both ends of the range count: columns 3 to 5
    // include 5.
    if (_stricmp(record.WorksheetTitle.c_str(), title.c_str()) == 0 && record.firstColumn <= column &&
        column <= record.lastColumn)
      s.rangeTest = true;
  }
  if (s.rangeTest) s.bServedDataChanged = true;
  // The column is marked in the worksheet it changed in.
  if (column >= 1 && column <= kMaxColumn && where) s.marks[where][static_cast<size_t>(column)] = true;
  // Runs for a change in any column, served or not, as long as links exist.
  NoteTime(s.servedTime, s.servedWindow);
  return 1;
}

INT4 mDdeNoteClientUpdate(INT4 column) {
  DdeAdviseState& s = mDdeAdviseState();
  if (column < 0 || column > kMaxColumn || s.nAdviseLinks < 1) return 0;
  NoteTime(s.clientTime, s.clientWindow);
  return 1;
}

INT4 mDdeSignalChanges() {
  DdeAdviseState& s = mDdeAdviseState();
  if (!s.tableCreated || s.nAdviseLinks < 1) return 0;
  std::vector<std::string> keys;
  // Signalling may add or erase records, so the walk goes over a copy of the keys and looks each
  // one up again.
  for (const auto& [key, record] : s.records) keys.push_back(key);
  std::set<const Worksheet*> walked;
  for (const std::string& key : keys) {
    auto found = s.records.find(key);
    if (found == s.records.end()) continue;
    ADVISEREC& record = found->second;
    Worksheet* worksheet = OpenWorksheet(record.WorksheetTitle);
    if (!worksheet) continue;
    walked.insert(worksheet);
    auto marks = s.marks.find(worksheet);
    if (marks == s.marks.end()) continue;
    bool marked = false;
    // Clamping keeps the index inside the marks: a range of 0 to 1200 is tested from 1 to 1000.
    for (INT4 c = std::max(1, record.firstColumn); c <= std::min(kMaxColumn, record.lastColumn) && !marked; ++c)
      marked = marks->second[static_cast<size_t>(c)];
    if (!marked) continue;
    if (record.bSignalling) {
      // The record's own signal led back to itself.
      mDdeWarnCircular();
      continue;
    }
    record.bSignalling = 1;
    // Copies, because the record may be erased during the signal. For the same reason the flag is
    // cleared through a fresh lookup and not through the old reference.
    const std::string topic = record.Topic, item = record.Item;
    DMGR_SignalServerDataChanges(mDdeGetManager(), topic.c_str(), item.c_str());
    if (auto again = s.records.find(key); again != s.records.end()) again->second.bSignalling = 0;
  }
  // Signalling clears the marks of the worksheets it walked.
  for (const Worksheet* worksheet : walked) s.marks.erase(worksheet);
  return CycleTest();
}

INT4 mDdeBreakRequested(MBOOL forced) {
  DdeAdviseState& s = mDdeAdviseState();
  bool yield = forced != MFALSE;
  if (!yield) {
    const UINT4 now = mDdeClock().now();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x30 is 0x40,
    // or 64, which is enough to yield.
    if (now - s.lastYield >= kUnforcedYieldGap) {
      yield = true;
      s.lastYield = now;
    }
  }
  if (!mDdeHost().pollBreak(yield ? MTRUE : MFALSE)) return 0;
  mMessageBeep(MB_ICONHAND);
  return 1;
}

INT4 mDdeAskBreak() {
  const INT4 answer = mMessageBox(kBreakText, mProgramString(IDS_PRODUCT_NAME), MB_YESNO | MB_ICONQUESTION);
  if (answer == IDYES) SwitchDdeOff();
  // 1 means the user chose No and DDE stays on. Yes returns 0 after switching it off.
  return answer == IDNO ? 1 : 0;
}

INT4 mDdeWarnCircular() {
  const INT4 answer = mMessageBox(kCircularText, mProgramString(IDS_PRODUCT_NAME), MB_YESNO | MB_ICONINFORMATION);
  if (answer == IDYES) SwitchDdeOff();
  return answer == IDNO ? 1 : 0;
}
