// The Session window on a real editor window under the test display: prompts,
// generated text, the output buffer, type-ahead and the editor's append and input.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "dialogs/CommandTextSlots.h"
#include "interp/SessionHost.h"
#include "qvxservice.h"
#include "session/SessionGenerated.h"
#include "session/SessionPrompts.h"
#include "session/SessionShell.h"
#include "session/SessionSwitches.h"
#include "session/SessionWindow.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerInterface.h"
#include "session/tests/session_test_support.h"

namespace {

using sessiontest::SessionWindowTest;

class SessionGenerated : public qvxtest::FreshSessionTest {};

// A prompt counts with its trailing space, so "QVX > " gives 6 and "Continue? " gives 10. The
// match is exact: "QVX >x" lacks the space and "continue? " has the wrong case, so both give 0.
TEST(SessionPrompts, LengthOfTheLeadingPrompt) {
  const struct {
    const char* text;
    INT4 length;
  } cases[] = {{"QVX > PRINT C1", 6}, {"%SUBC> END", 7}, {"Continue? Y", 10}, {"DATA> 1 2", 6},
               {"%QVX > x", 7},       {"QVX >x", 0},     {"PRINT C1", 0},      {"continue? ", 0}};
  for (const auto& c : cases) EXPECT_EQ(mSessionPromptLength(c.text), c.length) << c.text;
}

// Prompts are looked for at the start of each line, not just at the start of the text, and the
// line feeds between the lines stay.
TEST(SessionPrompts, EveryPromptButContinueIsRemoved) {
  std::string text = "QVX > A\n%SUBC> B\nContinue? C\nDATA> D";
  mSessionRemovePrompts(text);
  EXPECT_EQ(text, "A\nB\nContinue? C\nD");
}

TEST_F(SessionGenerated, SlotsGiveTheirLinesInOrder) {
  mClgAppendCommandText(0, "a\r\nb");   // no final line feed: its last line still comes
  mClgAppendCommandText(2, "c\n");      // a final line feed gives no extra empty line
  EXPECT_EQ(mClgAppendCommandText(3, "x"), 1);  // refused: no such slot
  // The flag is set by hand after the slots are filled. Without it the loop below would not run
  // once and got would stay empty.
  mSessionSetGeneratedTextPending(true);
  char buffer[16];
  std::string got;
  // The fetch of the last line has to clear the flag, or this loop would not end. Slot 1 was never
  // filled and adds no line between "b" and "c".
  while (mSessionGeneratedTextPending()) {
    // The returned length leaves out the line end, CR LF as well as a single LF, which is why
    // "a\r\nb" comes out as "a|b|".
    const INT4 n = mSessionNextGeneratedLine(sizeof buffer, buffer);
    got.append(buffer, static_cast<size_t>(n));
    got.push_back('|');
  }
  EXPECT_EQ(got, "a|b|c|");
}

TEST_F(SessionGenerated, AnOverlongLineIsNotRunAtAll) {
  mClgAppendCommandText(2, "abcdefgh\nxy");
  mSessionSetGeneratedTextPending(true);
  // Room for four characters and the terminating null: "abcdefgh" does not fit, "xy" does.
  char buffer[5];
  EXPECT_EQ(mSessionNextGeneratedLine(sizeof buffer, buffer), 0);  // refused whole, with a message
  EXPECT_STREQ(buffer, "");
  // The refused line has been used up, so the next fetch moves on to "xy" instead of meeting the
  // long line again.
  EXPECT_EQ(mSessionNextGeneratedLine(sizeof buffer, buffer), 2);
  EXPECT_STREQ(buffer, "xy");
  EXPECT_FALSE(mSessionGeneratedTextPending());
}

TEST_F(SessionWindowTest, TabsGoToMultiplesOfFour) {
  ASSERT_TRUE(mSessionSelectEditor());
  TerAppendText("a\tb\tc\n", 0);
  // "a" fills column 0 and its tab pads with three spaces to column 4; "b" stands there and its
  // tab pads to column 8.
  EXPECT_EQ(Line(0), "a   b   c");
}

TEST_F(SessionWindowTest, OutputWaitsInTheBufferUntilAFlush) {
  SessionHost& host = mSessionHost();
  host.AppendText("abc\n", 4);
  ASSERT_TRUE(mSessionSelectEditor());
  // One empty line in the editor shows that the host has kept the text and its line feed to itself
  // so far.
  EXPECT_EQ(Ter().LineCount, 1);
  EXPECT_EQ(Line(0), "");
  mSessionFlushOutput();
  EXPECT_EQ(Line(0), "abc");
}

TEST_F(SessionWindowTest, A5000CharacterBurstArrivesWholeAndInOrder) {
  std::string burst;
  for (int i = 0; i < 5000; ++i) burst.push_back(static_cast<char>('a' + i % 26));
  // 50 lines of 99 characters and their line ends.
  std::string text;
  // Each line takes 99 letters and a line feed, so 50 lines make 5000 characters. As 99 is 3 * 26
  // + 21, each line starts 21 letters further on in the alphabet than the one before ('a', then
  // 'v'), and a lost or swapped neighbour shows up.
  for (int i = 0; i < 50; ++i) text += burst.substr(static_cast<size_t>(i) * 99, 99) + "\n";
  mSessionHost().AppendText(text.data(), text.size());
  mSessionFlushOutput();
  ASSERT_TRUE(mSessionSelectEditor());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Line(i), burst.substr(static_cast<size_t>(i) * 99, 99)) << i;
}

TEST_F(SessionWindowTest, TypedInputAfterThePromptIsCollected) {
  SessionHost& host = mSessionHost();
  host.AppendText("QVX > ", 6);
  host.MarkLine(kSessionMarkPrompt);
  ASSERT_TRUE(mSessionSelectEditor());
  // The order matters: the prompt is written and marked, then the input start is set, then the
  // keys are typed. The collected text is "abc", with neither the prompt nor the Enter.
  TerSetInputStart(-1);
  Type("abc\r");
  EXPECT_EQ(mSessionInputReady(2), 1);
  std::string text;
  EXPECT_EQ(TerCollectInput(text), 1);
  EXPECT_EQ(text, "abc");
}

// The line fetch's wait types the prepared text, then pumps.
class TypingShell final : public SessionShellCalls {
 public:
  // Receives the posted characters; it must be set before the first wait that has text to type.
  HWND window = nullptr;
  std::string text;
  void (*paste)() = nullptr;  // puts lines in the window at once, as a paste does
  // Both the paste and the text are used up by the first wait, so a later wait adds nothing and
  // can only finish on what the window already holds. The base call comes last because the posted
  // characters take effect only when its pump dispatches them.
  void waitForInputLine() override {
    if (paste) paste();
    paste = nullptr;
    // The unsigned type keeps a character above 127 from being sign-extended into a huge WPARAM.
    for (unsigned char c : text) PostMessageA(window, WM_CHAR, c, 1);
    text.clear();
    SessionShellCalls::waitForInputLine();
  }
};

TEST_F(SessionWindowTest, PastedLinesRunOneByOneEachEchoedOnce) {
  TypingShell shell;
  shell.window = session_;
  // Declared after shell, so it is destroyed first and the shell outlives its installation.
  ServiceOverride installed(mSessionShellCalls, mSetSessionShellCalls, shell);
  SessionHost& host = mSessionHost();
  host.AppendText("QVX > ", 6);
  host.MarkLine(kSessionMarkPrompt);
  // A paste puts the lines in the window at once (prompts and all); Enter follows.
  shell.paste = [] {
    TerInsertString("QVX > ONE");
    TerReturn(0);
    TerInsertString("TWO");
    TerReturn(0);
    TerInsertString("THREE");
  };
  // The paste leaves "THREE" without a line end; this single Enter completes it.
  shell.text.assign(1, '\r');
  std::string line;
  // The first fetch triggers paste and Enter together, yet returns just "ONE", with the pasted
  // prompt removed.
  ASSERT_TRUE(host.TakeLine(line));
  EXPECT_EQ(line, "ONE");
  for (const char* next : {"TWO", "THREE"}) {
    // The prompt is written again before each fetch, as "TWO" and "THREE" were pasted without one.
    // No more keys are typed here, so both lines must come from what the paste left over.
    host.AppendText("QVX > ", 6);
    host.MarkLine(kSessionMarkPrompt);
    ASSERT_TRUE(host.TakeLine(line));
    EXPECT_EQ(line, next);
  }
  ASSERT_TRUE(mSessionSelectEditor());
  // One prompt, not "QVX > QVX > ONE": the pasted prompt is not echoed behind the real one.
  EXPECT_EQ(Line(0), "QVX > ONE");
  EXPECT_EQ(Line(1), "QVX > TWO");
  EXPECT_EQ(Line(2), "QVX > THREE");
  EXPECT_EQ(Ter().LineCount, 4);  // and the empty line the last echo opened
}

TEST_F(SessionWindowTest, AnEmptyEnterGivesAnEmptyLine) {
  TypingShell shell;
  shell.window = session_;
  ServiceOverride installed(mSessionShellCalls, mSetSessionShellCalls, shell);
  mSessionHost().AppendText("QVX > ", 6);
  mSessionHost().MarkLine(kSessionMarkPrompt);
  shell.text.assign(1, '\r');
  // Starts out non-empty, so the check below fails if TakeLine leaves the string untouched.
  std::string line = "x";
  ASSERT_TRUE(mSessionHost().TakeLine(line));
  EXPECT_EQ(line, "");
}

TEST_F(SessionWindowTest, HeldKeysReplayUpToTheFirstEnter) {
  for (WPARAM c : {WPARAM{'a'}, WPARAM{'b'}, WPARAM{13}, WPARAM{'c'}, WPARAM{'d'}}) mSessionQueueKey(session_, c);
  mSessionHost().AppendText("QVX > ", 6);
  mSessionHost().MarkLine(kSessionMarkPrompt);
  ASSERT_TRUE(mSessionSelectEditor());
  TerSetInputStart(-1);
  // Replays "a", "b" and the Enter, then stops, since the Enter completes a line and the rest
  // belongs to the next input.
  mSessionReplayKeys();
  EXPECT_EQ(mSessionHeldKeys(), 2u);  // "c" and "d" wait for the following wait
  EXPECT_EQ(Line(0), "QVX > ab");
  EXPECT_EQ(mSessionInputReady(2), 1);
  mSessionReplayKeys();
  EXPECT_EQ(mSessionHeldKeys(), 0u);
}

TEST_F(SessionWindowTest, The81stHeldKeyIsRefused) {
  // The queue holds 80 keys; the 81st is dropped and the earlier ones stay.
  for (int i = 0; i < 81; ++i) mSessionQueueKey(session_, 'x');
  EXPECT_EQ(mSessionHeldKeys(), 80u);
  // There is no Enter among the held keys to stop the replay, so this one call leaves none behind.
  mSessionReplayKeys();
}

TEST_F(SessionWindowTest, ClearingTheSelectionLeavesTheTextAndTheCaret) {
  ASSERT_TRUE(mSessionSelectEditor());
  TerAppendText("one\ntwo", 0);
  TerWindowState& t = Ter();
  SelectCharacters(0, 1, 1, 2);
  // Copied by value because t is a reference to the editor's state: reading the old caret through
  // it after the clear could give the new one.
  const INT4 caretLine = t.CaretLine, caretColumn = t.CaretColumn;
  mSessionClearSelection();
  ASSERT_TRUE(mSessionSelectEditor());
  EXPECT_EQ(Ter().BlockKind, BLOCK_NONE);
  EXPECT_EQ(Ter().BlockFirstLine, 0);
  EXPECT_EQ(Ter().BlockEndColumn, 0);
  EXPECT_EQ(Line(0), "one");
  EXPECT_EQ(Line(1), "two");
  EXPECT_EQ(Ter().CaretLine, caretLine);
  EXPECT_EQ(Ter().CaretColumn, caretColumn);
}

}  // namespace
