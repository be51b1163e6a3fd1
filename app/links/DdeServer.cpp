// The program's DDE server (see DdeServer.h).
#include "links/DdeServer.h"

#include <windows.h>

#include <climits>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "links/DdeAdvise.h"
#include "links/DdeHost.h"
#include "links/DdeIncoming.h"
#include "links/DdePrefs.h"
#include "links/DdeSystemTopic.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr INT4 kMaxColumn = 1000;
constexpr size_t kBlockStep = 65000;

std::string Upper(const char* text) {
  std::string s = text ? text : "";
  if (!s.empty()) CharUpperBuffA(s.data(), static_cast<DWORD>(s.size()));
  return s;
}

// The run of digits at or after `pos` (the characters before it skipped; none gives
// 0); `pos` ends after it. False when the number does not fit in 32 bits.
bool NumberAfter(const std::string& s, size_t& pos, INT4& value) {
  while (pos < s.size() && (s[pos] < '0' || s[pos] > '9')) ++pos;
  long long n = 0;
  for (; pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; ++pos) {
    n = n * 10 + (s[pos] - '0');
    if (n > INT_MAX) return false;
  }
  value = static_cast<INT4>(n);
  return true;
}

// The letter at or after `pos` followed by its number; false when the letter is not
// there (`found` clear) or its number overflows (`found` set).
bool LetterNumber(const std::string& s, size_t& pos, char letter, INT4& value, bool& found) {
  const size_t at = s.find(letter, pos);
  found = at != std::string::npos;
  if (!found) return false;
  pos = at + 1;
  return NumberAfter(s, pos, value);
}

// The form of an upper-cased item: 1 row form, 2 column form, 0 neither (or a number
// too large); the numbers read.
struct ItemForm {
  INT4 kind = 0;
  INT4 firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
};

ItemForm ReadItem(const std::string& s) {
  ItemForm f;
  size_t pos = 0;
  bool found = false;
  INT4 r1 = 0, c1 = 0;
  if (LetterNumber(s, pos, 'R', r1, found) && LetterNumber(s, pos, 'C', c1, found)) {
    f = {1, r1, c1, r1, c1};
    size_t colon = s.find(':', pos);
    if (colon != std::string::npos) {
      INT4 r2 = 0, c2 = 0;
      size_t p2 = colon + 1;
      if (LetterNumber(s, p2, 'R', r2, found) && LetterNumber(s, p2, 'C', c2, found)) {
        f.lastRow = r2;
        f.lastColumn = c2;
      } else if (found) {
        return ItemForm{};  // a number too large
      }
    }
    return f;
  }
  if (found) return ItemForm{};  // the row form with a number too large
  pos = 0;
  if (!LetterNumber(s, pos, 'C', c1, found)) return ItemForm{};
  f = {2, 1, c1, 1, c1};
  if (size_t colon = s.find(':', pos); colon != std::string::npos) {
    INT4 c2 = 0;
    size_t p2 = colon + 1;
    if (LetterNumber(s, p2, 'C', c2, found)) f.lastColumn = c2;
    else if (found) return ItemForm{};
  }
  return f;
}

INT4 RowCount(INT4 column, Worksheet* worksheet) {
  return worksheet ? mGetWsRCRowCt(VT_COL, column, worksheet) : 0;
}

void ReadSeparators(DdeServerState& server) {
  if (server.separatorsRead) return;
  const std::string cell = mProgramString(IDS_DDE_CELL_SEPARATOR), row = mProgramString(IDS_DDE_ROW_SEPARATOR);
  server.cellSeparator = cell.empty() ? std::string(1, '\t') : cell;
  server.rowSeparator = row.empty() ? std::string{'\r', '\n'} : row;
  server.separatorsRead = true;
}

// The text in a movable, zero-filled block of at least 65000 bytes, or null.
MHANDLE TextBlock(const std::string& text) {
  const size_t size = text.size() + 2 > kBlockStep ? text.size() + 2 : kBlockStep;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return nullptr;
  char* p = static_cast<char*>(GlobalLock(block));
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  memcpy(p, text.data(), text.size());
  GlobalUnlock(block);
  return block;
}

// The worksheet of the server event's first text: none for System, the titled one
// for a data topic (null when not open), else the current worksheet.
bool EventWorksheet(INT4 event, const char* text1, Worksheet*& worksheet) {
  worksheet = nullptr;
  if (event != SERVER_EVENT_EXECUTE && text1) {
    const INT4 kind = mDdeTopicKind(text1);
    if (kind == 2) return true;
    if (kind == 1) {
      worksheet = mDdeTopicWorksheet(text1);
      return worksheet != nullptr;
    }
  }
  worksheet = mGetCurrentWorksheet();
  return worksheet != nullptr;
}

// The worksheet title a data topic names (after its last "]"), or "".
std::string TopicTitle(const char* topic) {
  const char* close = topic ? strrchr(topic, ']') : nullptr;
  return close ? std::string(close + 1) : std::string();
}

}  // namespace

DdeServerState& mDdeServerState() {
  static DdeServerState state;
  return state;
}

INT4 mDdeTopicKind(const char* topic) {
  if (!topic) return 0;
  if (_stricmp(topic, mProgramString(IDS_DDE_SYSTEM_TOPIC)) == 0) return 2;
  const char* open = mProgramString(IDS_DDE_TOPIC_OPEN);
  const char* close = mProgramString(IDS_DDE_TOPIC_CLOSE);
  return *open && *close && strstr(topic, open) && strstr(topic, close) ? 1 : 0;
}

INT4 mDdeIsValidItem(const char* item) { return item && ReadItem(Upper(item)).kind != 0 ? 1 : 0; }

INT4 mDdeItemRange(const char* item, Worksheet* worksheet, INT4& firstRow, INT4& firstColumn, INT4& lastRow,
                   INT4& lastColumn) {
  if (!item) return 0;
  ItemForm f = ReadItem(Upper(item));
  if (f.kind == 0) return 0;
  if (f.firstColumn < 1) f.firstColumn = 1;
  if (f.firstColumn > kMaxColumn) f.firstColumn = kMaxColumn;
  if (f.lastColumn < 1) f.lastColumn = f.firstColumn;
  if (f.lastColumn > kMaxColumn) f.lastColumn = kMaxColumn;
  if (f.firstColumn > f.lastColumn) std::swap(f.firstColumn, f.lastColumn);
  if (f.kind == 2) {
    f.firstRow = 1;
    f.lastRow = std::max(RowCount(f.firstColumn, worksheet), RowCount(f.lastColumn, worksheet));
  }
  // Rows count from 1: a row 0 is row 1.
  if (f.firstRow < 1) f.firstRow = 1;
  if (f.lastRow < f.firstRow) f.lastRow = f.firstRow;
  firstRow = f.firstRow;
  firstColumn = f.firstColumn;
  lastRow = f.lastRow;
  lastColumn = f.lastColumn;
  return 1;
}

Worksheet* mDdeTopicWorksheet(const char* topic) {
  if (!topic || !strrchr(topic, ']')) return nullptr;
  MHWND handle = mCFindWorksheetByTitle(TopicTitle(topic).c_str());
  return handle ? mCFindWorksheet(handle) : nullptr;
}

MHANDLE mDdeRenderData(const char* topic, const char* item) {
  if (!topic || !item) return nullptr;
  Worksheet* worksheet = mDdeTopicKind(topic) == 2 ? mGetCurrentWorksheet() : mDdeTopicWorksheet(topic);
  if (!worksheet) return nullptr;
  DdeServerState& server = mDdeServerState();
  ReadSeparators(server);
  INT4 firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
  if (!mDdeItemRange(item, worksheet, firstRow, firstColumn, lastRow, lastColumn)) return nullptr;
  // The rows end at the longest column of the range: what exists is rendered, never
  // gigabytes of empty cells.
  INT4 longest = 0;
  for (INT4 c = firstColumn; c <= lastColumn; ++c) longest = std::max(longest, RowCount(c, worksheet));
  lastRow = std::min(lastRow, std::max(firstRow, longest));

  struct ColumnInfo {
    bool holdsData, text;
    INT4 rows;
  };
  std::vector<ColumnInfo> columns;
  for (INT4 c = firstColumn; c <= lastColumn; ++c)
    columns.push_back({mIsWsRCEmpty(VT_COL, c, worksheet) == MFALSE, mIsWsRCText(VT_COL, c, worksheet) != MFALSE,
                       RowCount(c, worksheet)});
  const std::string missing = mGetDdePrefs()->MissingValueToClients;
  std::string text;
  char cell[512];
  for (INT4 row = firstRow; row <= lastRow; ++row) {
    for (INT4 c = firstColumn; c <= lastColumn; ++c) {
      const ColumnInfo& info = columns[static_cast<size_t>(c - firstColumn)];
      if (info.holdsData) {
        cell[0] = '\0';
        if (info.rows >= row) mGetWsColCellText(c, row, worksheet, cell, sizeof cell);
        if (cell[0] == '\0' && !info.text) text += missing;
        else text += cell;
      }
      if (c < lastColumn) text += server.cellSeparator;
    }
    text += server.rowSeparator;
  }
  return TextBlock(text);
}

INT4 mDdeExecuteCommand(const char* text) {
  // Longer strings are refused by the server callback before they get here.
  if (!text || strlen(text) >= static_cast<size_t>(MAX_QUEUED_COMMANDSTRING - 1)) return 0;
  DdeServerState& server = mDdeServerState();
  server.executeQueueCreated = true;
  server.executes.emplace_back(text);
  return 1;
}

bool mDdeNextExecute(std::string& text) {
  auto& queue = mDdeServerState().executes;
  if (queue.empty()) return false;
  text = std::move(queue.front());
  queue.pop_front();
  return true;
}

INT4 mDdeServerAcceptsRequests() { return mGetDdePrefs()->ExternalRequestDDELinkOpt == 0 ? 1 : 0; }

void mDdeShowIgnoredNote() {
  DdeServerState& server = mDdeServerState();
  if (!server.bIgnoredRequestNoticed) return;
  server.bIgnoredRequestNoticed = false;
  HWND focus = GetFocus();
  mMessageBox(mProgramString(IDS_DDE_IGNORED_REQUEST), mProgramString(IDS_PRODUCT_NAME), MB_OK | MB_ICONINFORMATION);
  if (focus && IsWindow(focus)) SetFocus(focus);
}

void mDdeSetExecuteTopic(const char* topic) {
  DdeServerState& server = mDdeServerState();
  server.executeTopic = topic ? topic : "";
  server.executeTopicTaken = false;
}

MCALLERWORD mDdeServerCallback(INT4 event, const char* text1, const char* text2, INT4 format) {
  // An advise stop is always taken, so that a hot link on a worksheet closed
  // meanwhile leaves no record behind.
  if (event == SERVER_EVENT_ADVSTOP) {
    mDdeRemoveAdvise(text1, text2);
    return 1;
  }
  Worksheet* worksheet = nullptr;
  if (!EventWorksheet(event, text1, worksheet)) return 0;
  DDEPREFS* prefs = mGetDdePrefs();
  if (prefs->ExternalRequestDDELinkOpt == 1) {
    DdeServerState& server = mDdeServerState();
    if (prefs->NotifyOfConnectReqWhenIgnoring && !server.bIgnoredRequestNoticed) {
      server.bIgnoredRequestNoticed = true;
      if (HWND frame = static_cast<HWND>(mDdeHost().frameWindow())) InvalidateRect(frame, nullptr, FALSE);
    }
    return 0;
  }
  switch (event) {
    case SERVER_EVENT_CONNECT:
      return text1 && mDdeTopicKind(text1) != 0 ? 1 : 0;
    case SERVER_EVENT_ADVSTART: {
      if (!text1 || !text2 || mDdeTopicKind(text1) == 0 || !mDdeIsValidItem(text2)) return 0;
      const std::string title = TopicTitle(text1);
      mDdeAddAdvise(text1, text2, title.empty() ? nullptr : title.c_str());
      return 1;
    }
    case SERVER_EVENT_DATA:
      if (!text1 || !text2) return 0;
      if (mDdeTopicKind(text1) == 2) return reinterpret_cast<MCALLERWORD>(mDdeServeSystemTopic(text2));
      if (mDdeMustWait(worksheet)) return 0;
      return reinterpret_cast<MCALLERWORD>(mDdeRenderData(text1, text2));
    case SERVER_EVENT_EXECUTE: {
      // A string too long for the queue is refused here, without a box: a modal box
      // inside the DDE callback would run a message loop in it.
      if (!text1 || strlen(text1) >= static_cast<size_t>(MAX_QUEUED_COMMANDSTRING - 1)) return 0;
      const INT4 mustWait = mDdeMustWait(worksheet);
      if (!mDdeExecuteCommand(text1)) return 0;
      if (!mustWait) mDdeIdleStep();
      return 1;
    }
    case SERVER_EVENT_CAN_SERVE:
      return format == 1 ? 1 : 0;
    default:
      return 0;
  }
}
