// The File menu's worksheet and project items on the real frame: each item, chosen
// as a menu command of the frame, ends in its generated command in slot 0 with the
// pending flag raised; a cancelled dialog queues nothing; the New dialog itself is
// shown and its choice taken (its list driven as a user clicks it).
#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <optional>
#include <string>

#include "dialogs/CommandTextSlots.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/OpenByExtension.h"
#include "session/SessionGenerated.h"
#include "shell/ShellFrame.h"
#include "qvxservice.h"
#include "shell/ProgramPrompts.h"
#include "shell/ProgramServices.h"
#include "shell/tests/frame_test_support.h"
#include "test_support.h"

namespace {

// The generated commands go where the program sends them.
class ToSession final : public GeneratedCommandQueue {
 public:
  void queue(INT4 slot, const char* text) override { mQueueGeneratedCommand(slot, text); }
};

class Scripted final : public FileMenuDialogs {
 public:
  std::deque<std::string> paths;  // each Open or Save As takes the next; none left: cancel
  INT4 newChoice = kNewCancelled;
  INT4 openFile(OpenFileRequest& request) override { return Next(request.path); }
  INT4 saveFile(SaveFileRequest& request) override {
    request.filterIndex = 1;
    return Next(request.path);
  }
  INT4 newFile() override { return newChoice; }

 private:
  INT4 Next(std::string& path) {
    if (paths.empty()) return 0;
    path = paths.front();
    paths.pop_front();
    return 1;
  }
};

class FileMenuCommandsTest : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    useQueue_.emplace(mGeneratedCommandQueue, mSetGeneratedCommandQueue, toSession_);
    Clear();
  }
  void TearDown() override {
    Clear();
    mSetFileMenuDialogs(nullptr);
    useQueue_.reset();
    FrameTest::TearDown();
  }
  static void Clear() {
    for (INT4 slot = 0; slot < 3; ++slot) mClgFreeCommandText(slot);
    mSessionSetGeneratedTextPending(false);
  }
  void Choose(UINT item) { SendMessageA(frame_, WM_COMMAND, item, 0); }

  ToSession toSession_;
  std::optional<ServiceOverride<GeneratedCommandQueue>> useQueue_;
};

TEST_F(FileMenuCommandsTest, EachItemQueuesItsCommandAndACancelNothing) {
  Scripted dialogs;
  mSetFileMenuDialogs(&dialogs);
  qvxtest::PromptRecorder boxes;
  struct Case {
    UINT item;
    INT4 newChoice;
    const char* path;  // nullptr: the dialog is cancelled
    const char* command;
  };
  const Case cases[] = {
      {1068, kNewWorksheet, nullptr, "New.\n"},
      {1068, kNewProject, nullptr, "New;\nProject.\n"},
      {1068, kNewCancelled, nullptr, ""},
      {1069, 0, "C:\\Trials\\spring", "Retrieve  \"C:\\Trials\\spring.\";\n   Project.\n"},
      {1069, 0, nullptr, ""},
      {1071, 0, "C:\\Trials\\it's.QXJ", "Save  \"C:\\Trials\\it's.QXJ\";\n   Project;\n   Replace.\n"},
      {1071, 0, nullptr, ""},
      {1070, 0, nullptr, ""},  // no project name yet: Save Project As, cancelled
  };
  for (const Case& c : cases) {
    Clear();
    dialogs.newChoice = c.newChoice;
    if (c.path) dialogs.paths.push_back(c.path);
    Choose(c.item);
    EXPECT_EQ(mClgCommandText(0), c.command) << c.item;
    EXPECT_EQ(mSessionGeneratedTextPending(), *c.command != '\0') << c.item;
  }
  EXPECT_EQ(boxes.count(), 0u);
}

// Presses the New dialog's buttons once it is shown: the line to select, then OK
// (or Cancel when the line is -1).
int g_newLine = 0;
bool g_newShown = false;
BOOL CALLBACK FindNewDialog(HWND window, LPARAM found) {
  if (GetDlgItem(window, 12001)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}
void CALLBACK AnswerNewDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindNewDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;
  KillTimer(nullptr, timer);
  g_newShown = true;
  if (g_newLine < 0) {
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  SendDlgItemMessageA(dialog, 12001, LB_SETCURSEL, static_cast<WPARAM>(g_newLine), 0);
  SendMessageA(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(FileMenuCommandsTest, TheNewDialogOffersAWorksheetAndAProject) {
  mInstallFrameFileMenuDialogs();
  ProgramPrompts shown;  // the program's own dialogs, not boxes answered for them
  ServiceOverride useShown(mProgramPrompts, mSetProgramPrompts, shown);
  const std::pair<int, const char*> cases[] = {{0, "New.\n"}, {1, "New;\nProject.\n"}, {-1, ""}};
  for (const auto& [line, command] : cases) {
    Clear();
    g_newLine = line;
    g_newShown = false;
    MSG waiting;  // input left from the frame's start is not the dialog's
    while (PeekMessageA(&waiting, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    SetTimer(nullptr, 0, 20, &AnswerNewDialog);
    Choose(1068);
    EXPECT_TRUE(g_newShown) << line;
    EXPECT_EQ(mClgCommandText(0), command) << line;
  }
}

}  // namespace
