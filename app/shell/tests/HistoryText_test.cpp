// The History window's rules: the change rule on a saved project, making room under
// the 160000-character limit, the forced trim and the lines a selection takes; and
// the append through a real edit control.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "files/store/ProjectSaved.h"
#include "shell/HistoryText.h"
#include "shell/HistoryWindow.h"
#include "shell/ShellWindowServices.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

// n lines of eight letters each, every line ten characters with its CR LF.
std::string TenCharacterLines(size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) text += std::string(8, static_cast<char>('a' + i % 26)) + "\r\n";
  return text;
}

struct ChangeCase {
  std::vector<const char*> lines;
  bool staysSaved;
};

TEST(HistoryChangeRule, TheCommandWordDecidesWhetherASavedProjectStaysSaved) {
  const ChangeCase cases[] = {
      {{"RETR 'a.qxj'", "Project."}, true},
      {{"RETR 'a.qxj'", "Project.", "LET C1 = 1"}, false},  // any other line then changes it
      {{"STOP"}, true},
      {{"  stop."}, true},
      {{"retrieve 'x'"}, true},  // lower case counts
      {{"NEW"}, true},
      {{"NEW", "PROJECT"}, true},
      {{"PROJ"}, false},  // a project line counts only right after a retrieve
      {{"RETR 'a'", "LET K1 = 1", "PROJ"}, false},
      {{"NAME C1 'NEWPRICE'"}, false},  // the words inside a line do not count
      {{"PRINT 'STOP'"}, false},
      {{"LET K1 = 'RETR'"}, false},
      {{"RESTART"}, false},
  };
  for (const ChangeCase& c : cases) {
    HistoryChangeState state;
    bool saved = true;
    for (const char* line : c.lines)
      if (saved) saved = mHistoryLineKeepsSaved(line, state);
    EXPECT_EQ(saved, c.staysSaved) << c.lines.front() << " (" << c.lines.size() << " lines)";
  }
}

TEST(HistoryChangeRule, TheCommandWordIsFourLettersOfTheFirstWord) {
  EXPECT_EQ(mHistoryCommandWord("  retrieve 'a'"), "RETR");
  EXPECT_EQ(mHistoryCommandWord("New;"), "NEW");
  EXPECT_EQ(mHistoryCommandWord("Stop."), "STOP");
  EXPECT_EQ(mHistoryCommandWord(""), "");
  EXPECT_EQ(mHistoryCommandWord("   "), "");
}

TEST(HistoryRoom, TheOlderHalfGoesAtALineBoundaryOnlyWhenTheLimitWouldPass) {
  const std::string full = TenCharacterLines(15999);  // 159990 characters
  ASSERT_EQ(full.size(), 159990u);
  // Character 79995 lies in line 7999 (79990 to 79999); the text kept starts with
  // line 8000.
  EXPECT_EQ(mHistoryRoomCut(full, 20), 80000u);
  EXPECT_EQ(mHistoryRoomCut(full, 10), 0u);            // exactly 160000 fits
  EXPECT_EQ(mHistoryRoomCut(full, 160001), 0u);        // too long to insert at all
  EXPECT_EQ(mHistoryRoomCut(TenCharacterLines(3), 5), 0u);
}

TEST(HistoryTrim, TheForcedTrimCutsAfterTheCutPointsLine) {
  const std::string full = TenCharacterLines(15999);
  // 160000 - 159990 < 80000: cut point 159990 + 80000 - 160000 = 79990, raised to
  // half the last line's start (159990 / 2 = 79995), in line 7999.
  EXPECT_EQ(mHistoryTrimCut(full, kHistoryTrimExtra, true), 80000u);
  EXPECT_EQ(mHistoryTrimCut(full, kHistoryTrimExtra, false), 80000u);
  const std::string small = TenCharacterLines(10);  // 100 characters
  EXPECT_EQ(mHistoryTrimCut(small, kHistoryTrimExtra, false), std::string::npos);
  // Forced: cut point 0 raised to 50, in line 5; the text from line 6 stays.
  EXPECT_EQ(mHistoryTrimCut(small, kHistoryTrimExtra, true), 60u);
}

TEST(HistorySelection, TheSelectionTakesTheWholeLinesItTouches) {
  const std::string text = "ab\r\ncd\r\nef\r\n";
  EXPECT_EQ(mHistorySelectedLines(text, 1, 5), "ab\r\ncd\r\n");
  EXPECT_EQ(mHistorySelectedLines(text, 4, 5), "cd\r\n");
  EXPECT_EQ(mHistorySelectedLines(text, 3, 4), "ab\r\ncd\r\n");  // 3 is line 0's line feed
  EXPECT_EQ(mHistorySelectedLines(text, 9, 8), "ef\r\n");
}

// The append through an edit control standing for the History window's.
class HistoryAppend : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override {
    edit_ = CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 200, 100,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(edit_, nullptr);
    SendMessageA(edit_, EM_LIMITTEXT, 0, 0);
    mSetHistoryTextControl(edit_);
  }
  void TearDown() override { DestroyWindow(edit_); }
  std::string Text() const {
    std::string text(static_cast<size_t>(GetWindowTextLengthA(edit_)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(edit_, text.data(), static_cast<int>(text.size()))));
    return text;
  }
  HWND edit_ = nullptr;
};

TEST_F(HistoryAppend, LinesArriveInOrderAndTheProjectBecomesChanged) {
  mHistoryAppendCommand("RETR 'a.qxj'", 12);
  mHistoryAppendCommand("Project.", 8);
  EXPECT_EQ(mGetProjectSaved(), MTRUE);
  mHistoryAppendCommand("LET K1 = 2", 10);
  mHistoryAppendCommand("", 0);  // nothing
  EXPECT_EQ(Text(), "RETR 'a.qxj'\r\nProject.\r\nLET K1 = 2\r\n");
  EXPECT_EQ(mGetProjectSaved(), MFALSE);
  // Read-only again after each insertion.
  EXPECT_NE(GetWindowLongA(edit_, GWL_STYLE) & ES_READONLY, 0);
}

// The reader's note of the worksheet the next line works on is no command: the
// first one of a new session leaves it saved, so that an untouched session ends
// without the save question. The same text as a command line changes it.
TEST_F(HistoryAppend, TheWorksheetNoteLeavesASavedProjectSaved) {
  const char note[] = "Worksheet \"Worksheet 1\"";
  mHistoryAppendNote(note, static_cast<INT4>(sizeof note - 1));
  mHistoryAppendCommand("Stop.", 5);
  EXPECT_EQ(Text(), std::string(note) + "\r\nStop.\r\n");
  EXPECT_EQ(mGetProjectSaved(), MTRUE);
  mHistoryAppendCommand(note, static_cast<INT4>(sizeof note - 1));
  EXPECT_EQ(mGetProjectSaved(), MFALSE);
}

TEST_F(HistoryAppend, TheStatisticalSidesLineIsCutTo512AndLosesItsTrailingBlanks) {
  std::string padded = "PRINT C1" + std::string(40, ' ');
  mFHistoryAppend(FSTRING{padded.data(), static_cast<INT4>(padded.size())}, static_cast<INT4>(padded.size()));
  std::string longLine(600, 'x');
  mFHistoryAppend(FSTRING{longLine.data(), 600}, 600);
  EXPECT_EQ(Text(), "PRINT C1\r\n" + std::string(512, 'x') + "\r\n");
}

TEST_F(HistoryAppend, AFullWindowDropsItsOlderHalfBeforeTheLine) {
  const std::string full = TenCharacterLines(15999);
  SetWindowTextA(edit_, full.c_str());
  const std::string line(18, 'z');  // 20 characters with its CR LF
  mHistoryAppendCommand(line.c_str(), 18);
  EXPECT_EQ(Text(), full.substr(80000) + line + "\r\n");
}

TEST_F(HistoryAppend, AnEmptySelectionGathersNothingAndKeepsTheLastBlock) {
  mHistoryAppendCommand("LET K1 = 1", 10);
  mHistoryAppendCommand("PRINT K1", 8);
  SendMessageA(edit_, EM_SETSEL, 2, 14);
  ASSERT_EQ(mHistoryGetSelectedText(), 0);
  const HGLOBAL block = mHistorySelectedBlock();
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "LET K1 = 1\r\nPRINT K1\r\n");
  GlobalUnlock(block);
  mHistoryClearSelection();
  EXPECT_EQ(mHistoryGetSelectedText(), 1);
  EXPECT_EQ(mHistorySelectedBlock(), block);
}

}  // namespace
