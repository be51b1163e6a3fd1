// A project saved and opened in the program's frame: the Session and History
// texts, a minimized Info window, the History window's place and the window on
// top come back as they were saved.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <fstream>
#include <sstream>
#include <string>

#include "files/store/CompoundFileSave.h"
#include "files/store/CompoundFiles.h"
#include "files/store/ProjectServices.h"
#include "files/store/WorkSpace.h"
#include "files/ui/ProjectFlows.h"
#include "files/ui/ProjectWindows.h"
#include "session/SessionSave.h"
#include "session/editor/TerInterface.h"
#include "shell/HistoryWindow.h"
#include "shell/ProgramServices.h"
#include "shell/tests/frame_test_support.h"

namespace {

class ProjectFrameTest : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    mInstallProjectFiles();
    mGetWorkSpace()->mResetWorkSpace();
    mInstallProjectWindows();
  }
  void TearDown() override {
    mSetProjectWindows(nullptr);
    FrameTest::TearDown();
  }

  static std::string TempName(const char* prefix, const char* extension) {
    char folder[MAX_PATH], path[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    GetTempFileNameA(folder, prefix, 0, path);
    DeleteFileA(path);
    return std::string(path) + extension;
  }
  // The Session text as Save Window As writes it.
  static std::string SessionText() {
    const std::string file = TempName("ses", ".TXT");
    if (!mWriteSessionFile(file)) return "(not written)";
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    DeleteFileA(file.c_str());
    return text.str();
  }
  HWND HistoryEdit() const { return GetDlgItem(history_, kTextControlId); }
  static std::string TextOf(HWND window) {
    char text[4096] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  static RECT NormalRect(HWND window) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(window, &wp);
    return wp.rcNormalPosition;
  }
  static void PlaceNormal(HWND window, RECT rc) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(window, &wp);
    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalPosition = rc;
    SetWindowPlacement(window, &wp);
  }
  HWND ActiveChild() const {
    return reinterpret_cast<HWND>(SendMessageA(mShell().client, WM_MDIGETACTIVE, 0, 0));
  }
};

TEST_F(ProjectFrameTest, TextsPlacesAndTheTopWindowComeBack) {
  ASSERT_TRUE(mSessionSelectEditor());
  TerAppendText("Saved session line one\nSaved session line two\n", 1);
  mHistoryAppendCommand("Describe C1.", 12);
  mHistoryAppendCommand("Let C2 = C1 * 2", 15);
  const std::string history = TextOf(HistoryEdit());
  ASSERT_EQ(history, "Describe C1.\r\nLet C2 = C1 * 2\r\n");
  const std::string session = SessionText();
  ASSERT_NE(session.find("Saved session line two"), std::string::npos) << session;
  ShowWindow(info_, SW_MINIMIZE);
  const RECT place{30, 40, 330, 240};
  PlaceNormal(history_, place);
  Activate(history_);
  ASSERT_EQ(ActiveChild(), history_);

  const std::string path = TempName("prf", ".QXJ");
  ASSERT_EQ(mSaveProjectFile(path.c_str()), 0);

  // Everything changed after the save.
  TerClearAll();
  SetWindowTextA(HistoryEdit(), "");
  ShowWindow(info_, SW_RESTORE);
  PlaceNormal(history_, RECT{0, 0, 100, 100});
  Activate(session_);
  ASSERT_FALSE(IsIconic(info_));

  IStorage* root = nullptr;
  ASSERT_EQ(mOpenCompoundFile(mWidePath(path), &root), S_OK);
  EXPECT_EQ(mGetWorkSpace()->mOpenProject(root), 0);
  root->Release();
  EXPECT_FALSE(mGetWorkSpace()->mHasProjectMessages());
  EXPECT_EQ(TextOf(HistoryEdit()), history);
  EXPECT_NE(SessionText().find("Saved session line one"), std::string::npos);
  EXPECT_TRUE(IsIconic(info_));
  const RECT back = NormalRect(history_);
  EXPECT_EQ(back.left, place.left);
  EXPECT_EQ(back.top, place.top);
  EXPECT_EQ(back.right, place.right);
  EXPECT_EQ(back.bottom, place.bottom);
  EXPECT_EQ(ActiveChild(), history_);  // on top when saved, restored last
  EXPECT_EQ(mGetWorkSpace()->progressShown, 0);
  EXPECT_TRUE(IsWindowEnabled(frame_));
  DeleteFileA(path.c_str());
}

}  // namespace
