// What brushing asks of the program's upper layers (see BrushingHost.h): the
// defaults, which work on the current worksheet's editor state only.
#define QVX_MODULE "BrushHst"
#include "graph/elements/BrushingHost.h"

#include <cstring>

#include "qvxbase.h"
#include "qvxservice.h"
#include "worksheet/DataEditorAccess.h"

namespace {
// Initialised at compile time, so a host can be installed from another file's start-up code.
constinit ServiceSlot<BrushingHost> g_host;
}  // namespace

BrushingHost& mBrushingHost() { return g_host.get(); }
void mSetBrushingHost(BrushingHost* host) { g_host.install(host); }

// The default checks nothing: it reports success with no columns and marks the whole text, so "C1
// C2" gives start 0 and length 5.
INT4 BrushingHost::readColumns(const std::string& text, BrushColumnText, std::vector<INT4>& columns, std::string&,
                               INT4& start, INT4& length) {
  columns.clear();
  start = 0;
  length = static_cast<INT4>(text.size());
  return 1;
}

INT4 BrushingHost::findUnusedColumn(INT4&) { return 0; }

BrushIndicatorSettings BrushingHost::indicatorSettings() {
  const DE& de = mReadCurrentDE();
  BrushIndicatorSettings s;
  s.on = de.bIndicatorVarOn;
  s.column = de.szIndicatorVarColumn;
  s.rowCount = de.i4IndicatorRowCount;
  s.autoUpdate = de.bIndicatorAutoUpdate;
  s.codeReversed = de.bIndicatorCodeReversed;
  // The commands are copied out of their block, so the settings returned do not depend on it.
  s.commands = mBrushBlockText(de.hIndicatorCommandText);
  return s;
}

void BrushingHost::setIndicatorSettings(const BrushIndicatorSettings& s) {
  mSetCurIndicatorVarOn(s.on);
  mSetCurIndicatorVarColumn(s.column.c_str());
  mSetCurIndicatorRowCount(s.rowCount);
  mSetCurIndicatorAutoUpdate(s.autoUpdate);
  mSetCurIndicatorCodeReversed(s.codeReversed);
  // The new block is handed to the worksheet state and not freed here. Empty commands hand over
  // null.
  mSetCurIndicatorCommandText(mBrushCommandBlock(s.commands));
}

void BrushingHost::submitCommands(const std::string&) {}
void BrushingHost::openHelp(INT4) {}

// Null stands for an empty text as well as for a failed allocation. The size includes the closing
// zero: "ab" takes 3 bytes.
MHANDLE mBrushCommandBlock(const std::string& text) {
  if (text.empty()) return nullptr;
  MHANDLE block = mAlloc(3, text.size() + 1, 0);
  if (!block) return nullptr;
  std::memcpy(mLock(block), text.c_str(), text.size() + 1);
  mUnlock(block);
  return block;
}

std::string mBrushBlockText(MHANDLE block) {
  if (!block) return {};
  const char* text = static_cast<const char*>(mLock(block));
  // The search for the closing zero stops at the end of the block, so a text without one is not
  // read past it.
  std::string copy = text ? std::string(text, strnlen(text, mSize(block))) : std::string();
  mUnlock(block);
  return copy;
}
