// The custom-menu plug-in against a stand-in plug-in built with the tests, whose
// answers each test sets.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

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

// The plug-in's frame: a plain window whose requests for the services go to the
// frame's procedure.
WNDPROC g_plainProc = nullptr;
LRESULT CALLBACK PlugInFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kBackDoorServicesMessage) return mFrameWndProc(window, message, wParam, lParam);
  return CallWindowProcA(g_plainProc, window, message, wParam, lParam);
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
    ASSERT_NE(frame_, nullptr);
    g_plainProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(frame_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PlugInFrameProc)));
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

TEST(BackDoorServices, TheProgramExportsTheTableByName) {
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
}

// The services a plug-in asks the frame for with message 10024, from the stand-in
// plug-in loaded as the program loads one.
class BackDoorServicesTest : public BackDoorMenuTest {
 protected:
  void SetUp() override {
    BackDoorMenuTest::SetUp();
    if (HasFatalFailure()) return;
    setMenu_("Site", 1);
    ASSERT_EQ(Load(), 1);
    request_ = Proc<LRESULT (*)(void**, UINT)>(plugin_, "TestRequestServices");
    ASSERT_NE(request_, nullptr);
  }
  // The plug-in's request: the frame's answer, -1 when none came within 10 s.
  LRESULT Request(void* address) const { return request_(static_cast<void**>(address), 10000); }

  LRESULT (*request_)(void**, UINT) = nullptr;
};

TEST_F(BackDoorServicesTest, APlugInOfTheProgramsThreadGetsTheTwentyThreeServices) {
  EXPECT_EQ(kBackDoorServicesMessage, 10024u);
  void* expected[kBackDoorServiceCount] = {};
  mGetBackDoorServices(expected);
  void* table[kBackDoorServiceCount + 1];
  for (void*& slot : table) slot = &table;
  EXPECT_EQ(Request(table), kBackDoorServiceCount);
  for (int slot = 0; slot < kBackDoorServiceCount; ++slot) {
    EXPECT_NE(table[slot], nullptr) << "slot " << slot;
    EXPECT_EQ(table[slot], expected[slot]) << "slot " << slot;
  }
  EXPECT_EQ(table[kBackDoorServiceCount], &table);  // nothing written beyond the table
}

// Sent from another thread (InSendMessage is true in the frame), as a message from
// another process arrives: the address may mean anything here.
TEST_F(BackDoorServicesTest, ARequestSentFromAnotherThreadFillsNothing) {
  void* table[kBackDoorServiceCount];
  for (void*& slot : table) slot = &table;
  constexpr LRESULT kNoAnswerYet = -2;
  std::atomic<LRESULT> answer{kNoAnswerYet};
  std::thread other([&] { answer = Request(table); });
  // The frame's thread takes the sent message while it pumps; the other thread
  // gives up after its own 10 s at the latest.
  const ULONGLONG deadline = GetTickCount64() + 15000;
  while (answer == kNoAnswerYet && GetTickCount64() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  other.join();
  EXPECT_EQ(answer, 0);
  for (int slot = 0; slot < kBackDoorServiceCount; ++slot) EXPECT_EQ(table[slot], &table) << "slot " << slot;
}

TEST_F(BackDoorServicesTest, MemoryTheProgramCannotWriteForTheWholeTableGetsNothing) {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  const size_t page = system.dwPageSize;
  const size_t tableBytes = kBackDoorServiceCount * sizeof(void*);
  constexpr unsigned char kFill = 0xA5;
  const auto commit = [&](DWORD protection) {
    return static_cast<unsigned char*>(VirtualAlloc(nullptr, page, MEM_RESERVE | MEM_COMMIT, protection));
  };
  // Read-only: filled first, then protected.
  unsigned char* const readOnly = commit(PAGE_READWRITE);
  ASSERT_NE(readOnly, nullptr);
  std::memset(readOnly, kFill, page);
  DWORD was = 0;
  ASSERT_TRUE(VirtualProtect(readOnly, page, PAGE_READONLY, &was));
  unsigned char* const guarded = commit(PAGE_READWRITE | PAGE_GUARD);
  ASSERT_NE(guarded, nullptr);
  // Two pages reserved, only the first committed: a table that starts one slot
  // too late to end inside it.
  auto* const shortRegion = static_cast<unsigned char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE, PAGE_NOACCESS));
  ASSERT_NE(shortRegion, nullptr);
  ASSERT_NE(VirtualAlloc(shortRegion, page, MEM_COMMIT, PAGE_READWRITE), nullptr);
  std::memset(shortRegion, kFill, page);
  unsigned char* const tooShort = shortRegion + page - tableBytes + sizeof(void*);
  // Released last, so that no other region of the test takes its place.
  unsigned char* const released = commit(PAGE_READWRITE);
  ASSERT_TRUE(VirtualFree(released, 0, MEM_RELEASE));

  const struct {
    const char* what;
    void* address;
  } cases[] = {{"no address", nullptr},
               {"an address in the first page", reinterpret_cast<void*>(16)},
               {"read-only memory", readOnly},
               {"a guard page", guarded},
               {"released memory", released},
               {"writable memory one slot short of the table", tooShort}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Request(c.address), 0);
  }
  const auto untouched = [&](const unsigned char* from, size_t bytes) {
    return std::all_of(from, from + bytes, [&](unsigned char b) { return b == kFill; });
  };
  EXPECT_TRUE(untouched(readOnly, page));
  EXPECT_TRUE(untouched(shortRegion, page));
  // The guard is still there: the request did not touch the page.
  MEMORY_BASIC_INFORMATION info{};
  ASSERT_NE(VirtualQuery(guarded, &info, sizeof info), 0u);
  EXPECT_TRUE(info.Protect & PAGE_GUARD);
  for (void* region : {static_cast<void*>(readOnly), static_cast<void*>(guarded), static_cast<void*>(shortRegion)})
    VirtualFree(region, 0, MEM_RELEASE);
}

}  // namespace
