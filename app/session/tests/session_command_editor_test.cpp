// The Command Line Editor's dialog, driven by messages from a hook that sees it
// open, and the user's switch of the command language.
#include <windows.h>

#include "interp/SessionServices.h"
#include "session/SessionCommandEditor.h"
#include "session/SessionGenerated.h"
#include "session/SessionSwitches.h"
#include "session/tests/session_test_support.h"
#include "test_support.h"

namespace {

// Sets the keys the thread's keyboard state shows as down (none: every key up).
void PressKeys(bool ctrl) {
  BYTE state[256] = {};
  // The high bit of a key's byte marks it as down; the zeroed array leaves the other keys up.
  if (ctrl) state[VK_CONTROL] = 0x80;
  SetKeyboardState(state);
}

class CommandEditorTest : public sessiontest::SessionWindowTest {
 protected:
  // The keyboard state belongs to the thread, so a Ctrl left down by a test that stopped early
  // would carry over into the next one.
  void TearDown() override {
    PressKeys(false);
    SessionWindowTest::TearDown();
  }
  static HWND Edit(HWND dialog) { return GetDlgItem(dialog, 5010); }
  static std::string EditText(HWND dialog) {
    char text[1024] = {};
    GetWindowTextA(Edit(dialog), text, sizeof text);
    return text;
  }
  static std::string NextGeneratedLine() {
    char line[512];
    const INT4 n = mSessionNextGeneratedLine(sizeof line, line);
    // The returned count sets the length of the string, so the buffer needs no terminator.
    return std::string(line, static_cast<size_t>(n));
  }
  qvxtest::PromptRecorder boxes;
  // The call that opens the dialog returns only once it is closed, so a test sets onOpen first and
  // has it post the message that ends the dialog.
  sessiontest::WindowWatch watch{"Command Line Editor"};
};

TEST_F(CommandEditorTest, OnlyThePromptedLinesOfASelectionAreShownWithoutTheirPrompts) {
  ASSERT_TRUE(mSessionSelectEditor());
  TerAppendText("QVX > let k1=1\nout line\n%QVX > print k1\n", 0);
  TerWindowState& t = Ter();
  t.BlockKind = BLOCK_LINES;
  t.BlockFirstLine = 0;
  t.BlockLastLine = 2;
  std::string shown;
  watch.onOpen = [&](HWND dialog) {
    shown = EditText(dialog);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  };
  mSessionCommandLineEditor(frame_);
  EXPECT_EQ(shown, "let k1=1\r\nprint k1\r\n");
  EXPECT_FALSE(mSessionGeneratedTextPending());
}

TEST_F(CommandEditorTest, ALineOfTheInputWidthIsSubmittedAndALongerOneRefused) {
  // The limit is 160 characters: 161 brings up the box and submits nothing, 160 goes through
  // whole.
  for (size_t length : {size_t{161}, size_t{160}}) {
    SCOPED_TRACE(length);
    const std::string line(length, 'x');
    mSessionSetCommandEditorText("print k1\n" + line);
    watch.onOpen = [&](HWND dialog) {
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);  // after a refusal the dialog is still open
    };
    boxes.clear();
    mResetSessionGenerated();
    mSessionCommandLineEditor(frame_);
    if (length == 161) {
      ASSERT_EQ(boxes.count(), 1u);
      EXPECT_EQ(boxes.last().text, "Command line <" + line + "> too long - break the line up.");
      EXPECT_FALSE(mSessionGeneratedTextPending());
    } else {
      EXPECT_EQ(boxes.count(), 0u);
      ASSERT_TRUE(mSessionGeneratedTextPending());
      EXPECT_EQ(NextGeneratedLine(), "print k1");
      EXPECT_EQ(NextGeneratedLine(), line);
      // The text was set with a bare newline and comes back from the dialog with a carriage return
      // before it.
      EXPECT_EQ(mSessionCommandEditorText(), "print k1\r\n" + line);
    }
  }
}

TEST_F(CommandEditorTest, EnterSubmitsByTheSwitchAndCtrlAndF3Clears) {
  // Enter submits when exactly one of the switch and Ctrl is on: with the switch at 0 it takes
  // Ctrl+Enter, with 1 a plain Enter.
  const struct {
    INT4 enterSubmits;
    bool ctrl;
    bool submitted;
  } cases[] = {{0, true, true}, {0, false, false}, {1, false, true}, {1, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enterSubmits << c.ctrl);
    mCommandEditorEnterSubmits(c.enterSubmits);
    mSessionSetCommandEditorText("a");
    // A submitted line is not fetched here, so without this reset the first case's "a" would still
    // be pending in the second, which expects nothing.
    mResetSessionGenerated();
    watch.onOpen = [&](HWND dialog) {
      PressKeys(c.ctrl);
      SendMessageA(Edit(dialog), WM_KEYDOWN, VK_RETURN, 1);  // a submit posts its command before the Cancel
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    };
    mSessionCommandLineEditor(frame_);
    PressKeys(false);
    EXPECT_EQ(mSessionGeneratedTextPending(), c.submitted);
  }
  mCommandEditorEnterSubmits(0);
  mSessionSetCommandEditorText("a");
  watch.onOpen = [&](HWND dialog) {
    // Posted messages arrive in order, so F3 has emptied the edit control by the time OK stores
    // its text.
    PostMessageA(Edit(dialog), WM_KEYDOWN, VK_F3, 1);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  };
  mSessionCommandLineEditor(frame_);
  EXPECT_EQ(mSessionCommandEditorText(), "");
}

TEST_F(CommandEditorTest, SwitchingTheCommandLanguageMovesThePromptLine) {
  ASSERT_TRUE(mSessionSelectEditor());
  TerAppendText("out\nQVX > ", 0);
  TerMarkLine(2);
  ASSERT_EQ(Ter().PromptLine, 1);
  mSessionSetCommandLanguage(0);
  EXPECT_EQ(mSessionCommandsEnabled(2), 0);
  // The editor is selected again before Ter() is read, so the checks do not rest on what the
  // switch left selected.
  ASSERT_TRUE(mSessionSelectEditor());
  // -1 stands for no prompt line; the mark bits are kept apart from it, line by line, and must be
  // gone too.
  EXPECT_EQ(Ter().PromptLine, -1);
  for (INT4 line = 0; line < Ter().LineCount; ++line) EXPECT_FALSE(Ter().LineMarks[line] & LM_PROMPT) << line;
  // On again: the caret's line (the prompt's) is the prompt line again, and the
  // Enter that follows enters what stands after the prompt.
  mSessionSetCommandLanguage(1);
  EXPECT_EQ(mSessionCommandsEnabled(2), 1);
  ASSERT_TRUE(mSessionSelectEditor());
  EXPECT_EQ(Ter().PromptLine, 1);
  EXPECT_TRUE(Ter().LineMarks[1] & LM_PROMPT);
  EXPECT_EQ(mSessionInputReady(2), 1);
}

}  // namespace
