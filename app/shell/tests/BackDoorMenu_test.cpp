// The custom-menu plug-in against a stand-in plug-in built with the tests, whose
// answers each test sets.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "compute/VariableAccess.h"
#include "dataedit/CellEdits.h"
#include "dialogs/CommandTextSlots.h"
#include "files/ui/NativeWorksheetFiles.h"
#include "session/SessionGenerated.h"
#include "shell/BackDoorMenu.h"
#include "shell/ShellFrame.h"
#include "shell/ShellWindowServices.h"
#include "test_support.h"
#include "worksheet/VariableNames.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

template <typename Fn>
Fn Proc(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

class BackDoorMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = mProgramFolderPath("testmenu.dll");
    // The test holds the plug-in too, to set its answers and read what it saw.
    plugin_ = LoadLibraryA(path_.c_str());
    ASSERT_NE(plugin_, nullptr);
    setMenu_ = Proc<void (*)(const char*, int)>(plugin_, "TestSetMenu");
    addItem_ = Proc<void (*)(const char*, const char*)>(plugin_, "TestAddItem");
    setDispatch_ = Proc<void (*)(int, int, const char*)>(plugin_, "TestSetDispatch");
    frame_ = CreateWindowA("STATIC", "frame", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    bar_ = CreateMenu();
    AppendMenuA(bar_, MF_STRING, 1, "&File");
  }
  void TearDown() override {
    mFreeBackDoorLibrary();
    FreeLibrary(plugin_);
    DestroyMenu(bar_);
    DestroyWindow(frame_);
  }
  INT4 Load(INT4 debug = 0) { return mLoadBackDoorMenu(path_.c_str(), frame_, bar_, debug); }
  // The plug-in's popup: the last entry of the bar.
  HMENU Popup() const { return GetSubMenu(bar_, GetMenuItemCount(bar_) - 1); }
  static std::string Text(HMENU menu, int position) {
    char text[100] = {0};
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
  }
  int DispatchedItem() const { return *reinterpret_cast<int*>(GetProcAddress(plugin_, "gDispatchedItem")); }

  std::string path_;
  HMODULE plugin_ = nullptr;
  void (*setMenu_)(const char*, int) = nullptr;
  void (*addItem_)(const char*, const char*) = nullptr;
  void (*setDispatch_)(int, int, const char*) = nullptr;
  HWND frame_ = nullptr;
  HMENU bar_ = nullptr;
  qvxtest::PromptRecorder prompts_;
};

TEST_F(BackDoorMenuTest, TwentyItemsAreCutToSixteenWithTheMessage) {
  setMenu_("  Site Tools ", 20);
  ASSERT_EQ(Load(), 1);
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "Maximum number of menu items exceeds 16.  Extra items will be ignored.");
  EXPECT_EQ(prompts_.last().caption, "QUORVEX");
  EXPECT_EQ(prompts_.last().style & MB_ICONMASK, static_cast<UINT4>(MB_ICONINFORMATION));
  ASSERT_EQ(GetMenuItemCount(bar_), 2);
  EXPECT_EQ(Text(bar_, 1), "Site Tools");
  ASSERT_EQ(GetMenuItemCount(Popup()), 16);
  EXPECT_EQ(GetMenuItemID(Popup(), 0), 9000u);
  EXPECT_EQ(GetMenuItemID(Popup(), 15), 9015u);
  EXPECT_EQ(Text(Popup(), 15), "Item 15");
  EXPECT_EQ(*reinterpret_cast<HWND*>(GetProcAddress(plugin_, "gInitializedWith")), frame_);
}

TEST_F(BackDoorMenuTest, SubItemsSkipEmptyPiecesAndNumberChoosableEntriesConsecutively) {
  setMenu_("Site", 3);
  addItem_(" Plain ", "");
  addItem_("Group", " First ;  | ;Second;;");
  addItem_("Last", "   ");
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(prompts_.count(), 0u);
  const HMENU popup = Popup();
  ASSERT_EQ(GetMenuItemCount(popup), 3);
  EXPECT_EQ(Text(popup, 0), "Plain");
  EXPECT_EQ(GetMenuItemID(popup, 0), 9000u);
  const HMENU group = GetSubMenu(popup, 1);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(Text(popup, 1), "Group");
  ASSERT_EQ(GetMenuItemCount(group), 3);
  EXPECT_EQ(Text(group, 0), "First");
  EXPECT_EQ(GetMenuItemID(group, 0), 9001u);
  EXPECT_EQ(GetMenuState(group, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(Text(group, 2), "Second");
  EXPECT_EQ(GetMenuItemID(group, 2), 9002u);
  EXPECT_EQ(GetMenuItemID(popup, 2), 9003u);
}

TEST_F(BackDoorMenuTest, AFaultyMenuLeavesTheBarAloneWithItsMessage) {
  struct Case {
    const char* title;
    int count;
    const char* firstName;
    const char* message;
  };
  const Case cases[] = {
      {"Site", 0, nullptr, "No menu items were specified for Quorvex Backdoor."},
      {"Site", 2, "   ", "No menu item was specified for Quorvex Backdoor."},
      {"  ", 1, "Item", "No main menu was specified for Quorvex Backdoor."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    prompts_.clear();
    setMenu_(c.title, c.count);
    if (c.firstName) addItem_(c.firstName, "");
    EXPECT_EQ(Load(), 0);
    ASSERT_EQ(prompts_.count(), 1u);
    EXPECT_EQ(prompts_.last().text, c.message);
    EXPECT_EQ(GetMenuItemCount(bar_), 1);
    EXPECT_EQ(mDispatchBackDoorCommand(9000), 0);  // nothing kept of the failed plug-in
  }
}

TEST_F(BackDoorMenuTest, NoLibraryIsSilentUnlessDebugging) {
  const std::string missing = mProgramFolderPath("no-such-menu.dll");
  EXPECT_EQ(mLoadBackDoorMenu(missing.c_str(), frame_, bar_, 0), 0);
  EXPECT_EQ(prompts_.count(), 0u);
  EXPECT_EQ(mLoadBackDoorMenu(missing.c_str(), frame_, bar_, 1), 0);
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "Unable to load necessary library for Quorvex Backdoor.");
  EXPECT_EQ(GetMenuItemCount(bar_), 1);

  // A library without the plug-in's functions.
  prompts_.clear();
  const std::string other = mProgramFolderPath("testgrid.dll");
  EXPECT_EQ(mLoadBackDoorMenu(other.c_str(), frame_, bar_, 0), 0);
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "Unable to get procedure address for Quorvex Backdoor function.");
  EXPECT_EQ(GetModuleHandleA(other.c_str()), nullptr);
}

TEST_F(BackDoorMenuTest, TheAnswerOfTheDispatchChoosesWhatRuns) {
  setMenu_("Site", 3);
  ASSERT_EQ(Load(), 1);
  MSG msg;
  while (PeekMessageA(&msg, frame_, 0, 0, PM_REMOVE)) {
  }

  // A menu command of the program's own: posted to the frame.
  setDispatch_(1, 4050, "");
  EXPECT_EQ(mDispatchBackDoorCommand(9002), 1);
  EXPECT_EQ(DispatchedItem(), 2);
  ASSERT_TRUE(PeekMessageA(&msg, frame_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 4050u);
  EXPECT_EQ(msg.lParam, 0);
  EXPECT_TRUE(mClgCommandText(2).empty());

  // Command text: queued to run as if typed.
  setDispatch_(7, 0, "Describe C1");
  EXPECT_EQ(mDispatchBackDoorCommand(9000), 7);
  EXPECT_EQ(mClgCommandText(2), "Describe C1");
  EXPECT_TRUE(mSessionGeneratedTextPending());
  EXPECT_FALSE(PeekMessageA(&msg, frame_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(prompts_.count(), 0u);

  // Handled, but neither.
  mClgFreeCommandText(2);
  setDispatch_(1, 0, "");
  EXPECT_EQ(mDispatchBackDoorCommand(9001), 1);
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "No command was specified for Quorvex Backdoor.");
  EXPECT_TRUE(mClgCommandText(2).empty());

  // Not handled: nothing at all, even with a command or text given.
  setDispatch_(0, 4050, "Describe C1");
  EXPECT_EQ(mDispatchBackDoorCommand(9001), 0);
  EXPECT_EQ(prompts_.count(), 1u);
  EXPECT_TRUE(mClgCommandText(2).empty());
  EXPECT_FALSE(PeekMessageA(&msg, frame_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
}

// Start-up looks in the program's folder, which holds no plug-in; the setting in
// the initialisation file decides whether that is said.
TEST(BackDoorStartUp, AMissingPlugInIsReportedOnlyWithDebugBackDoorSet) {
  qvxtest::SessionStateGuard guard;
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::string ini = std::string(folder) + "qvx_backdoor.ini";
  const HMENU bar = CreateMenu();
  mShell().mainMenu = bar;
  mSetIniFileName(ini.c_str());
  struct Case {
    const char* setting;  // null: no key
    size_t prompts;
  };
  for (const Case& c : {Case{nullptr, 0}, Case{"0", 0}, Case{"1", 1}}) {
    SCOPED_TRACE(c.setting ? c.setting : "no key");
    std::remove(ini.c_str());
    if (c.setting) WritePrivateProfileStringA("General", "Debug BackDoor", c.setting, ini.c_str());
    qvxtest::PromptRecorder prompts;
    EXPECT_EQ(mInitBackDoorMenu(), 0);
    ASSERT_EQ(prompts.count(), c.prompts);
    if (c.prompts) {
      EXPECT_EQ(prompts.last().text, "Unable to load necessary library for Quorvex Backdoor.");
    }
    EXPECT_EQ(GetMenuItemCount(bar), 0);
  }
  std::remove(ini.c_str());
  DestroyMenu(bar);
}

TEST(BackDoorServices, TheProgramExportsTheTableByNameAndTheFrameIgnoresTheMessage) {
  using GetServices = void (*)(void**);
  const auto get = Proc<GetServices>(GetModuleHandleA(nullptr), "mGetBackDoorServices");
  ASSERT_NE(get, nullptr);
  void* table[kBackDoorServiceCount + 1];
  for (void*& slot : table) slot = &table;
  get(table);
  // Every slot holds a service: the plug-in calls them by position, and a null one
  // would send it to address 0. The slots once left empty, by the table's order.
  for (int slot = 0; slot < kBackDoorServiceCount; ++slot) EXPECT_NE(table[slot], nullptr) << "slot " << slot;
  const struct {
    int slot;
    const void* service;
  } filled[] = {{2, reinterpret_cast<void*>(&mIsVarDeletable)},
                {17, reinterpret_cast<void*>(&mIsRCNamed)},
                {18, reinterpret_cast<void*>(&mDERefreshDataExtent)},
                {19, reinterpret_cast<void*>(&mIsValidVariableName)},
                {20, reinterpret_cast<void*>(&mNeedsNewWorksheet)}};
  for (const auto& f : filled) EXPECT_EQ(table[f.slot], f.service) << "slot " << f.slot;
  EXPECT_EQ(table[kBackDoorServiceCount], &table);  // nothing written beyond the table

  // An address arriving with the message is never written to: one that points
  // nowhere would fault.
  EXPECT_EQ(kBackDoorServicesMessage, 10024u);
  EXPECT_EQ(mFrameWndProc(nullptr, kBackDoorServicesMessage, 0, 1), 0);
}

}  // namespace
