// The table control binding against stand-in libraries built with the tests: one
// with every function, one lacking "mTableControlGetActiveCell".
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "files/ui/ProgramFolder.h"
#include "tablecontrol/TableControl.h"
#include "test_support.h"

namespace table_control_test {

using Arg = TableControlBinding::Arg;

// What the stand-in library saw last.
struct GridProbe {
  // GetProcAddress also finds exported data, so these pointers look straight into the library's
  // variables. They need the library loaded when the probe is made and must not be read after it
  // is freed.
  explicit GridProbe(HMODULE module)
      : lastCall(reinterpret_cast<const char*>(GetProcAddress(module, "gLastCall"))),
        lastArgs(reinterpret_cast<const Arg*>(GetProcAddress(module, "gLastArgs"))),
        calls(reinterpret_cast<const int*>(GetProcAddress(module, "gCalls"))) {}
  const char* lastCall;
  const Arg* lastArgs;
  const int* calls;
};

// The binding is shared by the whole process, so each test chooses its library and TearDown puts
// the state back for the next one.
class TableControlTest : public ::testing::Test {
 protected:
  // Only names the file; loading waits until something binds.
  void Use(const char* library) {
    path_ = mMakeProgramDirPath(library);
    mSetTableControlLibraryPath(path_.c_str());
  }
  // GetModuleHandleA does not add a reference, so asking does not keep the library loaded.
  HMODULE Loaded() const { return GetModuleHandleA(path_.c_str()); }
  void TearDown() override {
    // Release rather than plain unload, since a test that stops after preloading would otherwise
    // leave the library kept for the next test.
    mReleaseTableControl();
    mSetTableControlLibraryPath(nullptr);
  }
  std::string path_;
  qvxtest::PromptRecorder prompts_;
};

HWND const kTable = reinterpret_cast<HWND>(static_cast<std::intptr_t>(0x4711));

TEST_F(TableControlTest, EveryOperationPassesTheTableWindowAndItsArgumentsThrough) {
  Use("testgrid.dll");
  TableControlBinding table;
  HINSTANCE const instance = reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(0x1234));
  ASSERT_EQ(table.Register(instance), 1);
  ASSERT_NE(Loaded(), nullptr);
  // Possible only after Register, which is what loads the library.
  GridProbe grid(Loaded());
  EXPECT_STREQ(grid.lastCall, "Register");
  EXPECT_EQ(grid.lastArgs[0], 0x1234);
  int initRecord = 0;
  EXPECT_EQ(table.Init(kTable, &initRecord), 103);
  EXPECT_EQ(grid.lastArgs[0], 0x4711);
  EXPECT_EQ(grid.lastArgs[1], reinterpret_cast<Arg>(&initRecord));

  struct Case {
    const char* name;
    std::function<INT4(TableControlBinding&)> call;
    INT4 result;
    int argCount;  // after the table window: 1, 2, 3, ...
  };
  int cell[2] = {0, 0};
  // The arguments are 1, 2, 3 and so on by position, so a swapped or dropped one shows up:
  // SetColumnString must leave 1, 2, 3 in slots 1 to 3, after the window in slot 0.
  const Case cases[] = {
      {"SetColumnString", [](auto& t) { return t.SetColumnString(1, 2, 3); }, 104, 3},
      {"SetComboboxChoices", [](auto& t) { return t.SetComboboxChoices(1, 2); }, 105, 2},
      {"GetColumnString", [](auto& t) { return t.GetColumnString(1, 2, 3, 4); }, 106, 4},
      {"SetColumnStyle", [](auto& t) { return t.SetColumnStyle(1, 2); }, 107, 2},
      {"SetColLabelText", [](auto& t) { return t.SetColLabelText(1, 2); }, 108, 2},
      {"GetColLabelText", [](auto& t) { return t.GetColLabelText(1, 2, 3); }, 109, 3},
      {"GetColTextLimit", [](auto& t) { return t.GetColTextLimit(1); }, 110, 1},
      {"SetColTextLimit", [](auto& t) { return t.SetColTextLimit(1, 2); }, 111, 2},
      {"SetColCellBkColor", [](auto& t) { return t.SetColCellBkColor(1, 2, 3); }, 112, 3},
      {"SetFocus", [](auto& t) { return t.SetFocus(1, 2); }, 113, 2},
      {"SetColumnWidth", [](auto& t) { return t.SetColumnWidth(1, 2); }, 114, 2},
      {"GetColumnWidth", [](auto& t) { return t.GetColumnWidth(1); }, 115, 1},
      {"Invalidate", [](auto& t) { return t.Invalidate(); }, 116, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(table), c.result);
    EXPECT_STREQ(grid.lastCall, c.name);
    EXPECT_EQ(grid.lastArgs[0], 0x4711);
    for (int i = 1; i <= c.argCount; ++i) EXPECT_EQ(grid.lastArgs[i], i);
  }
  // Kept out of the table because its argument is an address, not a small number.
  EXPECT_EQ(table.GetActiveCell(cell), 117);
  EXPECT_EQ(grid.lastArgs[1], reinterpret_cast<Arg>(cell));

  // No result place: 0, and the library is not called.
  const int callsBefore = *grid.calls;
  EXPECT_EQ(table.GetActiveCell(nullptr), 0);
  EXPECT_EQ(*grid.calls, callsBefore);

  // Unregister hands the library the registering instance and then frees it.
  EXPECT_EQ(table.Unregister(), 102);
  // From here on the probe's pointers lead into a freed library and are not read again.
  EXPECT_FALSE(mTableControlLoaded());
  EXPECT_EQ(Loaded(), nullptr);
  EXPECT_EQ(table.Invalidate(), 0);
  EXPECT_EQ(prompts_.count(), 0u);
}

TEST_F(TableControlTest, ALibraryLackingOneNameMakesEveryTableCallReturnZeroWithoutAMessage) {
  Use("testgrid_partial.dll");
  TableControlBinding table;
  EXPECT_EQ(table.Register(nullptr), 0);
  EXPECT_FALSE(table.registered());
  // The missing name is the last one looked up, so the library loads and sixteen names resolve
  // before binding fails.
  EXPECT_TRUE(mTableControlLoaded());
  GridProbe grid(Loaded());
  EXPECT_EQ(*grid.calls, 0);
  int cell[2] = {0, 0};
  EXPECT_EQ(table.Init(kTable, nullptr), 0);
  EXPECT_EQ(table.SetColumnString(1, 2, 3), 0);
  EXPECT_EQ(table.GetColumnString(1, 2, 3, 4), 0);
  EXPECT_EQ(table.GetColumnWidth(1), 0);
  EXPECT_EQ(table.Invalidate(), 0);
  EXPECT_EQ(table.GetActiveCell(cell), 0);
  // An object that never registered does not unload either, so the module stays until the explicit
  // unload at the end.
  EXPECT_EQ(table.Unregister(), 0);
  EXPECT_EQ(*grid.calls, 0);
  // A later dialog tries again, and fails the same way.
  TableControlBinding again;
  // This attempt finds the module already loaded and repeats only the name lookup.
  EXPECT_EQ(again.Register(nullptr), 0);
  EXPECT_EQ(prompts_.count(), 0u);
  mUnloadTableControl();
  EXPECT_EQ(Loaded(), nullptr);
}

TEST_F(TableControlTest, AMissingLibraryIsExplainedAndTheTableStaysInert) {
  Use("no-such-grid.dll");
  TableControlBinding table;
  EXPECT_EQ(table.Register(nullptr), 0);
  // Exactly one message: only the failed load reports, and the calls after it return 0 quietly.
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_NE(prompts_.last().text.find("no-such-grid.dll"), std::string::npos);
  EXPECT_NE(prompts_.last().text.find("Due to this error, QUORVEX cannot display the dialog you have requested."),
            std::string::npos);
  EXPECT_EQ(table.SetFocus(1, 2), 0);
}

// The library is looked for by its full name in the program's folder, never by
// its bare name through the search path: the module bound is the library built
// beside the program, loaded from that full path.
TEST_F(TableControlTest, TheLibraryIsLoadedByFullPathFromTheProgramsFolder) {
  // Null drops any override, so the path is built from the library's own name.
  mSetTableControlLibraryPath(nullptr);
  const std::string path = mMakeProgramDirPath("QVXGRID.DLL");
  ASSERT_EQ(mBindTableControl(), 1);
  const HMODULE module = GetModuleHandleA(path.c_str());
  ASSERT_NE(module, nullptr);
  char loaded[MAX_PATH] = {};
  GetModuleFileNameA(module, loaded, sizeof loaded);
  // Compared without regard to case, because Windows may report the same path in different case.
  EXPECT_EQ(lstrcmpiA(loaded, path.c_str()), 0) << loaded;
  EXPECT_EQ(prompts_.count(), 0u);
}

TEST_F(TableControlTest, APreloadedLibraryStaysLoadedAcrossDialogsUntilReleased) {
  Use("testgrid.dll");
  ASSERT_EQ(mPreloadTableControl(), 1);
  for (int dialog = 0; dialog < 2; ++dialog) {
    TableControlBinding table;
    ASSERT_EQ(table.Register(nullptr), 1);
    EXPECT_EQ(table.Unregister(), 102);
    // Unregister did ask for the unload, but the keep-loaded mark made it return early.
    EXPECT_NE(Loaded(), nullptr);
  }
  mReleaseTableControl();
  EXPECT_EQ(Loaded(), nullptr);
}

TEST_F(TableControlTest, WithoutPreloadingEachDialogLoadsAndFreesTheLibrary) {
  Use("testgrid.dll");
  for (int dialog = 0; dialog < 2; ++dialog) {
    TableControlBinding table;
    ASSERT_EQ(table.Register(nullptr), 1);
    EXPECT_NE(Loaded(), nullptr);
    table.Unregister();
    // With no preload the library goes with each Unregister, so the second round has to load and
    // bind it afresh.
    EXPECT_EQ(Loaded(), nullptr);
  }
}

}  // namespace table_control_test
