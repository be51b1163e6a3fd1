// The error box of generated commands run with the command language off, driven by
// messages from a hook that sees it open; the capture that fills it; and the prompt
// line kept by the command-language switch.
#include <windows.h>

#include <vector>

#include "interp/InterpreterAccess.h"
#include "interp/SessionOutput.h"
#include "interp/SessionServices.h"
#include "qvxservice.h"
#include "session/SessionGenerated.h"
#include "session/SessionShell.h"
#include "session/tests/session_test_support.h"

namespace {

// Records the commands posted to the frame.
class FrameCommands : public SessionShellCalls {
 public:
  std::vector<UINT> posted;
  void postFrameCommand(HWND, UINT command) override { posted.push_back(command); }
};

class ErrorBoxTest : public sessiontest::SessionWindowTest {
 protected:
  static void Capture(const char* text, INT4 length, INT4 lineEnd) {
    mSessionCaptureText(FSTRING{const_cast<char*>(text), length}, length, lineEnd);
  }
  sessiontest::WindowWatch watch{"Error"};
  FrameCommands frame;
  ServiceOverride<SessionShellCalls> installed{mSessionShellCalls, mSetSessionShellCalls, frame};
};

TEST_F(ErrorBoxTest, TheCapturedOutputIsShownAndReEditReopensTheLastDialogAtTheNextFetch) {
  const struct {
    const char* name;
    UINT message;
    WPARAM command;
    bool reEdit;
    bool textKept;
  } cases[] = {
      {"Re-edit", WM_COMMAND, 1, true, true},
      {"Cancel", WM_COMMAND, IDCANCEL, false, true},
      {"the close box", WM_CLOSE, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mSessionCommandsEnabled(0);
    mSessionResetCommandBuffer();  // a dialog is about to generate commands
    ASSERT_EQ(SETMODE(2), 1);
    // A line with its end, an empty line (always a line end), a text without one.
    Capture("* ERROR * bad", -1, 1);
    Capture("", 0, 0);
    Capture("tail", 4, 0);
    const std::string expected = "* ERROR * bad\r\n\r\ntail";
    ASSERT_EQ(mSessionCapturedText(), expected);
    mSessionWindowHost().AppendText("unwritten\n", 10);  // pending Session output
    std::string shown;
    bool fixedFont = false;
    DWORD caret = 0;
    watch.onOpen = [&](HWND dialog) {
      const HWND edit = GetDlgItem(dialog, 101);
      char text[256] = {};
      GetWindowTextA(edit, text, sizeof text);
      shown = text;
      fixedFont = reinterpret_cast<HGDIOBJ>(SendMessageA(edit, WM_GETFONT, 0, 0)) == GetStockObject(ANSI_FIXED_FONT);
      SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
      PostMessageA(dialog, c.message, c.command, 0);
    };
    mSessionSetReEditRequested(false);
    mSessionErrorBox();
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(fixedFont);
    EXPECT_EQ(caret, expected.size());  // the caret at character 1000 stops at the text's end
    EXPECT_EQ(SETMODE(2), 0);
    EXPECT_EQ(mSessionReEditRequested(), c.reEdit);
    EXPECT_EQ(mSessionCapturedText(), c.textKept ? expected : "");
    // The pending output was dropped.
    mSessionFlushOutput();
    for (INT4 line = 0; line < Ter().LineCount; ++line) EXPECT_EQ(Line(line).find("unwritten"), std::string::npos);
    // The next line fetch posts the frame Edit Last Dialog (153) when asked to.
    frame.posted.clear();
    mSessionSubmitCommandText("next\n");
    std::string line;
    ASSERT_TRUE(mSessionWindowHost().TakeLine(line));
    EXPECT_EQ(line, "next");
    EXPECT_EQ(frame.posted, c.reEdit ? std::vector<UINT>{153} : std::vector<UINT>{});
    EXPECT_FALSE(mSessionReEditRequested());
  }
}

TEST_F(ErrorBoxTest, CaptureEndsAfterFiftyLines) {
  mSessionCommandsEnabled(0);
  mSessionResetCommandBuffer();
  for (int i = 0; i < 50; ++i) Capture("x", 1, 1);
  EXPECT_EQ(SETMODE(2), 1);
  Capture("x", 1, 1);
  EXPECT_EQ(SETMODE(2), 0);
  // With the language on a dialog's generation captures nothing.
  mSessionCommandsEnabled(1);
  mSessionResetCommandBuffer();
  EXPECT_EQ(SETMODE(2), 0);
}

TEST_F(ErrorBoxTest, TheCommandLanguageSwitchKeepsThePromptLine) {
  ASSERT_TRUE(mSessionSelectEditor());
  TerAppendText("QVX > a\nout\nQVX > ", 0);
  TerMarkLine(2);
  TerWindowState& t = Ter();
  ASSERT_EQ(t.PromptLine, 2);
  const auto marked = [&] {
    std::vector<INT4> lines;
    for (INT4 i = 0; i < t.LineCount; ++i)
      if (t.LineMarks[i] & LM_PROMPT) lines.push_back(i);
    return lines;
  };
  // Off: the prompt line loses its mark.
  EXPECT_EQ(mSessionCommandsEnabled(0), 0);
  EXPECT_EQ(marked(), std::vector<INT4>{});
  // Any call that leaves it off takes the mark from the line that is the prompt line.
  t.PromptLine = 0;
  t.LineMarks[0] |= LM_PROMPT;
  EXPECT_EQ(mSessionCommandsEnabled(2), 0);
  EXPECT_EQ(marked(), std::vector<INT4>{});
  // On by a toggle: the prompt line is found again from the marks.
  t.LineMarks[1] |= LM_PROMPT;
  EXPECT_EQ(mSessionCommandsEnabled(3), 1);
  EXPECT_EQ(t.PromptLine, 1);
  // A query while on changes nothing.
  t.LineMarks[2] |= LM_PROMPT;
  EXPECT_EQ(mSessionCommandsEnabled(2), 1);
  EXPECT_EQ(t.PromptLine, 1);
  EXPECT_EQ(mSessionCommandsEnabled(1), 1);
  EXPECT_EQ(t.PromptLine, 2);
}

}  // namespace
