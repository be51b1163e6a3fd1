// The window side's help: the common dialogs' help contexts by title, the answer to
// their help message, the entry points the graph library finds by name, and help
// without its file.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "worksheet/tests/session_state_test_support.h"
#include "qvxservice.h"
#include "shell/Help.h"
#include "shell/HistoryWindow.h"
#include "shell/ShellWindowServices.h"
#include "test_support.h"

namespace {

struct HelpCall {
  UINT4 command, data;
  std::string file;
};

class RecordedHelp : public ShellWindowActions {
 public:
  void callHelp(MHWND, const char* file, UINT4 command, uintptr_t data) override {
    calls.push_back({command, static_cast<UINT4>(data), file ? file : ""});
  }
  std::vector<HelpCall> calls;
};

class HelpTest : public qvxtest::FreshSessionTest {
 protected:
  RecordedHelp help_;
};

TEST_F(HelpTest, DialogTitlesChooseTheirContexts) {
  // Each title is given while the context of "Open Graph" (14000) is set.
  struct Case {
    const char* title;
    INT4 context;
  } cases[] = {
      {"Open File", 13900},
      {"Import Text File", 9102},
      {"Export Data", 9201},
      {"Run an Exec", 9401},
      {"Save Session Window As", 13940},
      {"Print Setup", 13955},
      {"Print Graph", 13950},
      // The longer key stands first: not the context of "Font".
      {"Worksheet Font Selection", 2330},
      {"Font Selection", 55399},
      // The History and Info windows' titles match nothing: the context stays.
      {"Save Window As", 14000},
      {"Print Window", 14000},
      {"open file", 14000},  // keys are matched with case
      {"", 14000},
  };
  for (const Case& c : cases) {
    ASSERT_NE(SetDialogHelp("Open Graph"), 0);
    EXPECT_EQ(SetDialogHelp(c.title) != 0, c.context != 14000) << c.title;
    EXPECT_EQ(mGetDialogHelpContext(), c.context) << c.title;
  }
  ClearDialogHelp();
  EXPECT_EQ(mGetDialogHelpContext(), 0);
}

TEST_F(HelpTest, TheHelpMessageOpensTheDialogsContextOrTheContents) {
  ServiceOverride installed(mShellWindowActions, mSetShellWindowActions, help_);
  mSetHelpFileName("C:\\Q\\QVXAPP.HLP");
  SetDialogHelp("Save Session Window As");
  mDialogHelpRequest();
  ClearDialogHelp();
  mDialogHelpRequest();
  ASSERT_EQ(help_.calls.size(), 2u);
  EXPECT_EQ(help_.calls[0].command, kHelpContext);
  EXPECT_EQ(help_.calls[0].data, 13940u);
  EXPECT_EQ(help_.calls[0].file, "C:\\Q\\QVXAPP.HLP");
  EXPECT_EQ(help_.calls[1].command, kHelpContents);
  EXPECT_EQ(help_.calls[1].data, 0u);
}

TEST_F(HelpTest, TheHistoryAndInfoWindowsAnswerTheHelpMessageAndFunctionKeyOne) {
  ServiceOverride installed(mShellWindowActions, mSetShellWindowActions, help_);
  const HWND window = CreateWindowExA(0, "STATIC", "History", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const UINT message = mCommonDialogHelpMessage();
  ASSERT_NE(message, 0u);
  LRESULT result = 1;
  SetDialogHelp("Open File");
  EXPECT_TRUE(mTextWindowMessage(window, nullptr, message, 0, 0, result));
  ClearDialogHelp();
  EXPECT_TRUE(mTextWindowMessage(window, nullptr, message, 0, 0, result));
  SetDialogHelp("Open File");
  EXPECT_TRUE(mTextWindowMessage(window, nullptr, WM_KEYDOWN, VK_F1, 0, result));  // F1: the contents
  DestroyWindow(window);
  ASSERT_EQ(help_.calls.size(), 3u);
  EXPECT_EQ(help_.calls[0].command, kHelpContext);
  EXPECT_EQ(help_.calls[0].data, 13900u);
  EXPECT_EQ(help_.calls[1].command, kHelpContents);
  EXPECT_EQ(help_.calls[2].command, kHelpContents);
}

TEST_F(HelpTest, TheGraphLibraryFindsTheEntryPointsByName) {
  const HMODULE program = GetModuleHandleA(nullptr);
  for (const char* name : {"mWHelp", "mGetHelpFileName", "SetDialogHelp", "ClearDialogHelp", "mGetIndicatorSwitch"})
    EXPECT_NE(GetProcAddress(program, name), nullptr) << name;

  // The help file name into the library's buffer, and help with the library's own
  // file through the frame.
  mSetHelpFileName("C:\\Q\\QVXAPP.HLP");
  using GetName = void (*)(char*);
  char buffer[MAX_PATH];
  std::memset(buffer, 'x', sizeof buffer);
  reinterpret_cast<GetName>(reinterpret_cast<void*>(GetProcAddress(program, "mGetHelpFileName")))(buffer);
  EXPECT_STREQ(buffer, "C:\\Q\\QVXAPP.HLP");

  ServiceOverride installed(mShellWindowActions, mSetShellWindowActions, help_);
  using Help = void (*)(const INT4*, const INT4*, const char*);
  const INT4 command = 1, context = 55426;
  reinterpret_cast<Help>(reinterpret_cast<void*>(GetProcAddress(program, "mWHelp")))(&command, &context, "C:\\G\\GRAPH.HLP");
  ASSERT_EQ(help_.calls.size(), 1u);
  EXPECT_EQ(help_.calls[0].command, 1u);
  EXPECT_EQ(help_.calls[0].data, 55426u);
  EXPECT_EQ(help_.calls[0].file, "C:\\G\\GRAPH.HLP");
}

TEST_F(HelpTest, AMissingHelpFileGivesOneBoxButQuittingIsPassedOn) {
  qvxtest::PromptRecorder boxes;
  const char* missing = "Z:\\no\\such\\QVXAPP.HLP";
  for (UINT4 command : {kHelpContext, kHelpContents}) {
    boxes.clear();
    mCallHelp(nullptr, missing, command, 12);
    ASSERT_EQ(boxes.count(), 1u) << command;
    EXPECT_EQ(boxes.last().text, "This option is not installed.");
    EXPECT_EQ(boxes.last().caption, "Quorvex");
    EXPECT_EQ(boxes.last().style & MB_ICONMASK, static_cast<UINT4>(MB_ICONINFORMATION));
  }
  // Quitting help when none runs is no failure: no box at all.
  boxes.clear();
  mCallHelp(nullptr, missing, kHelpQuit, 0);
  EXPECT_EQ(boxes.count(), 0u);
}

}  // namespace
