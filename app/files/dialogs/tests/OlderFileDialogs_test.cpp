// The older-style Open and Save As dialogs, as the program shows them under a
// Windows shell of the older generation: the whole templates "OpenFile" and
// "SaveFile" with the program's buttons beside the common dialog's own controls,
// over an owner window, driven through the file layer's flows of File > Open
// Worksheet, Save Worksheet As and Save Project As.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "dialogs/CommandTextSlots.h"
#include "dialogs/WindowFrameCalls.h"
#include "files/dialogs/FileDialogHooks.h"
#include "files/dialogs/tests/file_dialog_test_support.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/ProjectFlows.h"
#include "files/ui/WorksheetFileFlows.h"
#include "resources/tests/window_steps.h"
#include "qvxservice.h"
#include "test_support.h"

namespace older_file_dialogs_test {

// The File menu's dialogs with the Open and Save As dialogs in the older style over
// the owner; the flows these tests drive ask for no other dialog.
class OlderStyle final : public FileMenuDialogs {
 public:
  explicit OlderStyle(HWND owner) : owner_(owner) {}
  INT4 openFile(OpenFileRequest& request) override { return mRunOpenFileDialog(request, owner_, false); }
  INT4 saveFile(SaveFileRequest& request) override { return mRunSaveFileDialog(request, owner_, false); }
  INT4 newFile() override { return Unasked("New", kNewCancelled); }
  INT4 viewProject(MHWND, const std::string&, const std::vector<std::string>&) override {
    return Unasked("the project item list", 0);
  }
  INT4 editDescription(DescriptionFields&) override { return Unasked("the description", 0); }
  INT4 showDescription(MHWND, const DescriptionFields&) override { return Unasked("the description", 0); }
  INT4 preview(MHWND, INT4) override { return Unasked("the preview", 0); }
  INT4 submitMacro(std::string&) override { return Unasked("Submit a Macro", 0); }

 private:
  static INT4 Unasked(const char* dialog, INT4 answer) {
    ADD_FAILURE() << dialog << " was asked for";
    return answer;
  }
  HWND owner_;
};

// The help calls the dialogs make through the frame: their help contexts.
struct RecordedHelp : WindowFrameCalls {
  void callHelp(MHWND, UINT4 command, uintptr_t data) override {
    if (command == HELP_CONTEXT) contexts.push_back(data);
  }
  std::vector<uintptr_t> contexts;
};

// The older-style dialog of this thread holding the control: the common dialog's
// folder list and the program's buttons are in the same window.
HWND OlderDialog(int id) { return filedialogtest::DialogWith(id, 1121); }

bool On(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

using filedialogtest::ItemText;

// Chooses the first file type whose display text begins with `name`, as a user's
// choice does; the text chosen, "" when none is.
std::string ChooseType(HWND dialog, const std::string& name) {
  const HWND types = GetDlgItem(dialog, 1136);
  for (LRESULT i = 0; i < SendMessageA(types, CB_GETCOUNT, 0, 0); ++i) {
    char text[200] = {};
    SendMessageA(types, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    if (std::string(text).rfind(name, 0) != 0) continue;
    SendMessageA(types, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1136, CBN_SELCHANGE), reinterpret_cast<LPARAM>(types));
    return text;
  }
  return "";
}

void Click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void DropWaitingInput() {
  MSG waiting;
  while (PeekMessageA(&waiting, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
}

// A work area and a current worksheet, as the program has them, and a shown window
// that owns the dialogs. The program's prompts show their boxes (their default),
// where each test's recorder sees them.
class OlderFileDialogsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    WorkAreaTest::SetUp();
    frame_ = CreateWindowExA(0, "STATIC", "Older file dialogs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(frame_, nullptr);
    older_.emplace(frame_);
    mSetFileMenuDialogs(&*older_);
    mSetWindowFrameCalls(&help_);
  }
  void TearDown() override {
    mSetWindowFrameCalls(nullptr);
    mSetFileMenuDialogs(nullptr);
    for (INT4 slot = 0; slot < 3; ++slot) mClgFreeCommandText(slot);
    if (frame_) DestroyWindow(frame_);
    WorkAreaTest::TearDown();
  }

  HWND frame_ = nullptr;
  std::optional<OlderStyle> older_;
  RecordedHelp help_;
};

// File > Open Worksheet: Open is checked and Merge offered; Preview stays off for a
// device name and for a file that is not there and comes on for the typed file;
// choosing the text type empties the name, turns Options on and Description off;
// a double click in the folder list empties the name and turns the three buttons
// off; Help is the Open dialog's topic; OK opens the typed file. The text type chosen is
// the one the next Open dialog shows first.
TEST_F(OlderFileDialogsTest, TheOpenDialogFollowsTheNameAndTheFileType) {
  qvxtest::PromptRecorder boxes;
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string path = std::string(folder) + "older two.txt";
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("Ax\tBx\n1\t2\n3\t4\n", file);
  std::fclose(file);

  bool openChecked = false, mergeShown = false, previewAtStart = true, deviceOff = false, missingOff = false;
  bool typedOn = false, optionsForText = false, descriptionForText = true;
  bool buttonsAfterFolder = true;
  std::string typeChosen, nameAfterType = "unread", nameAfterFolder = "unread", typeShownNext;
  HWND open = nullptr;
  dialogtest::Steps driver({[&] {
                              open = OlderDialog(10028);
                              if (!open) return false;
                              openChecked = IsDlgButtonChecked(open, 10104) == BST_CHECKED;
                              // The control's own style: the dialog itself may not be shown
                              // yet when a busy display runs this step early.
                              mergeShown = (GetWindowLongA(GetDlgItem(open, 10103), GWL_STYLE) & WS_VISIBLE) != 0;
                              previewAtStart = On(open, 10028);
                              SetDlgItemTextA(open, 1152, "lpt1");
                              deviceOff = !On(open, 10028);
                              SetDlgItemTextA(open, 1152, path.c_str());
                              typedOn = On(open, 10028);
                              SetDlgItemTextA(open, 1152, (path + ".gone").c_str());
                              missingOff = !On(open, 10028);
                              Click(open, 1038);
                              typeChosen = ChooseType(open, "Text");
                              return true;
                            },
                            [&] {
                              // The hook's handling of the type change is posted.
                              nameAfterType = ItemText(open, 1152);
                              optionsForText = On(open, 10029);
                              descriptionForText = On(open, 10030);
                              SetDlgItemTextA(open, 1152, path.c_str());
                              SendMessageA(open, WM_COMMAND, MAKEWPARAM(1121, LBN_DBLCLK),
                                           reinterpret_cast<LPARAM>(GetDlgItem(open, 1121)));
                              return true;
                            },
                            [&] {
                              // Another folder: no name, and the three buttons off.
                              nameAfterFolder = ItemText(open, 1152);
                              buttonsAfterFolder = On(open, 10028) || On(open, 10029) || On(open, 10030);
                              SetDlgItemTextA(open, 1152, path.c_str());
                              PostMessageA(open, WM_COMMAND, IDOK, 0);
                              return true;
                            }});
  DropWaitingInput();
  EXPECT_EQ(mOpenWorksheetFile(frame_, 1, nullptr), 1);
  EXPECT_TRUE(driver.done());
  EXPECT_TRUE(openChecked);
  EXPECT_TRUE(mergeShown);
  EXPECT_FALSE(previewAtStart);
  EXPECT_TRUE(deviceOff);
  EXPECT_TRUE(typedOn);
  EXPECT_TRUE(missingOff);
  ASSERT_FALSE(typeChosen.empty());
  EXPECT_EQ(nameAfterType, "");
  EXPECT_TRUE(optionsForText);
  EXPECT_FALSE(descriptionForText);
  EXPECT_EQ(nameAfterFolder, "");
  EXPECT_FALSE(buttonsAfterFolder);
  EXPECT_EQ(help_.contexts, (std::vector<uintptr_t>{13900}));
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 3}));
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{2, 4}));

  dialogtest::Steps again({[&] {
    const HWND next = OlderDialog(10028);
    if (!next) return false;
    typeShownNext = ItemText(next, 1136);
    PostMessageA(next, WM_COMMAND, IDCANCEL, 0);
    return true;
  }});
  DropWaitingInput();
  EXPECT_EQ(mOpenWorksheetFile(frame_, 1, nullptr), 0);
  EXPECT_TRUE(again.done());
  EXPECT_EQ(typeShownNext, typeChosen);
  std::remove(path.c_str());
  for (const qvxtest::Prompt& box : boxes.prompts()) ADD_FAILURE() << box.text;
}

// Save Worksheet As: Description is on and Options off for the native type; the
// text type cuts the typed name at its last period, gives it the text extension and
// upper-cases it, with Options on and Description off; Help is the Save As topic;
// Cancel saves nothing.
TEST_F(OlderFileDialogsTest, TheSaveAsDialogRenamesAtTheLastPeriod) {
  qvxtest::PromptRecorder boxes;
  bool descriptionNative = false, optionsNative = true, descriptionText = true, optionsText = false;
  bool optionsTyped = false;
  std::string typeChosen, renamed;
  HWND save = nullptr;
  dialogtest::Steps driver({[&] {
                              save = OlderDialog(10029);
                              if (!save) return false;
                              descriptionNative = On(save, 10030);
                              optionsNative = On(save, 10029);
                              SetDlgItemTextA(save, 1152, "a.b.qxw");
                              typeChosen = ChooseType(save, "Text");
                              return true;
                            },
                            [&] {
                              renamed = ItemText(save, 1152);
                              descriptionText = On(save, 10030);
                              optionsText = On(save, 10029);
                              SetDlgItemTextA(save, 1152, "other");
                              optionsTyped = On(save, 10029);
                              Click(save, 1038);
                              PostMessageA(save, WM_COMMAND, IDCANCEL, 0);
                              return true;
                            }});
  DropWaitingInput();
  EXPECT_EQ(mSaveWorksheetAs(frame_, nullptr, 1), 0);
  EXPECT_TRUE(driver.done());
  ASSERT_FALSE(typeChosen.empty());
  EXPECT_TRUE(descriptionNative);
  EXPECT_FALSE(optionsNative);
  EXPECT_EQ(renamed, "A.B.TXT") << typeChosen;
  EXPECT_FALSE(descriptionText);
  EXPECT_TRUE(optionsText);
  EXPECT_TRUE(optionsTyped);
  EXPECT_EQ(help_.contexts, (std::vector<uintptr_t>{14100}));
  for (const qvxtest::Prompt& box : boxes.prompts()) ADD_FAILURE() << box.text;
}

// Save Project As: the project type keeps the description and has the project's
// save options, so Description and Options are on from the start, and a typed name
// leaves Options on (the older dialog's rule of Options for foreign types only
// would take the project's options away as soon as a name is typed).
TEST_F(OlderFileDialogsTest, SaveProjectAsKeepsTheProjectOptionsOn) {
  qvxtest::PromptRecorder boxes;
  bool description = false, options = false, optionsTyped = false;
  dialogtest::Steps driver({[&] {
    const HWND save = OlderDialog(10029);
    if (!save) return false;
    description = On(save, 10030);
    options = On(save, 10029);
    SetDlgItemTextA(save, 1152, "trial");
    optionsTyped = On(save, 10029);
    PostMessageA(save, WM_COMMAND, IDCANCEL, 0);
    return true;
  }});
  DropWaitingInput();
  mSaveProjectAs(frame_, 1);
  EXPECT_TRUE(driver.done());
  EXPECT_TRUE(description);
  EXPECT_TRUE(options);
  EXPECT_TRUE(optionsTyped);
  for (const qvxtest::Prompt& box : boxes.prompts()) ADD_FAILURE() << box.text;
}

}  // namespace older_file_dialogs_test
