// The notices that can be switched off and the save-project question as the
// program shows them: their dialogs over the frame, driven from a timer that sees
// each open. Expected keys and values are the notices' table; the question's text
// names the project.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "files/store/ProjectServices.h"
#include "files/store/WorkSpace.h"
#include "files/ui/FileMenuServices.h"
#include "files/ui/Notices.h"
#include "files/ui/ProjectFlows.h"
#include "shell/ProgramServices.h"
#include "shell/ShellWindowServices.h"
#include "shell/tests/box_opens_test_support.h"
#include "compute/tests/work_area_test_support.h"

namespace {

using boxtest::WhenBoxOpens;

std::string IniValue(const std::string& ini, const char* key) {
  char value[64] = {};
  GetPrivateProfileStringA("General", key, "(none)", value, sizeof value, ini.c_str());
  return value;
}

class NoticeBoxesTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    WorkAreaTest::SetUp();
    char folder[MAX_PATH], path[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    GetTempFileNameA(folder, "ini", 0, path);
    ini_ = path;
    before_ = mGetIniFileName();
    mSetIniFileName(ini_.c_str());
    mInstallFileLayerServices();
  }
  void TearDown() override {
    mSetIniFileName(before_.c_str());
    DeleteFileA(ini_.c_str());
    WorkAreaTest::TearDown();
  }
  std::string ini_, before_;
};

TEST_F(NoticeBoxesTest, OkKeepsTheCheckBoxsChoiceAndCancelKeepsNothing) {
  const struct {
    const char* notice;
    bool check;
    int button;
    INT4 result;
    const char* key;
    const char* value;
  } cases[] = {
      {kAddDataNotice, true, IDOK, 1, "ShowAddDataMsg", "0"},
      {kAddGraphNotice, true, IDOK, 1, "ShowAddGraphMsg", "0"},  // on the data notice's dialog
      {kQvx10Notice, true, IDOK, 1, "ShowQvx10Msg", "No"},
      {kQvx11Notice, false, IDOK, 1, "ShowQvx11Msg", "Yes"},
      {kAddDataNotice, false, IDOK, 1, "ShowAddDataMsg", "1"},
      {kAddGraphNotice, true, IDCANCEL, 2, "ShowAddGraphMsg", "(none)"},
  };
  for (const auto& c : cases) {
    DeleteFileA(ini_.c_str());
    bool hadBox = false, hadHelp = false;
    WhenBoxOpens answer([&](HWND box) {
      hadBox = GetDlgItem(box, 10038) != nullptr;
      hadHelp = GetDlgItem(box, 9999) != nullptr;
      if (c.check) SendDlgItemMessageA(box, 10038, BM_CLICK, 0, 0);
      PostMessageA(box, WM_COMMAND, c.button, 0);
    });
    EXPECT_EQ(mShowNotice(c.notice), c.result) << c.notice << " " << c.button;
    EXPECT_TRUE(hadBox && hadHelp) << c.notice;
    EXPECT_EQ(IniValue(ini_, c.key), c.value) << c.notice << " " << c.button;
  }
}

TEST_F(NoticeBoxesTest, TheSaveProjectQuestionNamesTheProjectAndEndsWithTheButtonChosen) {
  mInstallProjectFiles();
  mInstallFrameProjectSavePrompt();
  WorkSpace& workspace = *mGetWorkSpace();
  workspace.mResetWorkSpace();
  workspace.mSetProjectFileName("plant.QXJ");
  const struct {
    int button;
    INT4 result;
  } cases[] = {{7, 1}, {IDCANCEL, 0}};  // No goes on, Cancel stops
  for (const auto& c : cases) {
    workspace.mSetProjectSaved(MFALSE);
    std::string question, pieces;
    WhenBoxOpens answer([&](HWND box) {
      char text[256] = {};
      GetDlgItemTextA(box, 10099, text, sizeof text);
      question = text;
      GetDlgItemTextA(box, 10096, text, sizeof text);
      pieces = text;
      PostMessageA(box, WM_COMMAND, c.button, 0);
    });
    EXPECT_EQ(mQuerySaveProject(""), c.result) << c.button;
    EXPECT_EQ(question, "Save changes to the project plant.QXJ before closing?");
    EXPECT_EQ(pieces, "&Save Separate Pieces");
  }
  mSetProjectSaveQuestion(nullptr);
}

}  // namespace
