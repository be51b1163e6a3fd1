// The File menu's worksheet and project items on the real frame: each item, chosen
// as a menu command of the frame, ends in its generated command in slot 0 with the
// pending flag raised; a cancelled dialog queues nothing; the New dialog itself is
// shown and its choice taken (its list driven as a user clicks it); the
// description dialog edits the worksheet's and the project's texts, and F3 asks to
// clear them; a dropped macro file's command is edited in "Submit a Macro".
#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <optional>
#include <string>

#include "dialogs/CommandTextSlots.h"
#include "files/store/WorkSpace.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/OpenByExtension.h"
#include "session/SessionGenerated.h"
#include "shell/ShellFrame.h"
#include "qvxservice.h"
#include "shell/ProgramPrompts.h"
#include "shell/ProgramServices.h"
#include "shell/tests/frame_test_support.h"
#include "test_support.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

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

// Drives the description dialog once it is shown, one step per timer tick: what it
// shows is noted; then the creator is typed (or F3 pressed in it, or Cancel
// pressed), then OK.
struct DescriptionScript {
  enum Action { kType, kResetWithF3, kCancel } action = kType;
  int step = 0;
  std::string title, label, name, creatorShown, creatorAfterReset;
};
DescriptionScript g_description;

BOOL CALLBACK FindDescriptionDialog(HWND window, LPARAM found) {
  if (GetDlgItem(window, 10035) && GetDlgItem(window, 10033)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}
std::string ItemText(HWND dialog, int id) {
  char text[1100] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}
void CALLBACK DriveDescriptionDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindDescriptionDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;
  DescriptionScript& script = g_description;
  if (script.step++ == 0) {
    char title[100] = {};
    GetWindowTextA(dialog, title, sizeof title);
    script.title = title;
    script.label = ItemText(dialog, 10094);
    script.name = ItemText(dialog, 10031);
    script.creatorShown = ItemText(dialog, 10033);
    switch (script.action) {
      case DescriptionScript::kType: SetDlgItemTextA(dialog, 10033, "typed creator"); break;
      case DescriptionScript::kResetWithF3: {
        const HWND creator = GetDlgItem(dialog, 10033);
        SetFocus(creator);
        PostMessageA(creator, WM_KEYDOWN, VK_F3, 0);
        return;  // OK on the next tick, after the question
      }
      case DescriptionScript::kCancel:
        SetDlgItemTextA(dialog, 10033, "typed and cancelled");
        KillTimer(nullptr, timer);
        SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
  }
  script.creatorAfterReset = ItemText(dialog, 10033);
  KillTimer(nullptr, timer);
  SendMessageA(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(FileMenuCommandsTest, TheDescriptionDialogEditsTheWorksheetAndTheProject) {
  mInstallFrameFileMenuDialogs();
  ProgramPrompts shown;  // the program's own dialogs, not boxes answered for them
  ServiceOverride useShown(mProgramPrompts, mSetProgramPrompts, shown);
  Worksheet* worksheet = mGetCurrentWorksheet();
  ASSERT_NE(worksheet, nullptr);
  worksheet->mSetWorksheetCreator("first creator");
  auto run = [this](UINT item, DescriptionScript::Action action) {
    g_description = {};
    g_description.action = action;
    MSG waiting;  // input left from the frame's start is not the dialog's
    while (PeekMessageA(&waiting, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    SetTimer(nullptr, 0, 20, &DriveDescriptionDialog);
    Choose(item);
  };

  run(1073, DescriptionScript::kCancel);
  EXPECT_EQ(g_description.title, "Worksheet Description");
  EXPECT_EQ(g_description.label, "Worksheet:");
  EXPECT_EQ(g_description.name, worksheet->title);  // never saved: its title
  EXPECT_EQ(g_description.creatorShown, "first creator");
  EXPECT_STREQ(worksheet->mGetWorksheetCreator(), "first creator");

  run(1073, DescriptionScript::kType);
  EXPECT_STREQ(worksheet->mGetWorksheetCreator(), "typed creator");

  {
    qvxtest::PromptRecorder boxes;
    boxes.Answer(IDYES);
    run(1073, DescriptionScript::kResetWithF3);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, "Clear all description fields?");
    EXPECT_EQ(g_description.creatorAfterReset, "");
    EXPECT_STREQ(worksheet->mGetWorksheetCreator(), "");
  }

  run(1072, DescriptionScript::kType);
  EXPECT_EQ(g_description.title, "Project Description");
  EXPECT_EQ(g_description.label, "Project:");
  EXPECT_STREQ(mGetWorkSpace()->mGetProjectCreator(), "typed creator");
  EXPECT_STREQ(worksheet->mGetWorksheetCreator(), "");
}

// Answers "Submit a Macro": notes the offered command, then types arguments and
// presses Execute (or presses Cancel).
bool g_macroExecute = true;
std::string g_macroOffered;
BOOL CALLBACK FindMacroDialog(HWND window, LPARAM found) {
  if (GetDlgItem(window, 1152)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}
void CALLBACK AnswerMacroDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindMacroDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;
  KillTimer(nullptr, timer);
  g_macroOffered = ItemText(dialog, 1152);
  SetDlgItemTextA(dialog, 1152, (g_macroOffered + " C1 C2").c_str());
  SendMessageA(dialog, WM_COMMAND, g_macroExecute ? IDOK : IDCANCEL, 0);
}

TEST_F(FileMenuCommandsTest, ADroppedMacroIsSubmittedThroughItsDialog) {
  mInstallFrameFileMenuDialogs();
  ProgramPrompts shown;
  ServiceOverride useShown(mProgramPrompts, mSetProgramPrompts, shown);
  for (const bool execute : {true, false}) {
    Clear();
    g_macroExecute = execute;
    g_macroOffered.clear();
    MSG waiting;
    while (PeekMessageA(&waiting, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    SetTimer(nullptr, 0, 20, &AnswerMacroDialog);
    EXPECT_EQ(mOpenFileByExtension("C:\\MACROS\\TRIM.MAC", 1), 1);
    EXPECT_EQ(g_macroOffered, "%C:\\MACROS\\TRIM.MAC") << execute;
    EXPECT_EQ(mClgCommandText(2), execute ? "%C:\\MACROS\\TRIM.MAC C1 C2\n" : "") << execute;
    EXPECT_EQ(mSessionGeneratedTextPending(), execute);
  }
}

}  // namespace
