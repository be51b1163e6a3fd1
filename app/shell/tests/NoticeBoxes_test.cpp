// The notices that can be switched off as the program shows them: their dialogs
// over the program's frame, driven from a timer that sees each open. Expected keys
// and values are the notices' table.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "files/ui/Notices.h"
#include "shell/ProgramServices.h"
#include "shell/ShellWindowServices.h"
#include "shell/tests/box_opens_test_support.h"
#include "shell/tests/frame_test_support.h"

namespace {

using boxtest::WhenBoxOpens;

std::string IniValue(const std::string& ini, const char* key) {
  char value[64] = {};
  GetPrivateProfileStringA("General", key, "(none)", value, sizeof value, ini.c_str());
  return value;
}

class NoticeBoxesTest : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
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
    FrameTest::TearDown();
    mShell().frame = nullptr;  // the frame is gone: later boxes of this program have no owner
    mShell().client = nullptr;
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

}  // namespace
