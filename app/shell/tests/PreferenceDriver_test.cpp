// The preference driver: the pages listed, operations beyond the last reaching no
// page, the Preferences dialog's Cancel undoing the pages' OKs and its Save
// committing and writing them, and F1 in a page dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "worksheet/tests/session_state_test_support.h"
#include "qvxservice.h"
#include "session/tests/session_test_support.h"
#include "shell/GeneralPrefs.h"
#include "shell/PreferenceDriver.h"
#include "shell/ShellWindowServices.h"

namespace preference_driver_test {

// Drives the preference driver through its numbered operations on a store backed by a temporary
// ini file. Operation 0 follows the making of the store, operation 3 goes to the pages and
// operation 5 runs the Preferences dialog until it is ended. Since that last call does not return
// before then, the tests act from WindowWatch callbacks set up beforehand, one for the list and a
// nested one for a page. Results are read from the edited and applied General values, the changed
// flag and the file.
class PreferenceDriverTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    file_ = std::string(folder) + "qvx_preference_driver_test.ini";
    // A file left by an earlier run would bring its own values; the tests count on a worksheet
    // size of 100000 at the start.
    std::remove(file_.c_str());
    mSetIniFileName(file_.c_str());
    mSetProgramPreferences(mPREF_Initialize(GetModuleHandleA(nullptr), file_.c_str()));
    mPrefDriverProc(0, mPrefGetStore(), nullptr);
  }
  void TearDown() override {
    mPREF_Terminate(mPrefGetStore());
    std::remove(file_.c_str());
  }

  // Runs the Preferences dialog: the General page's dialog is opened from the list
  // once for each size given and confirmed with that size; then `finish` (IDOK for
  // "S&ave" or IDCANCEL) ends the list. The dialog's result.
  static INT4 RunPreferences(const std::vector<const char*>& sizes, int finish) {
    sessiontest::WindowWatch watch("Preferences");
    watch.onOpen = [&](HWND dialog) {
      const HWND list = GetDlgItem(dialog, 12001);
      for (const char* size : sizes) {
        // The watch must exist before the command that opens the page, and it stays alive while
        // the page is open, because the sent command returns only once the page has closed.
        sessiontest::WindowWatch page("General Preferences");
        page.onOpen = [size](HWND general) {
          SetDlgItemTextA(general, 12022, size);
          SendMessageA(general, WM_COMMAND, IDOK, 0);
        };
        // The list box compares the start of each line without regard to case, so "general" finds
        // "General"; -1 searches from the top.
        SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("general"));
        SendMessageA(dialog, WM_COMMAND, 12002, 0);
      }
      SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(finish), 0);
    };
    PrefDialogBlock block;
    return mPrefDriverProc(5, mPrefGetStore(), &block);
  }

  std::string file_;
};

TEST_F(PreferenceDriverTest, TheListShowsSixPagesInTableOrder) {
  EXPECT_EQ(mPreferenceListNames(), (std::vector<std::string>{"Session Window", "Window Layout", "General",
                                                               "Data Window", "Graphics", "Graphics Editing"}));
  // The table holds nine pages but the list shows six, so a line's index in the list need not be
  // its index in the table.
  EXPECT_EQ(mPrefPages().size(), 9u);
  ASSERT_NE(mFindPreferencePage("GENERAL"), nullptr);
  EXPECT_EQ(mFindPreferencePage("GENERAL")->handler, &mGeneralPrefDriverProc);
  EXPECT_EQ(mFindPreferencePage("Recent Files"), nullptr);

  // The dialog's list holds them too.
  std::vector<std::string> shown;
  sessiontest::WindowWatch watch("Preferences");
  watch.onOpen = [&](HWND dialog) {
    const HWND list = GetDlgItem(dialog, 12001);
    for (LRESULT i = 0, n = SendMessageA(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
      char text[64] = {};
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      shown.push_back(text);
    }
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
    // Closing the window counts as Cancel, hence the result 0 below.
    SendMessageA(dialog, WM_CLOSE, 0, 0);
  };
  PrefDialogBlock block;
  EXPECT_EQ(mPrefDriverProc(5, mPrefGetStore(), &block), 0);
  EXPECT_EQ(shown, mPreferenceListNames());
}

TEST_F(PreferenceDriverTest, OperationsBeyondTheLastReachNoPage) {
  // A value that no page would restore by itself: if an operation reached the General page and
  // reverted it, 123456 would be lost.
  mGeneralPrefsEdited().worksheetSize = 123456;
  mSetGeneralPrefsChanged(true);
  EXPECT_EQ(mPrefDriverProc(7, mPrefGetStore(), nullptr), 0);
  EXPECT_EQ(mPrefDriverProc(-1, mPrefGetStore(), nullptr), 0);
  EXPECT_EQ(mGeneralPrefsEdited().worksheetSize, 123456);  // not reverted
  EXPECT_TRUE(mGeneralPrefsChanged());
  // A broadcast reaches it and gives 1.
  EXPECT_EQ(mPrefDriverProc(3, mPrefGetStore(), nullptr), 1);
  EXPECT_EQ(mGeneralPrefsEdited().worksheetSize, 100000);
}

TEST_F(PreferenceDriverTest, CancelUndoesEveryOkSinceTheListOpened) {
  // The second OK follows a first one, so going back only one step would leave 200000; Cancel must
  // return to the 100000 from before the list opened.
  EXPECT_EQ(RunPreferences({"200000", "300000"}, IDCANCEL), 0);
  EXPECT_EQ(mGeneralPrefsApplied().worksheetSize, 100000);
  EXPECT_EQ(mGeneralPrefsEdited().worksheetSize, 100000);
  EXPECT_FALSE(mGeneralPrefsChanged());
  char text[32] = {};
  // The default text comes back only when the key is missing, which shows that the confirmed sizes
  // were not written.
  GetPrivateProfileStringA("Data", "Worksheet Size", "(absent)", text, sizeof text, file_.c_str());
  EXPECT_STREQ(text, "(absent)");
}

TEST_F(PreferenceDriverTest, SaveCommitsAndWritesTheFile) {
  // Both sizes were confirmed in turn, and the last one, 300000, is the one applied and written.
  EXPECT_EQ(RunPreferences({"200000", "300000"}, IDOK), 1);
  EXPECT_EQ(mGeneralPrefsApplied().worksheetSize, 300000);
  EXPECT_FALSE(mGeneralPrefsChanged());
  mPREF_SetItemValue(mPrefGetStore(), 0, 0, nullptr);
  char text[32] = {};
  GetPrivateProfileStringA("Data", "Worksheet Size", "(absent)", text, sizeof text, file_.c_str());
  EXPECT_STREQ(text, "300000");
}

// Help calls are recorded instead of made.
class RecordedHelp : public ShellWindowActions {
 public:
  // Keeps only the command and the topic number, in the order of the calls; the window and the
  // file name are not compared.
  void callHelp(MHWND, const char*, UINT4 command, uintptr_t data) override {
    calls.push_back({command, static_cast<UINT4>(data)});
  }
  std::vector<std::pair<UINT4, UINT4>> calls;
};

// A timer procedure is a plain function that cannot capture anything, so the window to close is
// handed over here.
HWND g_closeLater = nullptr;
void CALLBACK CloseLater(HWND, UINT, UINT_PTR timer, DWORD) {
  // The timer would otherwise fire again every 100 milliseconds.
  KillTimer(nullptr, timer);
  PostMessageA(g_closeLater, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(PreferenceDriverTest, FunctionKeyOneInAPageDialogOpensThatPagesTopic) {
  RecordedHelp help;
  ServiceOverride installed(mShellWindowActions, mSetShellWindowActions, help);
  sessiontest::WindowWatch watch("Preferences");
  watch.onOpen = [](HWND dialog) {
    sessiontest::WindowWatch page("General Preferences");
    page.onOpen = [](HWND general) {
      // The key reaches the dialog's loop; the page is closed once it was seen.
      PostMessageA(GetDlgItem(general, 12024), WM_KEYDOWN, VK_F1, 0);
      g_closeLater = general;
      // Timer messages are fetched only when no posted message is waiting, so the F1 key is
      // handled before the page is told to close.
      SetTimer(nullptr, 0, 100, CloseLater);
    };
    SendMessageA(GetDlgItem(dialog, 12001), LB_SELECTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>("General"));
    SendMessageA(dialog, WM_COMMAND, 12002, 0);
    SendMessageA(dialog, WM_COMMAND, 12000, 0);  // the list's own Help button
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  };
  PrefDialogBlock block;
  EXPECT_EQ(mPrefDriverProc(5, mPrefGetStore(), &block), 0);
  // The page's topic comes first, since the list's Help button is pressed only after the page has
  // closed.
  EXPECT_EQ(help.calls, (std::vector<std::pair<UINT4, UINT4>>{{kHelpContext, 55386}, {kHelpContext, 55313}}));
}

TEST_F(PreferenceDriverTest, FunctionKeyOneAsksTheDialogForItsHelp) {
  // Plain windows stand for the dialog and its control: the key handler needs only a control with
  // a parent.
  const HWND dialog = CreateWindowExA(0, "STATIC", "page", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  const HWND control = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 5, 5, dialog, nullptr, nullptr, nullptr);
  EXPECT_FALSE(mPreferenceHelpKey(control, WM_KEYDOWN, VK_F2));
  EXPECT_FALSE(mPreferenceHelpKey(control, WM_KEYUP, VK_F1));
  EXPECT_TRUE(mPreferenceHelpKey(control, WM_KEYDOWN, VK_F1));
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, dialog, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 12000u);
  EXPECT_EQ(reinterpret_cast<HWND>(msg.lParam), control);
  // Only one command may be waiting, so the two refused keys posted nothing.
  EXPECT_FALSE(PeekMessageA(&msg, dialog, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  DestroyWindow(dialog);
}

}  // namespace preference_driver_test
