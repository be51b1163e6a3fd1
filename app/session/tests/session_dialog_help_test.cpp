// The help context of the common dialogs the Session window opens: "Save Window As"
// chooses the context of "Save Session Window As" and "Print Window" that of "Print
// Window" while their dialog is up, and both clear it afterwards; the common
// dialogs' help message reaches the shell.
#include <windows.h>

#include <string>
#include <vector>

#include "qvxservice.h"
#include "session/SessionShell.h"
#include "session/tests/session_test_support.h"
#include "test_support.h"

namespace {

// What the window asks of the shell, in order; both dialogs are cancelled.
class SeenHelp : public SessionShellCalls {
 public:
  void setDialogHelp(const char* title) override { seen.push_back(std::string("set ") + title); }
  void clearDialogHelp() override { seen.push_back("clear"); }
  void dialogHelpRequest() override { seen.push_back("help"); }
  bool chooseSaveFile(HWND, const char*, const char*, std::string&) override {
    seen.push_back("save dialog");
    return false;
  }
  bool printDialog(PRINTDLGA&, DWORD& error) override {
    seen.push_back("print dialog");
    error = 0;
    return false;
  }
  std::vector<std::string> seen;
};

class SessionDialogHelpTest : public sessiontest::SessionWindowTest {
 protected:
  SeenHelp shell;
  ServiceOverride<SessionShellCalls> installed{mSessionShellCalls, mSetSessionShellCalls, shell};
  qvxtest::PromptRecorder boxes;
};

TEST_F(SessionDialogHelpTest, SaveAndPrintSetTheirContextAroundTheirDialogs) {
  SendMessageA(session_, WM_COMMAND, 1015, 0);
  EXPECT_EQ(shell.seen, (std::vector<std::string>{"set Save Session Window As", "save dialog", "clear"}));
  shell.seen.clear();
  SendMessageA(session_, WM_COMMAND, 1020, 0);
  EXPECT_EQ(shell.seen, (std::vector<std::string>{"set Print Window", "print dialog", "clear"}));
}

TEST_F(SessionDialogHelpTest, TheCommonDialogsHelpMessageAsksTheShell) {
  const UINT message = RegisterWindowMessageA("commdlg_help");
  ASSERT_NE(message, 0u);
  EXPECT_EQ(SendMessageA(session_, message, 0, 0), 0);
  EXPECT_EQ(shell.seen, (std::vector<std::string>{"help"}));
}

}  // namespace
