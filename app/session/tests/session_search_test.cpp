// The Session window's Find and Replace dialogs, the system's own, driven by their
// controls; the dialogs report through the registered message to the Session window.
#include <windows.h>
#include <dlgs.h>

#include "qvxservice.h"
#include "session/SessionSearch.h"
#include "session/editor/TerServices.h"
#include "session/tests/session_test_support.h"

namespace {

class BeepCounter : public EditorPlatform {
 public:
  int beeps = 0;
  void beep() override { ++beeps; }
};

class SessionSearchTest : public sessiontest::SessionWindowTest {
 protected:
  void SetUp() override {
    SessionWindowTest::SetUp();
    ASSERT_TRUE(mSessionSelectEditor());
    TerAppendText("alpha beta alpha\na a\n", 0);
    Ter().CaretLine = 0;
    Ter().CaretColumn = 0;
  }
  void TearDown() override {
    if (HWND dialog = mSessionFindReplaceDialog()) Click(dialog, IDCANCEL);
    SessionWindowTest::TearDown();
  }
  HWND Open(UINT command) {
    SendMessageA(session_, WM_COMMAND, command, 0);
    return mSessionFindReplaceDialog();
  }
  static void Click(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  }
  BeepCounter platform;
  ServiceOverride<EditorPlatform> installed{mEditorPlatform, mSetEditorPlatform, platform};
};

TEST_F(SessionSearchTest, FindNextSelectsEachMatchInTurnAndBeepsAtTheEnd) {
  HWND dialog = Open(6120);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Open(6120), dialog);  // open already: no second dialog
  SetDlgItemTextA(dialog, edt1, "ALPHA");
  Click(dialog, IDOK);
  ASSERT_TRUE(mSessionSelectEditor());
  EXPECT_EQ(Ter().CaretColumn, 0);
  EXPECT_EQ(Ter().BlockKind, BLOCK_CHARS);
  Click(dialog, IDOK);
  EXPECT_EQ(Ter().CaretColumn, 11);
  EXPECT_EQ(platform.beeps, 0);
  Click(dialog, IDOK);
  EXPECT_EQ(platform.beeps, 1);
  EXPECT_EQ(Ter().CaretColumn, 11);
  EXPECT_EQ(mSessionHasFindText(), 1);
  SendMessageA(session_, WM_COMMAND, 6073, 0);  // find next from the menu: nothing after the last
  EXPECT_EQ(platform.beeps, 2);
}

TEST_F(SessionSearchTest, TheFindDialogReopensWithTheChoicesItClosedWith) {
  HWND dialog = Open(6120);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(IsDlgButtonChecked(dialog, rad2), BST_CHECKED);  // down at first
  SetDlgItemTextA(dialog, edt1, "beta");
  CheckDlgButton(dialog, chx2, BST_CHECKED);
  CheckRadioButton(dialog, rad1, rad2, rad1);
  Click(dialog, IDOK);
  Click(dialog, IDCANCEL);
  EXPECT_EQ(mSessionFindReplaceDialog(), nullptr);
  dialog = Open(6120);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(IsDlgButtonChecked(dialog, chx2), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, rad1), BST_CHECKED);
}

TEST_F(SessionSearchTest, ReplaceAllMakesProgressWhenTheReplacementHoldsTheSearchText) {
  HWND dialog = Open(6125);
  ASSERT_NE(dialog, nullptr);
  SetDlgItemTextA(dialog, edt1, "a");
  SetDlgItemTextA(dialog, edt2, "aa");
  Click(dialog, psh2);  // each search starts one past the last replacement's end
  char buffer[64];
  ASSERT_TRUE(mSessionSelectEditor());
  TerGetLineText(0, 0, 0, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "aalphaa betaa aalphaa");
  TerGetLineText(1, 0, 0, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "aa aa");
  EXPECT_EQ(platform.beeps, 0);
}

TEST_F(SessionSearchTest, ReplaceOnlyAfterAFindThenMovesToTheNextMatch) {
  HWND dialog = Open(6125);
  ASSERT_NE(dialog, nullptr);
  SetDlgItemTextA(dialog, edt1, "alpha");
  SetDlgItemTextA(dialog, edt2, "omega");
  Click(dialog, psh1);  // before any find: only a beep
  EXPECT_EQ(platform.beeps, 1);
  char buffer[64];
  ASSERT_TRUE(mSessionSelectEditor());
  TerGetLineText(0, 0, 0, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "alpha beta alpha");
  Ter().CaretColumn = 0;
  Click(dialog, IDOK);  // not the first search any more: the match after the caret
  EXPECT_EQ(Ter().CaretColumn, 11);
  Click(dialog, psh1);
  ASSERT_TRUE(mSessionSelectEditor());
  TerGetLineText(0, 0, 0, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "alpha beta omega");
  EXPECT_EQ(Ter().CaretColumn, 15);  // nothing further: the caret stays on the replacement's end
  EXPECT_EQ(platform.beeps, 2);
}

}  // namespace
