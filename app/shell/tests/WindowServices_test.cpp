// Window, worksheet and restart services of the statistical side.
#include "compute/WindowServices.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "dataedit/DataWindowServices.h"
#include "graphlib/GraphLibraryServices.h"
#include "interp/CommandCycle.h"
#include "links/DdeServices.h"
#include "macro/MacroServices.h"
#include "qvxservice.h"
#include "session/SessionWindowServices.h"
#include "shell/ShellServices.h"
#include "shell/ShellWindowServices.h"
#include "shell/WindowRestart.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"

namespace {

std::vector<std::string> g_calls;
INT4 g_selectedAsks = 0;

// Invented handle values, told apart only by comparison in Name. Raising is recorded rather than
// carried out, so the z-order tests need no real windows.
const MHWND kSession = reinterpret_cast<MHWND>(0x1100);
const MHWND kHistory = reinterpret_cast<MHWND>(0x2200);
const MHWND kInfo = reinterpret_cast<MHWND>(0x3300);

// Turns a handle into the word the log uses. The data window is looked up at the time of the call,
// and the null test keeps a null handle from matching when there is no current worksheet.
std::string Name(MHWND window) {
  if (window == kSession) return "Session";
  if (window == kHistory) return "History";
  if (window == kInfo) return "Info";
  if (window && window == mCGetCurrentWorksheetHandle()) return "Data";
  return "other";
}

// Windows raised for the z-order are recorded instead.
class RaisedWindows : public WindowUpdates {
 public:
  void bringToTop(MHWND window) override { g_calls.push_back("top " + Name(window)); }
};

class WindowServicesTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    g_calls.clear();
    g_selectedAsks = 0;
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    ini_ = std::string(folder) + "qvx_window_services.ini";
    // A file left by an earlier run would supply keys, and several tests depend on keys being
    // absent.
    std::remove(ini_.c_str());
    mSetIniFileName(ini_.c_str());
    raisedInstalled_.emplace(mWindowUpdates, mSetWindowUpdates, raised_);
  }
  void TearDown() override {
    // The recorder is taken out before the base fixture is torn down, not later when the members
    // are destroyed.
    raisedInstalled_.reset();
    std::remove(ini_.c_str());
    // The invented handle must not stay registered as the Session window once the test is over.
    mSetSessionWindow(nullptr);
    mSetInfoWindow(nullptr);
    worktest::WorkAreaTest::TearDown();
  }

  // Writes one key to the test's file. The path is a full one, because Windows looks for a bare
  // file name in its own directory.
  void Ini(const char* section, const char* key, const char* value) {
    WritePrivateProfileStringA(section, key, value, ini_.c_str());
  }

 private:
  // Declared before the override that refers to it, so it is destroyed after it.
  RaisedWindows raised_;
  std::optional<ServiceOverride<WindowUpdates>> raisedInstalled_;
  std::string ini_;
};

TEST_F(WindowServicesTest, ZOrderKeyOneEndsOnTop) {
  mSetSessionWindow(kSession);
  mSetHistoryWindow(kHistory);
  // Cleared first, so that the MTRUE checked at the end can only come from restoring the order.
  mSetUpdateUIRequest(MFALSE);
  Ini("General", "WindowZOrder_1", "History");
  Ini("General", "WindowZOrder_2", "TerClass");
  // A name that matches no window: it raises nothing and does not stop the other keys. Key 2 is
  // raised first and key 1 last, which leaves History on top.
  Ini("General", "WindowZOrder_3", "Nothing");
  mFRestoreZOrder();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"top Session", "top History"}));
  EXPECT_EQ(mGetUpdateUIRequest(), MTRUE);
}

TEST_F(WindowServicesTest, ZOrderWithoutKeysRaisesSessionThenDataWindow) {
  mSetSessionWindow(kSession);
  mFRestoreZOrder();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"top Session", "top Data"}));
  g_calls.clear();
  // A single key, even number 4 with 1 to 3 absent, replaces the default order: Session is no
  // longer raised.
  Ini("General", "WindowZOrder_4", "Dedit");
  mFRestoreZOrder();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"top Data"}));
}

// The count of infoIsWorksheetSelected calls shows how many requests got through: one for the
// first pair, and a second only after the pending request is cleared.
TEST_F(WindowServicesTest, InfoRepaintIsRequestedOnceUntilRepainted) {
  struct Selected : ShellWindowNotices {
    MBOOL infoIsWorksheetSelected(const char*) override {
      ++g_selectedAsks;
      return MTRUE;
    }
  } shell;
  ServiceOverride installed(mShellWindowNotices, mSetShellWindowNotices, shell);
  mFRequestInfoRepaint();  // no Info window: dropped
  EXPECT_EQ(mFInfoRepaintPending(), MFALSE);

  HWND info = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(info, nullptr);
  // Empties the update region of the newly shown window, so that the region found below comes from
  // the request.
  ValidateRect(info, nullptr);
  mSetInfoWindow(info);
  mFRequestInfoRepaint();
  mFRequestInfoRepaint();
  EXPECT_EQ(g_selectedAsks, 1);
  EXPECT_EQ(mFInfoRepaintPending(), MTRUE);
  EXPECT_TRUE(GetUpdateRect(info, nullptr, FALSE));

  mFClearInfoRepaintRequest();  // the Info window repainted
  mFRequestInfoRepaint();
  EXPECT_EQ(g_selectedAsks, 2);
  mSetInfoWindow(nullptr);
  // The request made before is still pending here; asking again without an Info window drops it.
  mFRequestInfoRepaint();
  EXPECT_EQ(mFInfoRepaintPending(), MFALSE);
  DestroyWindow(info);
}

TEST_F(WindowServicesTest, ColumnMarksSkipTheRunningMacrosOwnColumns) {
  MakeColumn(1, {1, 2});
  MakeColumn(2, {3});
  mFMarkColumnsInUse();
  EXPECT_EQ(mGetRCMark(VT_COL, 1), MTRUE);
  EXPECT_EQ(mGetRCMark(VT_COL, 2), MTRUE);

  mCommandCycle().macroKind = 1;
  struct OwnsC2 : MacroVariables {
    INT4 varFlag(INT4, INT4 number) override { return number == 2 ? 1 : 0; }
  } macro;
  ServiceOverride installed(mMacroVariables, mSetMacroVariables, macro);
  mFClearColumnMark(2);  // the macro's own column: unchanged
  mFClearColumnMark(1);
  EXPECT_EQ(mGetRCMark(VT_COL, 2), MTRUE);
  EXPECT_EQ(mGetRCMark(VT_COL, 1), MFALSE);
}

TEST_F(WindowServicesTest, WorksheetQuestions) {
  const std::string title = mGetCurrentWorksheetTitle();
  ASSERT_FALSE(title.empty());
  // The title in capitals with five trailing blanks must still match, since neither case nor
  // padding counts in the comparison.
  std::string upper = title;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  upper += "     ";
  const INT4 n = static_cast<INT4>(upper.size());
  EXPECT_EQ(mFIsWorksheetOpen(FSTRING{upper.data(), n}, n), 1);
  EXPECT_EQ(mFIsCurrentWorksheet(FSTRING{upper.data(), n}, n), 1);
  std::string other = "No such worksheet";
  EXPECT_EQ(mFIsWorksheetOpen(FSTRING{other.data(), 17}, 17), 0);

  Open();  // a second worksheet becomes current
  EXPECT_EQ(mFIsWorksheetOpen(FSTRING{upper.data(), n}, n), 1);
  EXPECT_EQ(mFIsCurrentWorksheet(FSTRING{upper.data(), n}, n), 0);

  mSetWorksheetEditedFlag(MTRUE);
  // Taking the flag also resets it, so the second call returns 0.
  EXPECT_EQ(mFTakeWorksheetEdited(), 1);
  EXPECT_EQ(mFTakeWorksheetEdited(), 0);
}

TEST_F(WindowServicesTest, GraphPlacementTakesTheInitialisationFileOverTheLibrary) {
  // Four distinct values show where each result comes from: the file gives X = 10 and height 300,
  // while Y = 2 and width 3 stay as set here.
  mSetGraphWindowPlacement(1, 2, 3, 4);
  Ini("Graph", "Normal Position X", "10");
  Ini("Graph", "Normal Size Y", "300");
  mFReadGraphPlacement();
  INT4 x = 0, y = 0, w = 0, h = 0;
  mGetGraphWindowPlacement(x, y, w, h);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 300);
}

TEST_F(WindowServicesTest, PreferencesAfterTheFirstCallApplySixZeroTwo) {
  struct Pages : ShellWindowActions {
    std::vector<INT4> applied;
    void prefApplyPage(INT4 page) override { applied.push_back(page); }
  } shell;
  ServiceOverride installed(mShellWindowActions, mSetShellWindowActions, shell);
  std::vector<INT4>& pages = shell.applied;
  mFApplyPreferences();
  // The pages of the first call are dropped; only a repeated call is under test, whichever tests
  // ran before.
  pages.clear();
  mFApplyPreferences();
  EXPECT_EQ(pages, (std::vector<INT4>{6, 0, 2}));
}

TEST_F(WindowServicesTest, RestartBringsTheWindowsBackInOrder) {
  mSetSessionWindow(kSession);
  // The Session window is placed with kind 0 during the restart, yet the kind read at the end must
  // be 7 again.
  mSetPlacementKind(7);
  struct RestartedLinks : DdeLinks {
    void restart() override { g_calls.push_back("dde"); }
  } links;
  ServiceOverride linksInstalled(mDdeLinks, mSetDdeLinks, links);
  struct Restart : ShellWindowActions {
    void restoreWindowPlacement(MHWND window, INT4 kind) override {
      g_calls.push_back("place " + Name(window) + " " + std::to_string(kind));
    }
    void sessionStartupLine() override { g_calls.push_back("startup line"); }
  } shell;
  ServiceOverride shellInstalled(mShellWindowActions, mSetShellWindowActions, shell);
  struct SessionLines : SessionEditor {
    // Starts at -1, which the test takes to mean that clearText has not been called.
    INT4 cleared = -1;
    void resetLines() override { g_calls.push_back("reset lines"); }
    void clearText(INT4 all) override { cleared = all; }
  } session;
  ServiceOverride sessionInstalled(mSessionEditor, mSetSessionEditor, session);
  struct ClosedDataWindows : DataWindows {
    void closeDataWindows() override { g_calls.push_back("close data windows"); }
  } dataWindows;
  ServiceOverride dataWindowsInstalled(mDataWindows, mSetDataWindows, dataWindows);
  struct RestartedGraphics : GraphWindows {
    void restartGraphics() override { g_calls.push_back("graphics"); }
  } graphs;
  ServiceOverride graphsInstalled(mGraphWindows, mSetGraphWindows, graphs);
  // The program's first session start keeps the worksheet it has just opened.
  mWindowRestartState().windowsRestarted = false;
  EXPECT_EQ(mFRestartWindows(), 1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "close data windows"), 0);
  g_calls.clear();
  // Read after the first restart, so that the increase of 1 checked below belongs to the second
  // alone.
  const INT4 generation = mGetWorkBook()->generation;

  // A restart closes them.
  EXPECT_EQ(mFRestartWindows(), 1);
  // The links come back first, then the Session window, and the data windows close before the
  // graphics restart. Raising comes last, Session before Data, as no z-order keys are stored.
  const std::vector<std::string> expected = {"dde",        "reset lines",        "startup line", "place Session 0",
                                             "close data windows", "graphics", "top Session",  "top Data"};
  // The Session text is cleared on every restart but the first of the program run.
  std::vector<std::string> calls;
  for (const std::string& call : g_calls)
    if (call != "clear text") calls.push_back(call);
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(mGetWorkBook()->generation, generation + 1);
  EXPECT_EQ(mGetPlacementKind(), 7);

  // Reset so that the 1 checked below must come from the third restart.
  session.cleared = -1;
  const INT4& cleared = session.cleared;
  mFRestartWindows();
  EXPECT_EQ(cleared, 1);
}

}  // namespace
