// Session interaction services: questions through the prompt recorder, pausing, the
// cancel request and fault word.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compute/SessionInteraction.h"
#include "worksheet/tests/session_state_test_support.h"
#include "qvxservice.h"
#include "interp/SessionServices.h"
#include "session/SessionWindowServices.h"
#include "shell/ShellServices.h"
#include "shell/ShellWindowServices.h"
#include "test_support.h"

namespace {

// Drives the session's questions, pauses, cancel state and pending fault value without a user at
// the screen. Scripted answers stand in for message boxes, small local classes replace the shell
// window, the editor and the tick clock, and messages posted to the test's own thread stand in for
// typing and clicking. Each test installs its replacement first, calls the service, then checks
// both the result and what the replacement recorded.
std::vector<std::string> g_session;

class SessionQuestionsTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override { g_session.clear(); }
};

TEST_F(SessionQuestionsTest, YesNoQuestionsAnswerOneForYes) {
  qvxtest::PromptRecorder boxes;
  char name[] = "C:\\DATA\\SALES.QXW      ";
  // The length counts the trailing blanks, so the call receives a blank-padded field and has to
  // trim it itself.
  const INT4 n = static_cast<INT4>(std::strlen(name));
  boxes.Answer(IDYES);
  EXPECT_EQ(mFConfirmReplace(FSTRING{name, n}, n), 1);
  EXPECT_EQ(boxes.last().text, "Replace C:\\DATA\\SALES.QXW ?");  // trailing blanks stripped
  EXPECT_EQ(boxes.last().caption, mProgramTitle());
  // The mask keeps just these two flags, so both must be set while other style bits may vary.
  EXPECT_EQ(boxes.last().style & (MB_YESNO | MB_ICONQUESTION), static_cast<UINT4>(MB_YESNO | MB_ICONQUESTION));
  boxes.Answer(IDNO);
  EXPECT_EQ(mFConfirmReplace(FSTRING{name, n}, n), 0);

  boxes.Answer(IDYES);
  EXPECT_EQ(mFConfirmManyPredictors(), 1);
  EXPECT_EQ(boxes.last().text,
            "Due to the large number of free predictor variables, the calculation may take a long time.  Do you "
            "want to proceed with the calculation?");
  EXPECT_EQ(boxes.last().style & MB_YESNO, static_cast<UINT4>(MB_YESNO));
  boxes.Answer(IDNO);
  EXPECT_EQ(mFConfirmManyPredictors(), 0);
  // The count runs over the whole test: two replace and two predictor questions, so each call
  // showed exactly one box.
  EXPECT_EQ(boxes.count(), 4u);
}

TEST_F(SessionQuestionsTest, ReplaceQuestionKeepsAtMost260Characters) {
  qvxtest::PromptRecorder boxes;
  std::string name(300, 'x');
  boxes.Answer(IDYES);
  EXPECT_EQ(mFConfirmReplace(FSTRING{name.data(), 300}, 300), 1);
  EXPECT_EQ(boxes.last().text, "Replace " + std::string(260, 'x') + " ?");
}

TEST_F(SessionQuestionsTest, KeyboardCheckAndDesignNotice) {
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(mFCheckKeyboardInput(), 1);  // command language on: nothing shown
  EXPECT_EQ(boxes.count(), 0u);
  mSessionCommandsEnabled(0);
  EXPECT_EQ(mFKeyboardInputAllowed(), MFALSE);
  EXPECT_EQ(mFCheckKeyboardInput(), 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text,
            "This would require keyboard input while keyboard input is disabled.  You should select Enable "
            "Command Language from the Editor menu and try again.");
  EXPECT_EQ(boxes.last().caption, "Quorvex");

  // The recorder still holds the keyboard notice, so a count that stays at 1 means argument 2
  // showed nothing; argument 1 then raises it to 2.
  mFReportOldDesign(2);
  EXPECT_EQ(boxes.count(), 1u);
  mFReportOldDesign(1);
  ASSERT_EQ(boxes.count(), 2u);
  EXPECT_EQ(boxes.last().text,
            "Unsupported DOE design encountered.\n\nInformation on a design created in release 11 cannot be "
            "imported into release 12. You can use the option to define a custom design to give Quorvex this "
            "information.");
  EXPECT_NE(boxes.last().style & MB_ICONINFORMATION, 0u);
}

TEST_F(SessionQuestionsTest, ProceedPassesTheCommandWithItsBlanks) {
  struct Proceed : ShellWindowActions {
    std::string seen;
    INT4 showProceedDialog(const char* command) override {
      seen = command;
      // An answer other than 0 or 1 shows that the dialog's result comes back unchanged and is not
      // reduced to yes or no.
      return 2;
    }
  } proceed;
  ServiceOverride installed(mShellWindowActions, mSetShellWindowActions, proceed);
  const std::string& seen = proceed.seen;
  char text[] = "Retrieve  ";
  EXPECT_EQ(mFConfirmProceed(FSTRING{text, 10}, 10), 2);
  EXPECT_EQ(seen, "Retrieve  ");
}

TEST_F(SessionQuestionsTest, PromptPreparationClearsMarksAndMarksThePromptLine) {
  struct RecordedEditor : SessionEditor {
    // Both overrides write to one list, so the comparison also fixes the order: pending marks are
    // cleared before the prompt line is marked.
    std::vector<std::string> calls;
    void clearPending() override { calls.push_back("clear"); }
    INT4 markLine(INT4 mode) override {
      calls.push_back("mark " + std::to_string(mode));
      return 0;
    }
  } editor;
  ServiceOverride installed(mSessionEditor, mSetSessionEditor, editor);
  const std::vector<std::string>& calls = editor.calls;
  mFPreparePrompt();
  EXPECT_EQ(calls, (std::vector<std::string>{"clear", "mark 2"}));
}

// A tick counter that advances 100 ms a read, starting 500 ms before the wrap.
UINT4 g_tick = 0;
INT4 g_reads = 0;
class WrappingTicks : public TickClock {
 public:
  // Returns the value from before the step, so the first read yields the start tick. Time moves
  // only when it is read, which makes the number of reads a measure of the pause.
  UINT4 tickCount() override {
    ++g_reads;
    const UINT4 now = g_tick;
    g_tick += 100;
    return now;
  }
};

TEST_F(SessionQuestionsTest, TimedPauseCountsAcrossTheTickWrap) {
  WrappingTicks ticks;
  ServiceOverride installed(mTickClock, mSetTickClock, ticks);
  // The counter passes zero on the sixth read. The 21st read gives 1500, and 1500 minus the start
  // is 2000 in unsigned 32-bit arithmetic, so elapsed time must be taken as an unsigned
  // difference.
  g_tick = 0xFFFFFFFFu - 499u;
  g_reads = 0;
  mFPause(2);
  // The start read, then reads at +100 .. +2000 ms: the 21st read is the first at 2000.
  EXPECT_EQ(g_reads, 21);

  g_tick = 1000;
  g_reads = 0;
  mFPause(1);
  EXPECT_EQ(g_reads, 11);
}

TEST_F(SessionQuestionsTest, InputPauseEndsOnClickOrKeyButNotShiftOrCtrl) {
  const DWORD thread = GetCurrentThreadId();
  // Shift, Ctrl and a mouse move are dropped; the key A ends the pause; the private
  // message stays queued.
  PostThreadMessageA(thread, WM_KEYDOWN, VK_SHIFT, 0);
  PostThreadMessageA(thread, WM_KEYDOWN, VK_CONTROL, 0);
  PostThreadMessageA(thread, WM_MOUSEMOVE, 0, 0);
  PostThreadMessageA(thread, WM_USER + 7, 0, 0);
  // Posted last, so the pause has to read past the dropped messages before it can end.
  PostThreadMessageA(thread, WM_KEYDOWN, 'A', 0);
  mFPause(0);
  EXPECT_EQ(mFGetCancel(), 0);
  MSG msg;
  // The range covers keyboard and mouse messages, so an empty result shows that the pause removed
  // all four; WM_USER + 7 lies above it and is looked for separately.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_MOUSELAST, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 7, WM_USER + 7, PM_REMOVE));

  PostThreadMessageA(thread, WM_LBUTTONDOWN, 0, 0);
  mFPause(-1);
  EXPECT_EQ(mFGetCancel(), 0);

  PostThreadMessageA(thread, WM_KEYDOWN, VK_CANCEL, 0);  // Ctrl+Break
  mFPause(0);
  // Unlike the key and the click, the break both ends the pause and raises the cancel request,
  // which is then cleared explicitly.
  EXPECT_EQ(mFGetCancel(), 1);
  mFClearCancel();
  EXPECT_EQ(mFGetCancel(), 0);
}

TEST_F(SessionQuestionsTest, FloatingPointFaultIsTakenOnce) {
  mShowFloatingPointError(131);
  EXPECT_EQ(mFGetPendingFlag(), 131);
  // The repeated read shows that getting the value leaves it in place, while taking it resets it
  // to 0.
  EXPECT_EQ(mFGetPendingFlag(), 131);
  EXPECT_EQ(mFTakePendingFlag(), 131);
  EXPECT_EQ(mFTakePendingFlag(), 0);
  EXPECT_EQ(mFIsWindows95(), 0);  // Wine reports an NT family system
}

}  // namespace
