// Start-up's reading of the command line and its check of the support files.
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compute/WindowSideState.h"
#include "shell/CommandLineFiles.h"
#include "shell/ShellFrame.h"
#include "shell/WindowRestart.h"
#include "test_support.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

// Checks what happens between the raw command line and the creation of the frame. The first tests
// split a wide argument string into a print flag and upper-cased names, then pass the result
// through the classifier into a queue that is emptied one name at a time. The later ones point the
// program at a temporary folder holding chosen support files and compare return codes and recorded
// message boxes. Tests that change program-wide state hold a session state guard, and the two that
// run the program's main function expect it to return before a frame exists.
struct CommandLineCase {
  const wchar_t* arguments;
  bool print;
  std::vector<std::string> files;
};

TEST(CommandLineFiles, SplitsUpperCasesAndFindsThePrintRequest) {
  const CommandLineCase cases[] = {
      {L"/p file.qxw", true, {"FILE.QXW"}},
      {L"/Pdata.qxt", true, {"DATA.QXT"}},
      {L"/p a.qxw b.qxg", true, {"A.QXW"}},  // only the first name is printed
      {L"/P", true, {}},
      {L"a.qxw b.qxj", false, {"A.QXW", "B.QXJ"}},
      {L"\"C:\\My Files\\run.v2.qvx\" b.qxj", false, {"C:\\MY FILES\\RUN.V2.QVX", "B.QXJ"}},
      {L"name.with.dots.qvx   other", false, {"NAME.WITH.DOTS.QVX", "OTHER"}},
      {L"\"open name.qvx", false, {"OPEN NAME.QVX"}},  // an unclosed quote runs to the end
      {L"", false, {}},
      {L"   ", false, {}},
  };
  // A failing print flag is labelled with the length of its argument string, so "/P" reports 2.
  for (const CommandLineCase& c : cases) {
    const CommandLineRequest request = mSplitCommandLine(c.arguments);
    EXPECT_EQ(request.print, c.print) << static_cast<int>(std::wstring(c.arguments).size());
    EXPECT_EQ(request.files, c.files);
  }
}

// Only the names that come back are checked: a line that yields no names at all also passes.
TEST(CommandLineFiles, AGarbledLineGivesNoEmptyName) {
  for (const wchar_t* garbled : {L"\"\" \"\"\"", L"\\\\\"", L"\t\"/p", L"/p \"\"", L". .. ..."}) {
    for (const std::string& name : mSplitCommandLine(garbled).files) EXPECT_FALSE(name.empty());
  }
}

TEST(CommandLineFiles, TheQueueHandsOutTheNamesInOrderOnce) {
  qvxtest::SessionStateGuard guard;
  EXPECT_EQ(mClassifyCommandLine(mSplitCommandLine(L"a.qxw b.qxj")), 0u);
  ASSERT_EQ(mQueuedCommandLineFiles(), 2u);
  std::string name;
  ASSERT_TRUE(mTakeCommandLineFile(name));
  EXPECT_EQ(name, "A.QXW");
  ASSERT_TRUE(mTakeCommandLineFile(name));
  EXPECT_EQ(name, "B.QXJ");
  EXPECT_FALSE(mTakeCommandLineFile(name));

  // The queue was emptied above, so the name taken next can only come from this print request,
  // which the classifier reports through its return value.
  EXPECT_EQ(mClassifyCommandLine(mSplitCommandLine(L"/p file.qxw")), kFramePrintFile);
  ASSERT_TRUE(mTakeCommandLineFile(name));
  EXPECT_EQ(name, "FILE.QXW");
}

// A folder of its own with some of the support files in it.
class SupportFolder {
 public:
  // The folder name depends only on the process id, so two objects alive at once would share one
  // folder, and the second would wipe the first's files. Removing the folder first also clears
  // what an interrupted run left behind.
  explicit SupportFolder(std::vector<std::string> present) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    path_ = std::filesystem::path(temp) / ("qvx_support_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    // Writing an empty string still creates the file, and the temporary stream closes it at the
    // end of the statement.
    for (const std::string& name : present) std::ofstream(path_ / name) << "";
  }
  ~SupportFolder() { std::filesystem::remove_all(path_); }
  // The trailing backslash lets a file name be appended directly.
  std::string Prefix() const { return path_.string() + "\\"; }

 private:
  std::filesystem::path path_;
};

// The rows fix the order of the check: with only QXS12.INX and QXS12CMD.CMD present, QXS12.DLG is
// named, and with nothing present it is still the only one reported. The files are empty, so
// presence alone satisfies the check.
TEST(SupportFiles, TheFirstMissingFileIsNamedInTheBox) {
  struct Case {
    std::vector<std::string> present;
    const char* missing;  // nullptr: all present
  } cases[] = {
      {{}, "QXS12.DLG"},
      {{"QXS12.DLG"}, "QXS12.INX"},
      {{"QXS12.DLG", "QXS12.INX"}, "QXS12CMD.CMD"},
      {{"QXS12.INX", "QXS12CMD.CMD"}, "QXS12.DLG"},
      {{"QXS12.DLG", "QXS12.INX", "QXS12CMD.CMD"}, nullptr},
  };
  for (const Case& c : cases) {
    // Folder and recorder are made anew for each row, so the box count starts at zero and the
    // previous row's files are gone.
    SupportFolder folder(c.present);
    qvxtest::PromptRecorder prompts;
    const INT4 result = mCheckSupportFiles(folder.Prefix());
    if (c.missing == nullptr) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(prompts.count(), 0u);
      continue;
    }
    EXPECT_EQ(result, 1);
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_NE(prompts.last().text.find(folder.Prefix() + c.missing), std::string::npos) << prompts.last().text;
    EXPECT_NE(prompts.last().text.find(
                  "File not found in current directory, PATH, or directory from which QUORVEX was started"),
              std::string::npos);
  }
}

TEST(SupportFiles, AMissingFileEndsTheProgramWithExitCodeOne) {
  qvxtest::SessionStateGuard guard;
  SupportFolder folder({"QXS12.DLG", "QXS12CMD.CMD"});
  mShell().supportFolder = folder.Prefix();
  qvxtest::PromptRecorder prompts;
  const int code = mQvxAppMain(GetModuleHandleA(nullptr), nullptr, CommandLineRequest{}, SW_HIDE);
  EXPECT_EQ(code, 1);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("QXS12.INX"), std::string::npos);
  EXPECT_EQ(mShell().frame, nullptr);
}

LRESULT CALLBACK NoProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcA(window, message, w, l);
}

// "GraphChild" already taken in the program's module: the graph window library
// cannot register its class, and the program ends before its frame exists.
TEST(StartUp, AFailedGraphClassEndsTheProgramBeforeTheFrame) {
  qvxtest::SessionStateGuard guard;
  const HINSTANCE self = GetModuleHandleA(nullptr);
  // Registering a class name twice for one module fails, so classes left by earlier tests must go
  // before "GraphChild" can be taken.
  mUnregisterWindowClasses();
  WNDCLASSA taken{};
  taken.lpfnWndProc = &NoProc;
  taken.hInstance = self;
  taken.lpszClassName = "GraphChild";
  ASSERT_NE(RegisterClassA(&taken), 0);
  // The two stops can be told apart: missing support files would give exit code 1, the failed
  // class gives -1.
  SupportFolder empty({});  // a start-up that went on would stop at the support files
  mShell().supportFolder = empty.Prefix();
  qvxtest::PromptRecorder prompts;
  const int code = mQvxAppMain(self, nullptr, CommandLineRequest{}, SW_HIDE);
  EXPECT_EQ(code, -1);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "Error registering window class");
  EXPECT_EQ(mShell().frame, nullptr);
  EXPECT_EQ(FindWindowA("QvxFrame", nullptr), nullptr);
  // What a start-up that stops this early leaves behind.
  mUnregisterWindowClasses();
  // The stack is ended before the shared handle is cleared, so later tests don't find a handle to
  // a dead stack.
  if (const MHANDLE stack = mGetCursorStack()) {
    mCursorTerminate(stack);
    mSetCursorStack(nullptr);
  }
  OleUninitialize();
}

}  // namespace
