// Starting a server program on demand: the offer, the command line, the file
// dialog when the name cannot be started, the wait, and the initialisation file.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <fstream>
#include <string>
#include <vector>

#include "link_test_support.h"
#include "test_support.h"

namespace server_start_test {

using namespace qvxlink;

// Records the platform calls of a start; CreateServerProcess succeeds for the
// command lines listed in `startable`, and the dialog answers `chosen` (empty:
// cancelled).
class RecordingPlatform : public ServerStartPlatform {
 public:
  // Construction puts this object in place of the current platform and keeps the old one.
  // Destruction puts the old one back, so a test's calls are recorded only while the object is in
  // scope.
  RecordingPlatform() : previous_(mSetServerStartPlatform(this)) {}
  ~RecordingPlatform() override { mSetServerStartPlatform(previous_); }

  // The started list holds every command line that was tried, including those that failed.
  std::vector<std::string> startable, started;
  std::string chosen;
  std::string dialogFile, dialogFilter, dialogTitle;
  DWORD dialogFlags = 0, dialogFilterIndex = 0;
  int dialogs = 0;
  std::vector<UINT4> waits;

  bool CreateServerProcess(char* commandLine) override {
    started.push_back(commandLine);
    // The whole command line must match, quotes included.
    for (const std::string& s : startable)
      if (s == commandLine) return true;
    return false;
  }
  INT4 ShowOpenDialog(void* openFileName) override {
    auto* ofn = static_cast<OPENFILENAMEA*>(openFileName);
    ++dialogs;
    // The proposed name is copied now, because the chosen file is later written over the same
    // buffer.
    dialogFile = ofn->lpstrFile;
    const char* filter = ofn->lpstrFilter;
    // The filter is a pair of texts, each closed by a zero. Plain assignment stops at the first
    // zero, so the second text is read from one past it, and the two are joined with a bar for
    // comparison.
    dialogFilter = filter;
    dialogFilter += '|';
    dialogFilter += filter + strlen(filter) + 1;
    dialogTitle = ofn->lpstrTitle;
    dialogFlags = ofn->Flags;
    dialogFilterIndex = ofn->nFilterIndex;
    if (chosen.empty()) return 0;
    // As with the real dialog, the choice is returned in the caller's own buffer, so it has to fit
    // there.
    strcpy(ofn->lpstrFile, chosen.c_str());
    return 1;
  }
  // Only the length is noted and no time passes, which keeps the tests fast.
  void Wait(UINT4 milliseconds) override { waits.push_back(milliseconds); }

 private:
  ServerStartPlatform* previous_;
};

// The offer comes before any attempt to start: answering No ends the call with 0 and an empty list
// of command lines.
TEST(ServerStart, DeclinedOfferStartsNothing) {
  qvxtest::PromptRecorder prompts;
  prompts.Answer(IDNO);
  RecordingPlatform platform;
  EXPECT_EQ(mIpcStartServerApp("Excel", "Sheet1"), 0);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().caption, "Error opening DDE link");
  EXPECT_EQ(prompts.last().text,
            "Server: Excel  Topic: Sheet1\n\nERROR: Unable to establish connection with above server. Either the "
            "Server is not active or the Topic is not supported. \n\nACTION: Would you like to try and start this "
            "Server for this Topic ?");
  // The mask limits the check to these bits, so further style bits would not fail it.
  EXPECT_EQ(prompts.last().style & (MB_YESNO | MB_ICONQUESTION), UINT4(MB_YESNO | MB_ICONQUESTION));
  EXPECT_TRUE(platform.started.empty());
}

// The program is one quoted argument, the topic another (none for System in any
// case), so no text given can add arguments of its own.
TEST(ServerStart, CommandLines) {
  struct Case {
    const char* program;
    const char* topic;
    const char* line;
  } cases[] = {
      {"Excel", "Sheet1", "\"Excel\" \"Sheet1\""},
      {"Excel", "system", "\"Excel\""},
      {"Excel", "SYSTEM", "\"Excel\""},
      {"C:\\Program Files\\Calc\\calc.exe", "My Sheet", "\"C:\\Program Files\\Calc\\calc.exe\" \"My Sheet\""},
      {"calc", "a\" /evil \"b", "\"calc\" \"a\\\" /evil \\\"b\""},
      {"calc", "C:\\data\\", "\"calc\" \"C:\\data\\\\\""},
      {"calc", "", "\"calc\""},
      {"ca\"lc", "Sheet1", ""},  // no program file has a quote in its name
  };
  for (const Case& c : cases) EXPECT_EQ(mServerCommandLine(c.program, c.topic), c.line) << c.program << c.topic;
}

TEST(ServerStart, NameThatCannotStartIsOfferedAsExeInTheFileDialog) {
  qvxtest::PromptRecorder prompts;
  prompts.Answer(IDYES);
  RecordingPlatform platform;
  platform.chosen = "C:\\Tools\\Calc Server.exe";
  // Only the path picked in the dialog can start, so the first try with the bare name fails and
  // leads to the dialog.
  platform.startable = {"\"C:\\Tools\\Calc Server.exe\" \"Sheet1\""};
  EXPECT_EQ(mIpcStartServerApp("CalcServer", "Sheet1"), 1);
  EXPECT_EQ(platform.started,
            (std::vector<std::string>{"\"CalcServer\" \"Sheet1\"", "\"C:\\Tools\\Calc Server.exe\" \"Sheet1\""}));
  EXPECT_EQ(platform.dialogs, 1);
  EXPECT_EQ(platform.dialogFile, "CalcServer.EXE");
  EXPECT_EQ(platform.dialogFilter, "CalcServer.EXE|CalcServer.EXE");
  EXPECT_EQ(platform.dialogFilterIndex, 1u);
  EXPECT_EQ(platform.dialogTitle, "Find Server Executable File");
  EXPECT_EQ(platform.dialogFlags, 0x814u);
  // The failed first try adds no wait; the single one belongs to the start that succeeded.
  ASSERT_EQ(platform.waits.size(), 1u);
}

// The name already has a dot, so no .EXE is added to it. The dialog is cancelled because no chosen
// file is set, and the call then fails without a second try or a wait.
TEST(ServerStart, NameWithADotIsOfferedAsItIsAndACancelledDialogFails) {
  qvxtest::PromptRecorder prompts;
  prompts.Answer(IDYES);
  RecordingPlatform platform;
  EXPECT_EQ(mIpcStartServerApp("calc.com", "system"), 0);
  EXPECT_EQ(platform.started, (std::vector<std::string>{"\"calc.com\""}));
  EXPECT_EQ(platform.dialogFile, "calc.com");
  EXPECT_TRUE(platform.waits.empty());
}

// Only the last part of the path counts. Its extension is replaced, or .INI is added if it has
// none, and a dot in a folder name such as "Quorvex 1.2" is left alone. Both kinds of slash end a
// folder.
TEST(ServerStart, IniFileIsBesideTheModuleEvenInAFolderWithADot) {
  struct Case {
    const char* module;
    const char* ini;
  } cases[] = {
      {"C:\\Quorvex 1.2\\QVXLINK.DLL", "C:\\Quorvex 1.2\\QVXLINK.INI"},
      {"C:\\Quorvex 1.2\\QVXLINK", "C:\\Quorvex 1.2\\QVXLINK.INI"},
      {"C:\\a.b\\c.d\\qvxlink.dll", "C:\\a.b\\c.d\\qvxlink.INI"},
      {"Z:/build.x/bin/qvxlink.dll", "Z:/build.x/bin/qvxlink.INI"},
  };
  for (const Case& c : cases) EXPECT_EQ(mIniFileOf(c.module), c.ini);
}

// The values are read afresh at every call; a missing file, text that is no
// number and values out of range give the rules' values.
TEST(ServerStart, TimesComeFromTheIniFileReadAfresh) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "qvxlink.test.folder";
  // The folder has to exist first, since opening an output stream creates the file but no folder.
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string ini = mIniFileOf(folder + "\\QVXLINK.DLL");
  ASSERT_EQ(ini, folder + "\\QVXLINK.INI");
  auto write = [&](const char* wait, const char* timeout) {
    // The stream is a temporary, so the file is written and closed before the next read.
    std::ofstream(ini) << "[Links]\nExecuteServerWait=" << wait << "\nConnectTimeOut=" << timeout << "\n";
  };
  // The numbers 31 and 32 are the string resources for the key and its default, followed by the
  // lowest and highest value accepted.
  auto waitOf = [&] { return mReadIniMilliseconds(ini, 31, 32, 0, 600000); };
  // The lowest timeout is 1, so a 0 that is fine for the wait falls back to the default here.
  auto timeoutOf = [&] { return mReadIniMilliseconds(ini, 33, 34, 1, 600000); };

  // A file left by an earlier run would hide the defaults that are checked next.
  DeleteFileA(ini.c_str());
  EXPECT_EQ(waitOf(), 2000u);
  EXPECT_EQ(timeoutOf(), 30000u);
  // Text that is no number counts as 0. For "abc" the wait is therefore 0, which is in range,
  // while the timeout becomes 30000. The value 600000 is still accepted, and 600001 gives the
  // default of 2000.
  struct Case {
    const char *wait, *timeout;
    UINT4 waitMs, timeoutMs;
  } cases[] = {{"0", "1", 0, 1},           {"500", "45000", 500, 45000}, {"abc", "abc", 0, 30000},
               {"-1", "-1", 2000, 30000}, {"600001", "0", 2000, 30000}, {"600000", "600000", 600000, 600000}};
  for (const Case& c : cases) {
    write(c.wait, c.timeout);
    EXPECT_EQ(waitOf(), c.waitMs) << c.wait;
    EXPECT_EQ(timeoutOf(), c.timeoutMs) << c.timeout;
  }
  DeleteFileA(ini.c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST(ServerStart, WaitOfZeroTriesAgainAtOnce) {
  qvxtest::PromptRecorder prompts;
  prompts.Answer(IDYES);
  RecordingPlatform platform;
  platform.startable = {"\"Excel\" \"Sheet1\""};
  // The test program's own initialisation file gives the wait.
  const std::string ini = mLinkIniFile();
  std::ofstream(ini) << "[Links]\nExecuteServerWait=0\n";
  EXPECT_EQ(mIpcStartServerApp("Excel", "Sheet1"), 1);
  // The file lies where the library looks for its settings, so it is removed before it can affect
  // other tests.
  DeleteFileA(ini.c_str());
  // A wait of 0 still goes through the platform's wait, which is called once with 0.
  EXPECT_EQ(platform.waits, (std::vector<UINT4>{0}));
  EXPECT_EQ(platform.dialogs, 0);
}

// The real wait dispatches messages for its length, and none longer.
TEST(ServerStart, RealWaitDispatchesMessagesForItsLength) {
  ServerStartPlatform real;
  // The message is posted to the thread itself, so it lies in the queue before the wait begins.
  PostThreadMessageA(GetCurrentThreadId(), WM_USER + 7, 0, 0);
  const DWORD start = GetTickCount();
  real.Wait(50);
  // Unsigned subtraction gives the right length even if the tick counter wraps round in between.
  const DWORD elapsed = GetTickCount() - start;
  EXPECT_GE(elapsed, 50u);
  // The upper bound is generous, so that a busy machine does not fail the test.
  EXPECT_LT(elapsed, 2000u);
  MSG msg;
  // Looking for just this message without removing it finds nothing if the wait has taken it from
  // the queue.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER + 7, WM_USER + 7, PM_NOREMOVE));
  // A wait of 0 has to return too; there is no check beyond that.
  real.Wait(0);
}

}  // namespace server_start_test
