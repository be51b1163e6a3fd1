// Shared by the DDE tests of the program: real worksheets, the real link manager
// bound beside the test program, the program's windows replaced by a recording host,
// and cells written straight into a worksheet.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/DdeCellRecord.h"
#include "compute/VariableAccess.h"
#include "interp/RunTimeErrors.h"
#include "links/DdeAdvise.h"
#include "links/DdeBinding.h"
#include "links/DdeHost.h"
#include "links/DdeIncoming.h"
#include "links/DdePrefs.h"
#include "links/DdeServer.h"
#include "links/LinkOwners.h"
#include "qvxservice.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace dde_test {

// The program's windows as a test sees them: busy or not, input waiting or not; the
// command texts handed to the Session window are kept.
class RecordingHost : public DdeHost {
 public:
  MBOOL inputPending() override { return inputWaiting ? MTRUE : MFALSE; }
  MBOOL readyForCommand(Worksheet*) override { return busy ? MFALSE : MTRUE; }
  MBOOL submitCommandText(const char* text) override {
    submitted.emplace_back(text);
    return MTRUE;
  }
  std::string sessionText() override { return session; }
  MBOOL pollBreak(MBOOL) override {
    const bool was = breakAsked;
    breakAsked = false;
    return was ? MTRUE : MFALSE;
  }
  bool inputWaiting = false, busy = false, breakAsked = false;
  std::string session;
  std::vector<std::string> submitted;
};

// A clock a test moves by hand.
class HandClock : public DdeClock {
 public:
  UINT4 now() override { return time; }
  UINT4 time = 1000;
};

inline void SetNumber(Worksheet* worksheet, INT4 column, INT4 row, double value) {
  const DDECellRecord cell{0, 0, value};
  mSetWsColCell(column, row, &cell, worksheet);
}

inline void SetText(Worksheet* worksheet, INT4 column, INT4 row, const char* text) {
  std::vector<char> bytes(sizeof(DDECellRecord) + strlen(text) + 1, '\0');
  auto* cell = reinterpret_cast<DDECellRecord*>(bytes.data());
  cell->type = 1;
  memcpy(bytes.data() + sizeof(DDECellRecord), text, strlen(text));
  mSetWsColCell(column, row, cell, worksheet);
}

inline std::string CellText(Worksheet* worksheet, INT4 column, INT4 row) {
  char buffer[512] = {};
  mGetWsColCellText(column, row, worksheet, buffer, sizeof buffer);
  return buffer;
}

// The clipboard emptied, or holding the bytes (terminated texts) in the Link format.
inline void PutLinkOnClipboard(const std::string& bytes) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  if (!bytes.empty()) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    SetClipboardData(mDdeLinkFormat(), block);
  }
  CloseClipboard();
}

// A copy of the record of the link of those names, read between lock and unlock;
// null when there is no such link.
inline const XDATA* LinkCopy(const char* application, const char* topic, const char* item, XDATA& copy) {
  MHANDLE hLink = DMGR_LookupLink(mDdeGetManager(), application, topic, item);
  const XDATA* record = hLink ? DMGR_LockLink(hLink) : nullptr;
  if (!record) return nullptr;
  copy = *record;
  DMGR_UnlockLink(hLink);
  return &copy;
}

// The DDE layer's records as the program starts, DDE unbound.
inline void ResetDdeState() {
  mDdeResetBinding();
  mLinkOwnerTable().entries.clear();
  mDdePrefsState() = DDEPREFS{};
  mDdeServerState() = DdeServerState{};
  mDdeAdviseState() = DdeAdviseState{};
  mDdeIncomingState() = DdeIncomingState{};
  mClearRunTimeErrors();
}

// Each test on fresh worksheets, unbound DDE, the DDE records as the program starts
// and the recording host installed.
class DdeTest : public wstest::WorksheetTest {
 protected:
  void SetUp() override {
    wstest::WorksheetTest::SetUp();
    Reset();
    mSetDdeHost(&host);
    mSetDdeClock(&clock);
  }
  void TearDown() override {
    mSetDdeHost(nullptr);
    mSetDdeClock(nullptr);
    Reset();
    wstest::WorksheetTest::TearDown();
  }
  static void Reset() { ResetDdeState(); }
  // Opens a worksheet titled so; it becomes current.
  Worksheet* OpenTitled(const char* title) {
    Worksheet* worksheet = Open();
    worksheet->mSetWorksheetTitle(title);
    return worksheet;
  }
  RecordingHost host;
  HandClock clock;
};

}  // namespace dde_test
