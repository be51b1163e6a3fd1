// The File menu's worksheet and project items on the real frame: each item, chosen
// as a menu command of the frame, ends in its generated command in slot 0 with the
// pending flag raised; a cancelled dialog queues nothing; the New dialog itself is
// shown and its choice taken (its list driven as a user clicks it); the
// description dialog edits the worksheet's and the project's texts, and F3 asks to
// clear them; a dropped macro file's command is edited in "Submit a Macro".
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/CommandTextSlots.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/WorkSpace.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/OpenByExtension.h"
#include "files/ui/WorksheetFileFlows.h"
#include "resources/tests/window_steps.h"
#include "session/SessionGenerated.h"
#include "shell/ShellFrame.h"
#include "qvxservice.h"
#include "shell/ProgramPrompts.h"
#include "shell/ProgramServices.h"
#include "files/dialogs/tests/file_dialog_test_support.h"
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
using filedialogtest::ItemText;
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

using filedialogtest::DialogWith;

// Chooses the file type whose display text is `name` (else the first that begins with
// it) in a common dialog's type list, as a user's choice does (both notifications);
// the text chosen, "" when none is.
std::string ChooseFileType(HWND dialog, const std::string& name) {
  const HWND types = GetDlgItem(dialog, 1136);
  for (bool exact : {true, false})
    for (LRESULT i = 0; i < SendMessageA(types, CB_GETCOUNT, 0, 0); ++i) {
      char text[200] = {};
      SendMessageA(types, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      if (exact ? name != text : std::string(text).rfind(name, 0) != 0) continue;
      SendMessageA(types, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1136, CBN_SELCHANGE), reinterpret_cast<LPARAM>(types));
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1136, CBN_SELENDOK), reinterpret_cast<LPARAM>(types));
      return text;
    }
  return "";
}

// Types the path into a common Open dialog's file-name edit (alone, or inside the
// name combo box) and releases a key there: false when there is no such edit.
bool TypeFileName(HWND open, const std::string& path) {
  HWND edit = GetDlgItem(open, 1152);
  if (!edit)
    EnumChildWindows(
        GetDlgItem(open, 1148),
        [](HWND child, LPARAM found) -> BOOL {
          char kind[16] = {};
          GetClassNameA(child, kind, sizeof kind);
          if (lstrcmpiA(kind, "Edit") != 0) return TRUE;
          *reinterpret_cast<HWND*>(found) = child;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&edit));
  if (!edit) return false;
  SetWindowTextA(edit, path.c_str());
  SendMessageA(edit, WM_KEYUP, 'T', 0);
  return true;
}

// File > Open Worksheet with a three-column text file typed into the real Open
// dialog: Preview comes on for the typed file and shows its columns with the fourth
// place disabled; both first columns sent to C5 are refused at OK naming column 1;
// sent to C5 and C6 instead, the file opens into the columns chosen.
TEST_F(FileMenuCommandsTest, PreviewSendsTheFilesColumnsWhereTheUserChose) {
  mInstallFrameFileMenuDialogs();
  ProgramPrompts shown;
  ServiceOverride useShown(mProgramPrompts, mSetProgramPrompts, shown);
  qvxtest::PromptRecorder boxes;
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string path = std::string(folder) + "preview three.txt";
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("Ax\tBx\tCx\n1\t2\t3\n4\t5\t6\n", file);  // a names row, two data rows
  std::fclose(file);

  bool previewOn = false, fourthOff = false, firstOn = false;
  std::string title, labels, refusal;
  HWND open = nullptr, preview = nullptr;
  dialogtest::Steps driver({[&] {
                              open = DialogWith(10028) ? GetParent(DialogWith(10028)) : nullptr;
                              if (!open) return false;
                              if (!TypeFileName(open, path)) return false;
                              const HWND buttons = DialogWith(10028);
                              previewOn = IsWindowEnabled(GetDlgItem(buttons, 10028)) != FALSE;
                              PostMessageA(buttons, WM_COMMAND, MAKEWPARAM(10028, BN_CLICKED),
                                           reinterpret_cast<LPARAM>(GetDlgItem(buttons, 10028)));
                              return true;
                            },
                            [&] {
                              preview = DialogWith(10027);
                              if (!preview) return false;
                              char text[300] = {};
                              GetWindowTextA(preview, text, sizeof text);
                              title = text;
                              fourthOff = !IsWindowEnabled(GetDlgItem(preview, 10003)) &&
                                          !IsWindowEnabled(GetDlgItem(preview, 10007)) &&
                                          !IsWindowEnabled(GetDlgItem(preview, 10015));
                              firstOn = IsWindowEnabled(GetDlgItem(preview, 10012)) != FALSE;
                              // Three columns leave the column bar no room: scrolling right
                              // does nothing.
                              SendMessageA(preview, WM_HSCROLL, SB_LINERIGHT,
                                           reinterpret_cast<LPARAM>(GetDlgItem(preview, 10017)));
                              SendMessageA(preview, WM_HSCROLL, SB_PAGERIGHT,
                                           reinterpret_cast<LPARAM>(GetDlgItem(preview, 10017)));
                              for (int id = 10012; id < 10016; ++id) labels += ItemText(preview, id) + ",";
                              SetDlgItemTextA(preview, 10012, "C5");
                              SetDlgItemTextA(preview, 10013, "c5");
                              PostMessageA(preview, WM_COMMAND, 10023, 0);
                              return true;
                            },
                            [&] {
                              if (boxes.count() == 0) return false;
                              refusal = boxes.last().text;
                              if (!IsWindow(preview)) return true;  // closed: the refusal failed
                              SetDlgItemTextA(preview, 10013, "C6");
                              PostMessageA(preview, WM_COMMAND, 10023, 0);
                              return true;
                            },
                            [&] {
                              if (DialogWith(10027)) return false;
                              PostMessageA(open, WM_COMMAND, IDOK, 0);
                              return true;
                            }});
  MSG waiting;  // input left from earlier dialogs is not this one's
  while (PeekMessageA(&waiting, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  mOpenWorksheetFile(frame_, 1, nullptr);
  EXPECT_TRUE(driver.done());
  std::remove(path.c_str());
  EXPECT_TRUE(previewOn);
  std::string upper = path;
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(title, "Open Worksheet - Preview - " + upper);
  EXPECT_TRUE(fourthOff);
  EXPECT_TRUE(firstOn);
  EXPECT_EQ(labels, "C1,C2,C3,,");
  EXPECT_EQ(refusal, "\"c5\" is already used for Column 1.");
  EXPECT_EQ(ColumnValues(5), (std::vector<double>{1, 4}));
  EXPECT_EQ(ColumnValues(6), (std::vector<double>{2, 5}));
  EXPECT_EQ(ColumnValues(3), (std::vector<double>{3, 6}));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 0);
}

// Previewing one file and then naming another before OK: the preview no longer
// holds, and the other file is read whole into the first columns, not into the
// columns chosen for the previewed one.
TEST_F(FileMenuCommandsTest, APreviewOfAnotherFileIsDroppedAtOk) {
  mInstallFrameFileMenuDialogs();
  ProgramPrompts shown;
  ServiceOverride useShown(mProgramPrompts, mSetProgramPrompts, shown);
  qvxtest::PromptRecorder boxes;
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string previewed = std::string(folder) + "previewed.txt", other = std::string(folder) + "other.txt";
  for (const auto& [path, text] : {std::pair{previewed, "Ax\tBx\n1\t2\n"}, std::pair{other, "Zx\n9\n"}}) {
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(text, file);
    std::fclose(file);
  }
  HWND open = nullptr;
  dialogtest::Steps driver({[&] {
                              const HWND buttons = DialogWith(10028);
                              if (!buttons) return false;
                              open = GetParent(buttons);
                              TypeFileName(open, previewed);
                              PostMessageA(buttons, WM_COMMAND, MAKEWPARAM(10028, BN_CLICKED),
                                           reinterpret_cast<LPARAM>(GetDlgItem(buttons, 10028)));
                              return true;
                            },
                            [&] {
                              const HWND preview = DialogWith(10027);
                              if (!preview) return false;
                              SetDlgItemTextA(preview, 10012, "C5");
                              SetDlgItemTextA(preview, 10013, "C6");
                              PostMessageA(preview, WM_COMMAND, 10023, 0);
                              return true;
                            },
                            [&] {
                              if (DialogWith(10027)) return false;
                              TypeFileName(open, other);
                              PostMessageA(open, WM_COMMAND, IDOK, 0);
                              return true;
                            }});
  MSG waiting;
  while (PeekMessageA(&waiting, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  mOpenWorksheetFile(frame_, 1, nullptr);
  EXPECT_TRUE(driver.done());
  std::remove(previewed.c_str());
  std::remove(other.c_str());
  for (const qvxtest::Prompt& box : boxes.prompts()) ADD_FAILURE() << box.text;
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{9}));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 5), 0);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 6), 0);
}

// Save Worksheet As: Description is on for the native worksheet type and off for a
// foreign one, where Options comes on; changing the type from the worksheet to text
// cuts the typed name at its first period and gives it the text type's extension.
TEST_F(FileMenuCommandsTest, SaveAsButtonsAndTheNameFollowTheFileType) {
  mInstallFrameFileMenuDialogs();
  ProgramPrompts shown;
  ServiceOverride useShown(mProgramPrompts, mSetProgramPrompts, shown);
  qvxtest::PromptRecorder boxes;
  bool descriptionNative = false, optionsNative = true, descriptionText = true, optionsText = false;
  std::string renamed, typeText;
  dialogtest::Steps driver({[&] {
    const HWND buttons = DialogWith(10029);
    if (!buttons) return false;
    const HWND save = GetParent(buttons);
    descriptionNative = IsWindowEnabled(GetDlgItem(buttons, 10030)) != FALSE;
    optionsNative = IsWindowEnabled(GetDlgItem(buttons, 10029)) != FALSE;
    SendMessageA(save, CDM_SETCONTROLTEXT, GetDlgItem(save, 1152) ? 1152 : 1148,
                 reinterpret_cast<LPARAM>("A.B.QXW"));
    typeText = ChooseFileType(save, "Text");
    char name[300] = {};
    SendMessageA(save, CDM_GETSPEC, sizeof name, reinterpret_cast<LPARAM>(name));
    renamed = name;
    descriptionText = IsWindowEnabled(GetDlgItem(buttons, 10030)) != FALSE;
    optionsText = IsWindowEnabled(GetDlgItem(buttons, 10029)) != FALSE;
    PostMessageA(save, WM_COMMAND, IDCANCEL, 0);
    return true;
  }});
  MSG waiting;
  while (PeekMessageA(&waiting, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  EXPECT_EQ(mSaveWorksheetAs(frame_, nullptr, 1), 0);
  EXPECT_TRUE(driver.done());
  ASSERT_FALSE(typeText.empty());
  EXPECT_TRUE(descriptionNative);
  EXPECT_FALSE(optionsNative);
  EXPECT_EQ(renamed, "A.TXT") << typeText;
  EXPECT_FALSE(descriptionText);
  EXPECT_TRUE(optionsText);
}

// Help on a control the dialogs add: F1 (WM_HELP) and the right button
// (WM_CONTEXTMENU) go to the help engine with the address of the dialog's map of
// controls to topics, readable whole in this 64-bit build; a control of the common
// dialog itself is left to it.
TEST_F(FileMenuCommandsTest, TheAddedControlsGiveHelpThroughTheirMap) {
  mInstallFrameFileMenuDialogs();
  ProgramPrompts shown;
  ServiceOverride useShown(mProgramPrompts, mSetProgramPrompts, shown);
  qvxtest::PromptRecorder boxes;
  struct Call {
    int id;  // of the control asked about
    UINT4 command;
    uintptr_t data;
  };
  struct RecordedHelp : ShellWindowActions {
    void callHelp(MHWND window, const char*, UINT4 command, uintptr_t data) override {
      calls.push_back({GetDlgCtrlID(static_cast<HWND>(window)), command, data});
    }
    std::vector<Call> calls;
  } help;
  mSetShellWindowActions(&help);
  // The topic a map gives a control (0 when it is not in the map).
  auto topic = [](uintptr_t map, int id) -> DWORD {
    for (const DWORD* entry = reinterpret_cast<const DWORD*>(map); entry[0] != 0; entry += 2)
      if (static_cast<int>(entry[0]) == id) return entry[1];
    return 0;
  };
  struct Asked {
    int id;
    UINT message;
  };
  const Asked openAsks[] = {{10028, WM_HELP}, {10103, WM_CONTEXTMENU}, {1136, WM_HELP}};
  const Asked saveAsks[] = {{10030, WM_HELP}, {10029, WM_CONTEXTMENU}};
  auto ask = [](HWND buttons, const Asked& a) {
    const HWND control = a.id == 1136 ? GetDlgItem(GetParent(buttons), a.id) : GetDlgItem(buttons, a.id);
    if (a.message == WM_CONTEXTMENU) {
      SendMessageA(buttons, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control), MAKELPARAM(5, 5));
      return;
    }
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = a.id;
    info.hItemHandle = control;
    SendMessageA(buttons, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  };
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "Save As" : "Open");
    help.calls.clear();
    dialogtest::Steps driver({[&] {
      const HWND buttons = DialogWith(save ? 10029 : 10028);
      if (!buttons) return false;
      if (save)
        for (const Asked& a : saveAsks) ask(buttons, a);
      else
        for (const Asked& a : openAsks) ask(buttons, a);
      PostMessageA(GetParent(buttons), WM_COMMAND, IDCANCEL, 0);
      return true;
    }});
    MSG waiting;
    while (PeekMessageA(&waiting, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    if (save)
      mSaveWorksheetAs(frame_, nullptr, 1);
    else
      mOpenWorksheetFile(frame_, 1, nullptr);
    EXPECT_TRUE(driver.done());
    // The type list (a control of the common dialog) asked nothing of the program.
    ASSERT_EQ(help.calls.size(), 2u);
    const std::vector<std::pair<UINT4, DWORD>> expected =
        save ? std::vector<std::pair<UINT4, DWORD>>{{HELP_WM_HELP, 1}, {HELP_CONTEXTMENU, 2}}
             : std::vector<std::pair<UINT4, DWORD>>{{HELP_WM_HELP, 3}, {HELP_CONTEXTMENU, 4}};
    const Asked* asks = save ? saveAsks : openAsks;
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(help.calls[i].command, expected[i].first);
      EXPECT_EQ(help.calls[i].id, asks[i].id);
      EXPECT_EQ(topic(help.calls[i].data, asks[i].id), expected[i].second);
    }
    // Each map holds only the dialog's own added controls.
    EXPECT_EQ(topic(help.calls[0].data, 10104), save ? 0u : 5u);
    EXPECT_EQ(topic(help.calls[0].data, 10030), 1u);
  }
  mSetShellWindowActions(nullptr);
  for (const qvxtest::Prompt& box : boxes.prompts()) ADD_FAILURE() << box.text;
}

// Options in the Open dialog, cancelled: the data-file library's dialog shows the
// options the user last accepted (a names row given), and Cancel leaves the open
// options exactly as they stood before the button (the file type's change made the
// names row automatic), not as last accepted.
TEST_F(FileMenuCommandsTest, CancellingTheOpenOptionsLeavesThemAsTheyWere) {
  mInstallFrameFileMenuDialogs();
  ProgramPrompts shown;
  ServiceOverride useShown(mProgramPrompts, mSetProgramPrompts, shown);
  qvxtest::PromptRecorder boxes;
  EFileRecords& records = mEFileRecords();
  ASSERT_EQ(mLoadEFileLibrary(), 1);
  ASSERT_TRUE(mFileFlowRecordsReady(false));
  records.open->u4NamesRowGiven = 1;
  mSaveOpenOptions();  // the options as last accepted, a copy taken (as a project's
  records.copyTaken = MTRUE;  // worksheet takes one): the Options dialog starts from it
  _EFILEOPTIONS before{}, after{};
  UINT4 shownNamesRow = 0;
  bool optionsShown = false;
  HWND open = nullptr;
  dialogtest::Steps driver({[&] {
                              const HWND buttons = DialogWith(10029);
                              if (!buttons) return false;
                              open = GetParent(buttons);
                              // The text type, as a user picks it, turns Options on.
                              ChooseFileType(open, "Text");
                              TypeFileName(open, "options.txt");
                              if (!IsWindowEnabled(GetDlgItem(buttons, 10029))) return false;
                              std::memcpy(&before, records.open.get(), sizeof before);
                              PostMessageA(buttons, WM_COMMAND, MAKEWPARAM(10029, BN_CLICKED),
                                           reinterpret_cast<LPARAM>(GetDlgItem(buttons, 10029)));
                              return true;
                            },
                            [&] {
                              const HWND options = FindWindowA(nullptr, "Open Worksheet - Options");
                              if (!options) return false;
                              optionsShown = true;
                              shownNamesRow = records.open->u4NamesRowGiven;
                              PostMessageA(options, WM_COMMAND, IDCANCEL, 0);
                              return true;
                            },
                            [&] {
                              if (FindWindowA(nullptr, "Open Worksheet - Options")) return false;
                              std::memcpy(&after, records.open.get(), sizeof after);
                              PostMessageA(open, WM_COMMAND, IDCANCEL, 0);
                              return true;
                            }});
  MSG waiting;
  while (PeekMessageA(&waiting, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  mOpenWorksheetFile(frame_, 1, nullptr);
  EXPECT_TRUE(driver.done());
  EXPECT_TRUE(optionsShown);
  EXPECT_EQ(shownNamesRow, 1u);
  EXPECT_EQ(before.u4NamesRowGiven, 0u);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  records.savedOpen.reset();
  records.copyTaken = MFALSE;
  for (const qvxtest::Prompt& box : boxes.prompts()) ADD_FAILURE() << box.text;
}

// Merging into a worksheet of more than 5000 cells (C1 and C2, 3000 rows each): OK
// first shows Erase Columns with OK off while more than 5000 cells stay; Cancel there
// keeps the Open dialog and every column; choosing C2 leaves 3000 cells, and its OK
// erases C2 and lets the merge go on.
TEST_F(FileMenuCommandsTest, AMergeIntoALargeWorksheetAsksWhichColumnsToEraseFirst) {
  mInstallFrameFileMenuDialogs();
  ProgramPrompts shown;
  ServiceOverride useShown(mProgramPrompts, mSetProgramPrompts, shown);
  qvxtest::PromptRecorder boxes;
  MakeColumn(1, std::vector<double>(3000, 1.0));
  MakeColumn(2, std::vector<double>(3000, 2.0));
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string path = std::string(folder) + "merged.txt";
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("Zx\n7\n8\n", file);
  std::fclose(file);
  HWND open = nullptr;
  std::vector<std::string> totals;
  std::vector<bool> okOn;
  INT4 rowsAfterCancel = 0;
  auto erase = [] { return FindWindowA(nullptr, "Erase Columns"); };
  auto note = [&](HWND dialog) {
    char text[100] = {};
    GetDlgItemTextA(dialog, 10008, text, sizeof text);
    totals.push_back(text);
    okOn.push_back(IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE);
  };
  dialogtest::Steps driver({[&] {
                              const HWND buttons = DialogWith(10103);
                              if (!buttons) return false;
                              open = GetParent(buttons);
                              CheckRadioButton(buttons, 10103, 10104, 10103);  // Merge
                              TypeFileName(open, path);
                              PostMessageA(open, WM_COMMAND, IDOK, 0);
                              return true;
                            },
                            [&] {
                              const HWND dialog = erase();
                              if (!dialog) return false;
                              note(dialog);
                              PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                              return true;
                            },
                            [&] {
                              if (erase() || !IsWindow(open)) return false;
                              rowsAfterCancel = mGetRCRowCt(VT_COL, 1) + mGetRCRowCt(VT_COL, 2);
                              PostMessageA(open, WM_COMMAND, IDOK, 0);
                              return true;
                            },
                            [&] {
                              const HWND dialog = erase();
                              if (!dialog) return false;
                              const HWND list = GetDlgItem(dialog, 10009);
                              EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
                              SendMessageA(list, LB_SETSEL, TRUE, 1);  // C2
                              SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(10009, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
                              note(dialog);
                              PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                              return true;
                            }});
  MSG waiting;
  while (PeekMessageA(&waiting, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  mOpenWorksheetFile(frame_, 1, nullptr);
  EXPECT_TRUE(driver.done());
  std::remove(path.c_str());
  for (const qvxtest::Prompt& box : boxes.prompts()) ADD_FAILURE() << box.text;
  EXPECT_EQ(totals, (std::vector<std::string>{"Cells after erasing: 6000 of at most 5000.",
                                               "Cells after erasing: 3000 of at most 5000."}));
  EXPECT_EQ(okOn, (std::vector<bool>{false, true}));
  EXPECT_EQ(rowsAfterCancel, 6000);
  // C1 kept, C2's values gone, the file's column merged beside C1.
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 3000);
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{7, 8}));
}

}  // namespace
